/*
 * Runs the window's help, contact and exit commands against a fake platform that records what
 * would have been shown, then tests the contact dialog on its own. The fixture places the program
 * at a made-up path in a temporary folder, and the expected help paths are built from that folder.
 * Two names matter: the contents use a fixed file name, while F1 uses one derived from the
 * program's. The dialog tests send events and scroll steps by hand instead of waiting for the
 * timer.
 */
#include "tests/window/shell/WindowTest.h"

#include "window/help/About.h"
#include "window/help/ScrollingText.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <string>

namespace {

// Lets a QString go into a gtest failure message, which is written to a standard stream.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

// The program lives under another name in a folder of its own.
class HelpTest : public WindowTest {
protected:
    // Keeps the base fixture's options and changes the program path alone. No file is created
    // there; the tests need just the path.
    TForm1::Options Options() const override
    {
        TForm1::Options options = WindowTest::Options();
        options.programFile = folder.filePath(QStringLiteral("calc-renamed"));
        return options;
    }
    // A failed ASSERT here returns from this helper, not from the calling test. The file is
    // flushed and closed when it goes out of scope, so it is complete once the helper returns.
    void PutContents()
    {
        QFile file(folder.filePath(QStringLiteral("Quillar.hlp")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>help</body></html>");
    }

    // gtest builds a new fixture for each test, so a help file put here by one test is not found
    // by the next.
    QTemporaryDir folder;
};

TEST_F(HelpTest, FileNamesFollowTheProgram)
{
    EXPECT_EQ(form->IniFileName, folder.filePath(QStringLiteral("calc-renamed.INI")));
    EXPECT_EQ(form->HelpFileName, folder.filePath(QStringLiteral("calc-renamed.HLP")));
    EXPECT_EQ(form->OD1.folder, folder.path());
    EXPECT_EQ(form->SD1.folder, folder.path());
}

TEST_F(HelpTest, ContentsOpenTheFixedNameAndRestoreTheWindowAfterwards)
{
    PutContents();
    bool minimizedWhileOpen = false;
    // Called while the contents are open. The window state has to be caught here, because it is
    // restored by the time the command returns.
    platform.helpContentsOpens = [&](const QString& file) {
        minimizedWhileOpen = form->isMinimized();
        return QFileInfo::exists(file);
    };
    QTest::keyClick(form->CB1->lineEdit(), Qt::Key_F9);
    EXPECT_EQ(platform.Texts(FakePlatform::Kind::HelpContents),
              QStringList{folder.filePath(QStringLiteral("Quillar.hlp"))});
    EXPECT_TRUE(minimizedWhileOpen);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(platform.Texts(FakePlatform::Kind::Message).isEmpty());
}

TEST_F(HelpTest, ContentsWithoutTheFileSayItCannotBeFound)
{
    // PutContents was not called, so the folder has no Quillar.hlp.
    form->N15->trigger();
    EXPECT_EQ(platform.Texts(FakePlatform::Kind::Message),
              QStringList{QString::fromUtf8("Не могу найти файл справки")});
    EXPECT_FALSE(form->isMinimized());
}

TEST_F(HelpTest, F1OpensTheProgramsHelpAtTheFocusedControlsContext)
{
    // The maximum size shows the protocol and the radio buttons, which must be visible to take the
    // focus.
    form->RSB19Click();
    // The memory list takes the focus only while it holds a number.
    form->CB1->lineEdit()->setText(QStringLiteral("5"));
    form->RxSpeedButton32Click();
    struct Case {
        QWidget* focus;
        int context;
    };
    const Case cases[] = {
        {form->CB1->lineEdit(), 13}, // the line edit inside takes its combo box's
        {form->CB2->lineEdit(), 15},
        {form->CB3, 16},
        {form->M1, 6},
        {form->RB5, 3},
        {form->RB4, 5},
    };
    for (const Case& c : cases) {
        // Without this the count of one below would include the help calls of earlier cases.
        platform.shown.clear();
        // The previous case left the window minimized, so it is restored and made active before a
        // control can really take the focus.
        form->showNormal();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        c.focus->setFocus();
        QTest::keyClick(c.focus, Qt::Key_F1);
        ASSERT_EQ(platform.Count(FakePlatform::Kind::Help), 1);
        EXPECT_EQ(platform.shown.back().text, form->HelpFileName);
        EXPECT_EQ(platform.shown.back().helpContext, c.context);
        EXPECT_EQ(form->ApplicationHelpFile, form->HelpFileName);
        EXPECT_TRUE(form->isMinimized());
    }
}

TEST_F(HelpTest, AboutBoxAndContactDialogAndExit)
{
    form->N14->trigger();
    ASSERT_EQ(platform.Count(FakePlatform::Kind::About), 1);
    EXPECT_TRUE(platform.Texts(FakePlatform::Kind::About)[0].startsWith(QString::fromUtf8("Квиллар\n")));

    auto* box = new TAboutBox(form.get());
    form->SetAboutBox(box);
    form->N93->trigger();
    EXPECT_EQ(platform.Texts(FakePlatform::Kind::Modal), QStringList{QStringLiteral("AboutBox")});

    // Exit comes last because it hides the window the steps above use.
    form->N8->trigger();
    EXPECT_FALSE(form->isVisible());
}

TEST(AboutBoxTest, LayoutAndClosing)
{
    // No window fixture here, so the application must exist before the first widget.
    TestApplication();
    TAboutBox box;
    EXPECT_EQ(box.size(), QSize(386, 194));
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("Контактная информация"));
    EXPECT_EQ(box.SP1->geometry(), QRect(8, 8, 369, 145));
    EXPECT_EQ(box.RxSpeedButton1->geometry(), QRect(136, 160, 97, 25));
    EXPECT_EQ(box.RxSpeedButton1->text(), QString::fromUtf8("Закрыть"));
    EXPECT_EQ(box.SP1->Timer()->interval(), 50);
    // The design's face where it is installed; otherwise one face that has
    // every character of the text, so that its lines do not mix two faces
    // (Comic Neue, which fontconfig gives for the design's face, has no
    // Cyrillic).
    const QFont face = box.SP1->font();
    // QFontInfo tells the family really in use, while the QFont holds the one asked for.
    const QString shown = QFontInfo(face).family();
    if (QFontDatabase::families().contains(QStringLiteral("Comic Sans MS"))) {
        EXPECT_EQ(shown, QStringLiteral("Comic Sans MS"));
    }
    EXPECT_EQ(face.families(), QStringList{shown}) << Utf8(shown) << ": no other face to mix in";
    const QRawFont raw = QRawFont::fromFont(face);
    // UCS-4 gives one value per character, even for those UTF-16 splits in two.
    for (const QString& line : TAboutBox::Lines())
        for (const char32_t c : line.toUcs4())
            EXPECT_TRUE(raw.supportsCharacter(c)) << Utf8(shown) << " lacks U+" << std::hex << unsigned(c);
    EXPECT_TRUE(face.bold());
    EXPECT_EQ(face.pixelSize(), 12);

    // Activation starts the scroll; turning to another window stops it and
    // closes the dialog.
    box.show();
    // Sent directly, so the result does not depend on the desktop giving the window the focus.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&box, &activate);
    EXPECT_TRUE(box.SP1->IsRunning());
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&box, &deactivate);
    EXPECT_FALSE(box.SP1->IsRunning());
    EXPECT_FALSE(box.isVisible());

    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Rejected);

    box.show();
    QTest::mouseClick(box.RxSpeedButton1, Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(AboutBoxTest, TheTextStartsAgainAfterTheLastLine)
{
    TestApplication();
    TAboutBox box;
    ScrollingText* text = box.SP1;
    const int start = text->Offset();
    // The cast keeps the product signed, so that -travel below is really negative.
    const int travel = text->LineHeight() * static_cast<int>(TAboutBox::Lines().size());
    int steps = 0;
    int lowest = start;
    // The limit ends the loop if the text never comes back. Offsets fall as it scrolls, so the
    // first one above the start marks the return.
    while (steps < 10 * travel) {
        text->Step();
        ++steps;
        lowest = std::min(lowest, text->Offset());
        if (text->Offset() > start)
            break;
    }
    // It scrolled the whole text out of sight, then came back from the bottom.
    EXPECT_LT(lowest, -travel + 2);
    EXPECT_EQ(text->Offset(), text->contentsRect().height());
}
