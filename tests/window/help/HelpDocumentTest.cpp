// The help document as the program ships it beside itself: every help
// context of the window has its topic, every link lands, every key the help
// names is one the program really handles, and the viewer navigates it.
#include "tests/window/shell/WindowTest.h"

#include "window/help/About.h"
#include "window/layout/ControlProperties.h"
#include "window/help/HelpViewer.h"
#include "window/shell/KeyRouter.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <tuple>

// Failures print the texts themselves.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// QStringLiteral needs QUILLAR_EXE to be a string literal fixed at build time. The folder is that
// of the program itself; the application folder Qt reports would be the test binary's.
QString ProgramFolder()
{
    return QFileInfo(QStringLiteral(QUILLAR_EXE)).absolutePath();
}

// The contents document and the context-help document, under the names the
// program looks for.
QString ContentsHelpFile()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("Quillar.hlp"));
}

// The name follows the executable's: completeBaseName drops only the last suffix, so a program
// Quillar.exe looks for Quillar.HLP. On a case-sensitive file system that is a different file from
// Quillar.hlp.
QString ContextHelpFile()
{
    const QFileInfo program(QStringLiteral(QUILLAR_EXE));
    return QDir(ProgramFolder()).filePath(program.completeBaseName() + QStringLiteral(".HLP"));
}

// An unreadable file and an empty one both give an empty string, which SetUp turns into a failure.
QString ReadHelp()
{
    QFile file(ContentsHelpFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

struct Anchors {
    QSet<QString> names;
    // A list, so repeats stay: a link used twice counts twice, and so does one that formatting
    // splits into several fragments.
    QStringList links; // the targets of the document's own links
};

// What the viewer sees: the anchors and links of the laid-out document.
Anchors CollectAnchors(const QTextDocument& document)
{
    Anchors anchors;
    // Anchors are no objects of their own in a QTextDocument. They sit in the character format of
    // text fragments, so each fragment of each block has to be looked at.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames())
                anchors.names.insert(name);
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                anchors.links.append(format.anchorHref());
        }
    }
    return anchors;
}

// Zero means the object has no context of its own and is left out, so the set never holds 0. The
// topic check relies on that.
void AddContext(std::set<int>& contexts, const QObject* object)
{
    if (const int context = OwnHelpContext(object))
        contexts.insert(context);
}

// A key the help names, and the control it is named for ("" is the
// expression line).
struct NamedKey {
    QString control;
    QString key;
    // The order by control and then key lets the pair be a set element and a map key, so the keys
    // found in the help can be looked up directly among the test cases.
    bool operator<(const NamedKey& other) const
    {
        return std::tie(control, key) < std::tie(other.control, other.key);
    }
};

// Works on the raw HTML, because the class that names the control is read from the tag. A kbd tag
// of class E2 around Enter gives {E2, Enter}; one without a class gives an empty control, which
// compares equal to "". Repeats merge. A kbd tag with other attributes or with markup inside does
// not match and goes unchecked.
std::set<NamedKey> KeysNamedInHelp(const QString& html)
{
    static const QRegularExpression kbd(QStringLiteral(R"re(<kbd(?:\s+class="(\w+)")?>([^<]+)</kbd>)re"));
    std::set<NamedKey> keys;
    for (auto it = kbd.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        keys.insert({match.captured(1), match.captured(2).trimmed()});
    }
    return keys;
}

} // namespace

class HelpDocumentTest : public WindowTest {
protected:
    // The viewer must have opened the document before its anchors are collected. A failed
    // assertion here keeps the test body from running, so the tests may count on a non-empty html
    // and a loaded viewer.
    void SetUp() override
    {
        WindowTest::SetUp();
        html = ReadHelp();
        ASSERT_FALSE(html.isEmpty()) << "no help beside " << ProgramFolder().toStdString();
        viewer = std::make_unique<HelpViewer>();
        ASSERT_TRUE(viewer->Open(ContentsHelpFile(), 0));
        anchors = CollectAnchors(*viewer->Browser()->document());
    }

    // Looks in the form of the moment, so a pointer from here is stale once a test replaces the
    // form. An unknown name gives null, which callers must check.
    QWidget* Control(const QString& name)
    {
        // The combo boxes themselves hold the focus and get the keys.
        if (name.isEmpty())
            return form->CB1;
        return form->findChild<QWidget*>(name);
    }

    // The form must be shown first, since isVisible is false for a child of a hidden window. The
    // assertion leaves only this helper; the calling test runs on after a failure.
    void ShowComplexPanel()
    {
        form->RSB19Click();
        form->RB7->click();
        ASSERT_TRUE(form->E1->isVisible());
    }

    QString html;
    std::unique_ptr<HelpViewer> viewer;
    // A snapshot from SetUp; opening another document in the viewer later does not refresh it.
    Anchors anchors;
};

// Byte equality lets the other tests read either name and still speak for both.
TEST_F(HelpDocumentTest, BothHelpNamesLieBesideTheProgramWithTheSameDocument)
{
    QFile contents(ContentsHelpFile());
    QFile context(ContextHelpFile());
    ASSERT_TRUE(contents.open(QIODevice::ReadOnly));
    ASSERT_TRUE(context.open(QIODevice::ReadOnly));
    EXPECT_EQ(contents.readAll(), context.readAll());
}

TEST_F(HelpDocumentTest, EveryHelpContextOfTheWindowHasItsTopicAndEveryTopicItsContext)
{
    std::set<int> used;
    AddContext(used, form.get());
    // findChildren goes through all levels but leaves out the form itself, which is why the form
    // is added separately above.
    for (const QObject* object : form->findChildren<QObject*>()) {
        AddContext(used, object);
        // The comparison below would fail on such a number too, but could not tell which object
        // carries it.
        if (OwnHelpContext(object) > 100)
            ADD_FAILURE() << object->metaObject()->className() << " " << object->objectName().toStdString();
    }
    // The about box is created here because it is no child of the form, and the file dialogs keep
    // their context in a plain option field, so the search above finds neither.
    TAboutBox about;
    AddContext(used, &about);
    for (const FileDialogOptions* dialog : {&form->SD1, &form->SD2, &form->OD1, &form->OD2})
        if (dialog->helpContext)
            used.insert(dialog->helpContext);

    // Every help context the program hands out is in use, so none is
    // forgotten.
    const std::set<int> handedOut = {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 19};
    // Equality works both ways: a context that vanished from the window fails as surely as a new
    // one missing from the list.
    EXPECT_EQ(used, handedOut);

    for (int context : used)
        EXPECT_TRUE(anchors.names.contains(HelpViewer::TopicAnchor(context)))
            << "no topic for help context " << context;
    for (const QString& name : anchors.names) {
        if (!name.startsWith(QLatin1String("context-")))
            continue;
        // The prefix has 8 characters, so "context-16" gives 16. A name without a number gives 0,
        // which is never in use and therefore fails.
        const int context = name.mid(8).toInt();
        EXPECT_TRUE(used.count(context)) << "topic " << name.toStdString() << " serves no control";
    }
    EXPECT_TRUE(anchors.names.contains(HelpViewer::ContentsAnchor()));
}

TEST_F(HelpDocumentTest, EveryLinkOfTheDocumentLandsOnATopic)
{
    // Without a lower bound the loop would pass on a document in which no links were found.
    ASSERT_GT(anchors.links.size(), 30);
    for (const QString& link : anchors.links) {
        // Only links inside the document are allowed. Dropping the "#" turns "#context-5" into the
        // anchor name "context-5".
        ASSERT_TRUE(link.startsWith(QLatin1Char('#'))) << link.toStdString();
        EXPECT_TRUE(anchors.names.contains(link.mid(1))) << "dangling link " << link.toStdString();
    }
}

TEST_F(HelpDocumentTest, EveryMenuKeyTheHelpNamesIsRoutedInItsControl)
{
    // Keys that are no menu shortcut: the controls handle them themselves
    // (checked in the next test).
    static const QSet<QString> kControlKeys = {
        QStringLiteral("Enter"), QStringLiteral("Esc"), QStringLiteral("Пробел"),
        QStringLiteral("F1"), QStringLiteral("Ctrl+Tab")};
    int menuKeys = 0;
    for (const NamedKey& named : KeysNamedInHelp(html)) {
        if (kControlKeys.contains(named.key))
            continue;
        // Portable text reads names such as Ctrl+C the same way under any interface language. The
        // count must be 1, as a sequence of several chords is not a single key press.
        const QKeySequence key = QKeySequence::fromString(named.key, QKeySequence::PortableText);
        ASSERT_EQ(key.count(), 1) << named.key.toStdString();
        QWidget* control = Control(named.control);
        ASSERT_NE(control, nullptr) << named.control.toStdString();
        // No key is pressed here; the router is only asked which action it would choose with this
        // control.
        const QAction* item = form->Router()->Resolve(control, key);
        EXPECT_NE(item, nullptr) << named.key.toStdString() << " is routed nowhere in "
                                 << (named.control.isEmpty() ? "CB1" : named.control.toStdString());
        ++menuKeys;
    }
    EXPECT_GT(menuKeys, 30);
}

TEST_F(HelpDocumentTest, EveryControlKeyTheHelpNamesDoesWhatItSays)
{
    using Check = std::function<void()>;
    // Both helpers reach the form through this at the time of the call, so they follow the fresh
    // window made for each key.
    auto line = [this] { return form->CB1->currentText(); };
    auto setLine = [this](const QString& text) {
        form->CB1->setEditText(text);
        form->IsBtnClick();
    };
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Check prepare;
        Check verify;
    };
    // Each case is keyed by control and key: prepare sets the state before the press, verify
    // checks it after. A pair the help names but this table lacks fails the test; an entry the
    // help does not name is never run.
    const std::map<NamedKey, KeyCase> cases = {
        {{"", "Enter"}, {Qt::Key_Return, {}, [&] { setLine("2+2"); }, [&] { EXPECT_EQ(line(), "4"); }}},
        {{"", "Esc"}, {Qt::Key_Escape, {}, [&] { setLine("2+2"); }, [&] { EXPECT_EQ(line(), ""); }}},
        {{"", "Пробел"}, {Qt::Key_Space, {}, [&] { setLine("2+3"); }, [&] { EXPECT_EQ(line(), "(2+3)"); }}},
        {{"", "F1"}, {Qt::Key_F1, {}, [&] { setLine(""); }, [&] {
                          // The count holds because the recorded calls are cleared before prepare,
                          // leaving just the request made by this key press.
                          ASSERT_EQ(platform.Count(FakePlatform::Kind::Help), 1);
                          EXPECT_EQ(platform.shown.back().helpContext, 13); }}},
        {{"CB2", "Enter"}, {Qt::Key_Return, {}, [&] {
                                // The 5 is stored first, then the line becomes "2*"; Enter in CB2
                                // must append the stored value, giving "2*5".
                                setLine("5");
                                form->RxSpeedButton32Click();
                                setLine("2*");
                                form->CB2->setFocus(); }, [&] { EXPECT_EQ(line(), "2*5"); }}},
        {{"CB3", "Enter"}, {Qt::Key_Return, {}, [&] {
                                setLine("30");
                                form->CB3->setCurrentIndex(1); }, [&] { EXPECT_EQ(line(), "Sin(30)"); }}},
        {{"E1", "Enter"}, {Qt::Key_Return, {}, [&] { ShowComplexPanel(); }, [&] { EXPECT_TRUE(form->E2->hasFocus()); }}},
        {{"E2", "Enter"}, {Qt::Key_Return, {}, [&] {
                               // Enters 1 and 1, presses RSp6, then enters 2 and 0. Enter must add
                               // the pairs, 1+2=3 and 1+0=1, show "3 + j1" and return the focus to
                               // the first field.
                               ShowComplexPanel();
                               form->E1->setText("1");
                               form->E2->setText("1");
                               form->RSp6->click();
                               form->E1->setText("2");
                               form->E2->setText("0"); }, [&] {
                               EXPECT_EQ(form->Lb1->text(), "3 + j1");
                               EXPECT_TRUE(form->E1->hasFocus()); }}},
        {{"E2", "Ctrl+Tab"}, {Qt::Key_Tab, Qt::ControlModifier, [&] { ShowComplexPanel(); }, [&] { EXPECT_TRUE(form->E1->hasFocus()); }}},
    };

    for (const NamedKey& named : KeysNamedInHelp(html)) {
        // The same five names as kControlKeys in the test before. The two lists must stay equal,
        // or a key is checked by neither test or by the wrong one.
        const bool controlKey = named.key == "Enter" || named.key == "Esc" || named.key == "Пробел" || named.key == "F1" || named.key == "Ctrl+Tab";
        if (!controlKey)
            continue;
        SCOPED_TRACE((named.control + " " + named.key).toStdString());
        // The about box is a window of its own that Control cannot find, so it is handled before
        // the table lookup.
        if (named.control == QLatin1String("AboutBox")) {
            ASSERT_EQ(named.key, "Esc");
            TAboutBox box;
            box.show();
            QTest::keyClick(&box, Qt::Key_Escape);
            EXPECT_FALSE(box.isVisible());
            continue;
        }
        const auto found = cases.find(named);
        ASSERT_NE(found, cases.end()) << "the help names a key this test does not know";
        const KeyCase& c = found->second;

        // A fresh window for each key, as a user would find it.
        form = std::make_unique<TForm1>(platform, Options());
        // hasFocus is true only in the active window, so the focus checks need the window shown
        // and activated first.
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        platform.shown.clear();
        c.prepare();
        QWidget* control = Control(named.control);
        ASSERT_NE(control, nullptr);
        // Focus is set after prepare, which may have moved it or only just made the control
        // visible.
        if (!named.control.isEmpty())
            control->setFocus();
        QTest::keyClick(control, c.key, c.modifiers);
        c.verify();
    }
}

TEST_F(HelpDocumentTest, ViewerOpensAtTheTopicAndGoesBackForwardAndToTheContents)
{
    viewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    QTextBrowser* browser = viewer->Browser();
    QScrollBar* scroll = browser->verticalScrollBar();
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_FALSE(viewer->BackButton()->isEnabled());

    ASSERT_TRUE(viewer->Open(ContextHelpFile(), 16));
    // Lets pending layout and scroll events run, so the position read next is the settled one that
    // Back is later compared with.
    QCoreApplication::processEvents();
    const int functions = scroll->value();
    EXPECT_GT(functions, 0);
    EXPECT_EQ(browser->source().fragment(), "context-16");

    // Following a link, as a click on it does.
    QUrl memory = browser->source();
    // Changing only the fragment of the current address keeps the same document and adds a step to
    // the history, which is what enables Back.
    memory.setFragment("context-15");
    browser->setSource(memory);
    EXPECT_NE(scroll->value(), functions);
    ASSERT_TRUE(viewer->BackButton()->isEnabled());

    viewer->BackButton()->click();
    EXPECT_EQ(browser->source().fragment(), "context-16");
    // Back must restore the scroll position as well as the address.
    EXPECT_EQ(scroll->value(), functions);
    ASSERT_TRUE(viewer->ForwardButton()->isEnabled());
    viewer->ForwardButton()->click();
    EXPECT_EQ(browser->source().fragment(), "context-15");

    viewer->ContentsButton()->click();
    EXPECT_EQ(browser->source().fragment(), HelpViewer::ContentsAnchor());
    // A small tolerance, as the contents anchor need not lie at the very first pixel.
    EXPECT_LT(scroll->value(), 20);
    EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("Разделы справки")));

    // A document that cannot be read leaves the viewer as it was.
    EXPECT_FALSE(viewer->Open(QDir(ProgramFolder()).filePath("no-such.HLP"), 3));
    EXPECT_EQ(browser->source().fragment(), HelpViewer::ContentsAnchor());
}
