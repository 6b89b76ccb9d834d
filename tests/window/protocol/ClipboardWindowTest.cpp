/*
 * Drives the window's copy and paste commands through buttons, menu actions, keys and the mouse,
 * and checks the clipboard, the expression line and the protocol afterwards. A test sets up the
 * line or the protocol, fills the clipboard, triggers the command and compares. The clipboard is
 * shared by the whole process, so a test that pastes puts its own content there first. The fake
 * platform records beeps and messages in platform.shown, which the table tests clear between cases
 * to count per case. Formats are compared by converting the protocol's text document into a
 * protocol::Document.
 */
#include "tests/window/protocol/ProtocolWindowFixture.h"

#include "core/protocol/RtfReader.h"
#include "window/protocol/ClipboardView.h"
#include "window/platform/RichTextClipboard.h"
#include "window/protocol/DocumentConversion.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = FakePlatform::Kind;
using ClipboardWindow = ProtocolWindow;
// Expected when the clipboard holds no text at all; a paste into the expression line also gives it
// for text that is empty or blank.
const QString kNoText = QStringLiteral("В буфере обмена нет текстовой информации");

// Test messages are streamed as UTF-8 std::string, which keeps Cyrillic readable; a QString has no
// such output of its own.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// Leaves the clipboard with an image and no text, for the pastes that must refuse it and for the
// view that must show it.
void PutPicture()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
}

// A selection length of 0 stands for the whole line: "2+3*4" with the caret at 2 is copied
// complete, while start 2 and length 3 give "3*4". An empty line is copied too, as an empty text
// that replaces the clipboard's former content.
TEST_F(ClipboardWindow, CopyPutsTheSelectionOrTheWholeLine)
{
    // The cases below expect one beep for each copy with this box checked.
    form->ChB1->setChecked(true);
    const struct {
        const char* name;
        QString line;
        int selStart, selLength;
        QString copied;
    } cases[] = {
        {"nothing selected", QStringLiteral("2+3*4"), 2, 0, QStringLiteral("2+3*4")},
        {"a selection", QStringLiteral("2+3*4"), 2, 3, QStringLiteral("3*4")},
        {"empty line", QString(), 0, 0, QString()},
    };
    for (const auto& c : cases) {
        // A known former content shows whether the copy wrote anything, which matters most for the
        // empty line.
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        SetLine(c.line, c.selStart, c.selLength);
        platform.shown.clear();
        form->RxSpeedButton30->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied) << c.name;
        EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasText()) << c.name;
        EXPECT_EQ(platform.Count(Kind::Beep), 1) << c.name;
        // The line keeps its text and selection.
        EXPECT_EQ(form->Line().selStart, static_cast<std::size_t>(c.selStart)) << c.name;
        EXPECT_EQ(form->Line().selLength, static_cast<std::size_t>(c.selLength)) << c.name;
    }
    // The menu action has to give the same result as the button, again with nothing selected.
    SetLine(QStringLiteral("7*7"), 3, 0);
    form->N1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("7*7"));
}

// In the expression line Ctrl+C and Ctrl+V are this program's commands, not
// the edit field's own clipboard keys.
TEST_F(ClipboardWindow, ClipboardKeysInTheLineAreTheCommands)
{
    // The keys go to the edit field inside the combo box, where the field's own shortcuts would
    // otherwise take them.
    QLineEdit* edit = form->CB1->lineEdit();
    edit->setFocus();
    SetLine(QStringLiteral("2"), 1, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));
    // The caret stands after the operand 2, so the program's paste wraps the text in brackets; the
    // field's own paste would give "23".
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(LineText(), QStringLiteral("2(3)"));

    // Nothing is selected here, so the field's own copy would leave "3" on the clipboard, while
    // the command copies the whole line.
    SetLine(QStringLiteral("2(3)"), 4, 0);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2(3)"));
}

// By itself a line edit only selects text on a double click. Here the whole line has to reach the
// clipboard, and the line's text has to stay as it was.
TEST_F(ClipboardWindow, DoubleClickOnTheLineCopiesIt)
{
    SetLine(QStringLiteral("12+34"), 5, 0);
    QLineEdit* edit = form->CB1->lineEdit();
    QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->rect().center());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12+34"));
    EXPECT_EQ(LineText(), QStringLiteral("12+34"));
}

// What stands before the caret decides the form. After an operator or in an empty line the text
// goes in as it is, blanks included: "2*" and " 3 " give "2* 3 " with the caret at 5. After an
// operand, or over a selection, it is put in brackets: "12" with its first digit selected becomes
// "(5+5)2", the caret behind the closing bracket.
TEST_F(ClipboardWindow, PasteAppendsOrWrapsInBrackets)
{
    form->ChB1->setChecked(true);
    const struct {
        const char* name;
        QString line;
        int selStart, selLength;
        QString clipboard;
        QString expected;
        int caret;
        // Whether the expression line has the focus after the paste.
        bool refocused;
    } cases[] = {
        {"after an operator, blanks and all", QStringLiteral("2*"), 2, 0, QStringLiteral(" 3 "),
         QStringLiteral("2* 3 "), 5, true},
        {"after an operand, at the caret", QStringLiteral("2"), 1, 0, QStringLiteral("3"), QStringLiteral("2(3)"), 4,
         false},
        {"over a selection", QStringLiteral("12"), 0, 1, QStringLiteral("5+5"), QStringLiteral("(5+5)2"), 5, false},
        {"into an empty line", QString(), 0, 0, QStringLiteral("1e3"), QStringLiteral("1e3"), 3, true},
    };
    for (const auto& c : cases) {
        // The focus starts in the protocol, so that a paste which moves it can be told from one
        // which does not.
        form->M1->setFocus();
        SetLine(c.line, c.selStart, c.selLength);
        QGuiApplication::clipboard()->setText(c.clipboard);
        platform.shown.clear();
        form->RxSpeedButton31->click();
        EXPECT_EQ(LineText(), c.expected) << c.name;
        EXPECT_EQ(form->CB1->lineEdit()->cursorPosition(), c.caret) << c.name;
        // The undo text is the line as it was before the paste.
        EXPECT_EQ(form->UndoText, c.line) << c.name;
        EXPECT_EQ(platform.Count(Kind::Beep), 1) << c.name;
        EXPECT_TRUE(Messages().isEmpty()) << c.name;
        // Only the appending paste moves the focus to the line.
        EXPECT_EQ(form->CB1->lineEdit()->hasFocus(), c.refocused) << c.name;
    }
}

// Each content is pasted into both targets, which differ in their answer. The expression line
// gives one message for all four contents; the protocol has a message of its own for text that is
// empty or blank. Neither target may change.
TEST_F(ClipboardWindow, PasteWithoutTextSaysSoForBothTargets)
{
    const struct {
        const char* name;
        std::function<void()> fill;
        QString intoProtocol;
    } cases[] = {
        {"blanks only", [] { QGuiApplication::clipboard()->setText(QStringLiteral("   ")); },
         QStringLiteral("К сожалению в буфере обмена пуст")},
        {"empty text", [] { QGuiApplication::clipboard()->setText(QString()); },
         QStringLiteral("К сожалению в буфере обмена пуст")},
        {"a picture", PutPicture, kNoText},
        {"nothing", [] { QGuiApplication::clipboard()->clear(); }, kNoText},
    };
    // Set once for all cases, because a refused paste has to leave it alone; a change in one case
    // would also show in the next.
    SetProtocol({QStringLiteral("1+1 = 2")});
    for (const auto& c : cases) {
        c.fill();
        SetLine(QStringLiteral("2"), 1, 0);
        form->M1->setFocus();
        platform.shown.clear();
        form->N2->trigger();
        EXPECT_EQ(Messages(), QStringList{kNoText}) << c.name;
        EXPECT_EQ(LineText(), QStringLiteral("2")) << c.name;
        EXPECT_EQ(form->UndoText, QStringLiteral("2")) << c.name;
        // The focus was put into the protocol above, so even a refused paste has to bring it to
        // the line.
        EXPECT_TRUE(form->CB1->lineEdit()->hasFocus()) << c.name;

        // Cleared again, so that the line's message is not counted with the protocol's.
        platform.shown.clear();
        form->N29->trigger();
        EXPECT_EQ(Messages(), QStringList{c.intoProtocol}) << c.name;
        EXPECT_EQ(ProtocolLines(), QStringList{QStringLiteral("1+1 = 2")}) << c.name;
    }
}

// Only the selected "1+1" is replaced. The line break in the pasted text splits the line, and the
// rest, " = 2", ends up behind the last pasted character.
TEST_F(ClipboardWindow, PasteIntoTheProtocolReplacesItsSelection)
{
    SetProtocol({QStringLiteral("1+1 = 2")});
    SelectInProtocol(0, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ny"));
    // The protocol's paste makes no beep and has to leave the focus in the protocol.
    form->N29Click();
    EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("x"), QStringLiteral("y = 2")}));
    EXPECT_TRUE(form->M1->hasFocus());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(platform.Count(Kind::Beep), 0);
}

// Plain text goes in as typed text would: in the format at the caret.
TEST_F(ClipboardWindow, PlainTextPastedIntoTheProtocolTakesTheFormatAtTheCaret)
{
    SetProtocol({QStringLiteral("ab")});
    SelectInProtocol(1, 1);
    QTextCharFormat green;
    green.setForeground(QColor(0, 128, 0));
    // textCursor() returns a copy, but a format merged through it changes the document itself.
    // Only "b" becomes green.
    form->M1->textCursor().mergeCharFormat(green);
    // At the end the format at the caret is that of the character before it, the green "b".
    form->M1->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("c\nd"));
    form->N29Click();

    EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("abc"), QStringLiteral("d")}));
    // Both parts are looked up, since "d" lies in a new paragraph and the format has to carry over
    // the line break.
    for (const QString& pasted : {QStringLiteral("c"), QStringLiteral("d")}) {
        const QTextCursor found = form->M1->document()->find(pasted);
        EXPECT_EQ(found.charFormat().foreground().color(), QColor(0, 128, 0)) << Utf8(pasted);
    }
}

// Pixels of a pure red, which nothing of the protocol's own look has.
int RedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The limits leave room for blended edges: 255,0,0 counts, while white fails on green
            // and blue, and the protocol's navy fails on red.
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return count;
}

// Rich text on the clipboard keeps its formatting in the protocol but reads
// nothing it names, on the screen and in print: here red pictures and a red
// style sheet beside the test, elsewhere /dev/zero or any file of the user.
TEST_F(ClipboardWindow, PastedRichTextKeepsItsFormattingAndReadsNothingItNames)
{
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(Path(QStringLiteral("red.png"))));
    QFile css(Path(QStringLiteral("red.css")));
    ASSERT_TRUE(css.open(QIODevice::WriteOnly));
    // If this sheet were read, the word "kept" and its background would turn red and be counted.
    css.write("b { color: #ff0000; background-color: #ff0000 }");
    css.close();
    // A complete file URL, so that a loader which followed it would find the file whatever the
    // current folder is.
    const QString picture = QUrl::fromLocalFile(Path(QStringLiteral("red.png"))).toString();
    const QString sheet = QUrl::fromLocalFile(Path(QStringLiteral("red.css"))).toString();

    // Each case names the file in another place where rich text can refer to one: an image, a
    // style sheet, or the background of a table, a cell, a paragraph or a span. The large given
    // sizes would make a loaded picture cover many pixels.
    const struct {
        const char* name;
        QString html;
    } cases[] = {
        {"a picture", QStringLiteral("<p><b>kept</b> <img src=\"%1\"></p>").arg(picture)},
        {"a picture of a given size",
         QStringLiteral("<p><b>kept</b> <img src=\"%1\" width=\"90\" height=\"90\"></p>").arg(picture)},
        {"a linked style sheet",
         QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head>"
                        "<body><p><b>kept</b></p></body></html>")
             .arg(sheet)},
        {"an imported style sheet",
         QStringLiteral("<html><head><style>@import url(%1);</style></head><body><p><b>kept</b></p></body></html>").arg(sheet)},
        {"a table background",
         QStringLiteral("<table background=\"%1\" width=\"200\" height=\"100\"><tr><td><b>kept</b></td></tr></table>").arg(picture)},
        {"a cell background",
         QStringLiteral("<table><tr><td background=\"%1\" width=\"200\" height=\"100\"><b>kept</b></td></tr></table>").arg(picture)},
        {"a paragraph background",
         QStringLiteral("<p style=\"background-image: url(%1)\"><b>kept</b> and more text</p>").arg(picture)},
        {"a span background",
         QStringLiteral("<p><span style=\"background-image: url(%1)\"><b>kept</b> and more text</span></p>").arg(picture)},
    };
    for (const auto& c : cases) {
        form->M1->clear();
        // The clipboard takes ownership of the object, so it is allocated anew for each case and
        // not deleted here.
        auto* data = new QMimeData;
        data->setHtml(c.html);
        data->setText(QStringLiteral("kept"));
        QGuiApplication::clipboard()->setMimeData(data);
        form->N29Click();
        // Lets pending layout and paint events run before the viewport is grabbed.
        QApplication::processEvents();

        EXPECT_TRUE(form->M1->document()->toPlainText().contains(QStringLiteral("kept"))) << c.name;
        QTextCursor kept = form->M1->document()->find(QStringLiteral("kept"));
        // Bold as the protocol's own type is, which it does not state.
        EXPECT_TRUE(kept.charFormat().font().resolve(form->M1->document()->defaultFont()).bold()) << c.name;
        EXPECT_EQ(RedPixels(form->M1->viewport()->grab().toImage()), 0) << c.name << ": on the screen";

        QImage page(600, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        // Called with the document that is being printed; drawing it onto the white page lets the
        // same pixel count judge the print.
        platform.inPrint = [&page](QTextDocument& document) {
            QPainter painter(&page);
            document.drawContents(&painter);
        };
        platform.printConfirmed = true;
        form->RxSpeedButton3Click();
        // The callback refers to this round's page, which ends with the loop body, so it must not
        // outlive it.
        platform.inPrint = nullptr;
        EXPECT_EQ(RedPixels(page), 0) << c.name << ": in print";
    }
}

// The protocol with a fragment in a regular-weight face and other
// attributes besides the program's own lines.
void GiveFormat(QPlainTextEdit& protocol, int start, int length, const QTextCharFormat& format)
{
    // Positions count characters from the start of the document, a line end being one. Merging
    // changes only the attributes set in the given format and leaves the others.
    QTextCursor cursor(protocol.document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(format);
}

// Each attribute differs from the program's own look, which is System, 10 points, bold, upright,
// not underlined and navy, so that losing any one of them on the way shows in a comparison.
QTextCharFormat SerifBook()
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("DejaVu Serif")});
    format.setFontWeight(QFont::Normal);
    format.setFontPointSize(14);
    format.setFontItalic(true);
    format.setFontUnderline(true);
    format.setForeground(QColor(255, 0, 0));
    return format;
}

// RTF under the name this system's programs give it on the clipboard.
QByteArray Rtf(const QMimeData& data)
{
    return data.data(OfferedRichTextFormat());
}

// A copy offers the selection as plain text, as RTF from the file's own
// writer and as HTML that states every attribute of every run; each of them
// alone pastes back the same lines in the same formats.
TEST_F(ClipboardWindow, CopyOffersPlainTextRtfAndHtmlThatEachGiveTheSameLines)
{
    // The lines include an empty one, Cyrillic and signs outside ASCII, so that lost line ends and
    // wrong encodings show.
    SetProtocol({QStringLiteral("2+2 = 4"), QStringLiteral("Сумма чисел = 6"), QString(), QStringLiteral("π≈3,14")});
    // "2+2 = 4" has 7 characters and its line end is one more, so the second line starts at 8.
    GiveFormat(*form->M1, 8, 5, SerifBook()); // "Сумма"
    // Taken before the copy; the RTF and every later paste are measured against it.
    const protocol::Document shown = protocol::FromTextDocument(*form->M1->document());
    form->RxSpeedButton4Click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->formats().contains(QStringLiteral("text/plain")));
    EXPECT_TRUE(copied->formats().contains(QStringLiteral("text/html")));
    EXPECT_TRUE(copied->formats().contains(OfferedRichTextFormat())) << Utf8(copied->formats().join(' '));
    // Text, RTF and HTML are kept in variables of their own, because the copied object belongs to
    // the clipboard and goes away when the loop below puts new data there.
    const QString text = copied->text();
    EXPECT_EQ(text, QStringLiteral("2+2 = 4\nСумма чисел = 6\n\nπ≈3,14"));

    const QByteArray rtf = Rtf(*copied);
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    // Reads the RTF directly, without a paste, so a fault in the writer can be told from one in
    // the paste.
    EXPECT_TRUE(protocol::ReadRtf(std::string_view(rtf.constData(), rtf.size())) == shown);

    // Every run of the HTML states every attribute, the program's own look
    // (System, bold, navy) as well as the fragment's.
    const QString html = copied->html();
    // Captures the content of the style attribute of each span.
    static const QRegularExpression span(QStringLiteral("<span style=\"([^\"]*)\">"));
    int spans = 0;
    for (auto it = span.globalMatch(html); it.hasNext(); ++spans) {
        const QString style = it.next().captured(1);
        for (const char* attribute :
             {"font-family:", "font-size:", "font-weight:", "font-style:", "text-decoration:", "color:"})
            EXPECT_TRUE(style.contains(QLatin1String(attribute))) << Utf8(style) << " lacks " << attribute;
    }
    // One span for the first line, two for the second (the word in the other face and the rest),
    // none for the empty line and one for the last: 1 + 2 + 0 + 1 = 4.
    EXPECT_EQ(spans, 4);
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:'DejaVu Serif';font-size:14pt;font-weight:400;"
                                             "font-style:italic;text-decoration:underline;color:#ff0000\">Сумма")))
        << Utf8(html);
    EXPECT_TRUE(html.contains(QStringLiteral("font-family:'System';font-size:10pt;font-weight:700;"
                                             "font-style:normal;text-decoration:none;color:#000080\">2+2 = 4")))
        << Utf8(html);

    // One way of offering the copied lines, with the name shown when its paste fails.
    struct Flavour {
        std::string name;
        std::function<void(QMimeData&)> fill;
    };
    // RTF under each name a paste takes it from, then HTML.
    std::vector<Flavour> flavours;
    // The format name is captured by value because the loop variable changes before the function
    // is called; the RTF outlives the list and is captured by reference.
    for (const QString& format : PastedRichTextFormats())
        flavours.push_back({"RTF as " + Utf8(format), [&rtf, format](QMimeData& data) { data.setData(format, rtf); }});
    flavours.push_back({"HTML", [&](QMimeData& data) { data.setHtml(html); }});
    for (const Flavour& flavour : flavours) {
        form->M1->clear();
        auto* data = new QMimeData;
        flavour.fill(*data);
        // Plain text is offered beside each flavour. A paste that fell back to it would lose the
        // format of "Сумма" and fail the comparison.
        data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
        form->N29Click();
        const protocol::Document pasted = protocol::FromTextDocument(*form->M1->document());
        EXPECT_TRUE(pasted == shown) << flavour.name << ": " << DescribeDocument(pasted) << "\nexpected " << DescribeDocument(shown);
        // The program's own lines are plain again, as the program writes them.
        QTextCursor first(form->M1->document());
        // A cursor reports the format of the character before it, so position 1 gives that of the
        // first character. No properties means that the look comes from the document's defaults
        // and is not stated on the text.
        first.setPosition(1);
        EXPECT_TRUE(first.charFormat().properties().isEmpty()) << flavour.name;
    }
}

// Within the protocol a fragment in a regular-weight face comes back as it
// was, not in the protocol's bold.
TEST_F(ClipboardWindow, AFragmentCopiedAndPastedInTheProtocolKeepsItsFormat)
{
    // The empty second line is where the fragment is pasted, apart from the one it was copied
    // from.
    SetProtocol({QStringLiteral("2+2 = 4"), QString()});
    GiveFormat(*form->M1, 0, 3, SerifBook());
    SelectInProtocol(0, 3);
    form->N26->trigger();
    form->M1->moveCursor(QTextCursor::End);
    form->N29->trigger();
    const protocol::Document document = protocol::FromTextDocument(*form->M1->document());
    ASSERT_EQ(document.lines.size(), 2u);
    // The fragment has one format, so it has to come back as a single run; the line's former look
    // must not add another.
    ASSERT_EQ(document.lines[1].runs.size(), 1u);
    const protocol::CharFormat& pasted = document.lines[1].runs[0].format;
    EXPECT_EQ(document.lines[1].Text(), "2+2");
    EXPECT_TRUE(pasted == document.lines[0].runs[0].format);
    EXPECT_EQ(pasted.face, "DejaVu Serif");
    EXPECT_FALSE(pasted.bold);
    EXPECT_TRUE(pasted.italic);
    // Sizes are kept in half points: 14 points are 28.
    EXPECT_EQ(pasted.halfPoints, 28);
}

// Gives an empty array when the file cannot be opened, so a caller has to check for that before
// using the content.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(QUILLAR_PROTOCOL_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// LibreOffice Writer 7.4 copying "Жирный курсив подчёркнутый зачёркнутый
// обычный" (Liberation Serif 12 pt, black) offers RTF and HTML
// (fixtures/writer_clipboard.*, as xclip read them;
// bench/protocol/writer_clipboard.sh writes them again). The RTF is taken, as a
// file of it reads; HTML alone is read with what it states, <strike> and
// <del> included, and HTML's own defaults (regular, black, 12 points) for
// what it does not; plain text takes the format at the caret.
TEST_F(ClipboardWindow, PasteTakesRtfFirstThenHtmlThenPlainText)
{
    const QByteArray rtf = Fixture("writer_clipboard.rtf");
    const QByteArray html = Fixture("writer_clipboard.html");
    ASSERT_FALSE(rtf.isEmpty());
    ASSERT_FALSE(html.isEmpty());
    const QString line = QStringLiteral("Жирный курсив подчёркнутый зачёркнутый обычный");
    const auto bold = [](const protocol::Run& run) { return run.format.bold; };
    // An empty RTF entry means that none is offered, and the paste has to fall back to the HTML.
    // The last case states no size or colour, so 12 points (24 half points) and black have to come
    // from HTML's defaults, and the face is the first of the two names given.
    const struct {
        const char* name;
        QByteArray rtf;
        QString html;
        QString line;
    } cases[] = {
        {"Writer's RTF and HTML", rtf, QString::fromUtf8(html), line},
        {"Writer's HTML", QByteArray(), QString::fromUtf8(html), line},
        {"other HTML", QByteArray(),
         QStringLiteral("<p><font face=\"Liberation Serif, serif\"><b>Жирный</b> <i>курсив</i> "
                        "<u>подчёркнутый</u> <del>зачёркнутый</del> <s>зачёркнутый</s> обычный</font></p>"),
         QStringLiteral("Жирный курсив подчёркнутый зачёркнутый зачёркнутый обычный")},
    };
    for (const auto& c : cases) {
        form->M1->clear();
        auto* data = new QMimeData;
        if (!c.rtf.isEmpty())
            data->setData(QStringLiteral("text/rtf"), c.rtf);
        data->setHtml(c.html);
        // Differs from each expected line, so a paste that took the plain text would be noticed.
        data->setText(QStringLiteral("плоский текст"));
        QGuiApplication::clipboard()->setMimeData(data);
        form->N29Click();
        const protocol::Document document = protocol::FromTextDocument(*form->M1->document());
        // Stops the test here if there is no line, since the checks below read the first one.
        ASSERT_EQ(document.lines.size(), 1u) << c.name << ": " << DescribeDocument(document);
        EXPECT_EQ(QString::fromStdString(document.lines[0].Text()), c.line) << c.name;
        for (const protocol::Run& run : document.lines[0].runs) {
            // Blanks between the words may belong to either neighbouring run, so they are cut off
            // before the run is compared with a word.
            const QString text = QString::fromStdString(run.text).trimmed();
            EXPECT_EQ(run.format.face, "Liberation Serif") << c.name << " " << run.text;
            EXPECT_EQ(run.format.halfPoints, 24) << c.name << " " << run.text;
            EXPECT_TRUE((run.format.color == protocol::Rgb{0, 0, 0})) << c.name << " " << run.text;
            // Each attribute must be set on its own word and on no other run, which also catches a
            // format that spreads to its neighbours.
            EXPECT_EQ(run.format.bold, text == QStringLiteral("Жирный")) << c.name << " " << run.text;
            EXPECT_EQ(run.format.italic, text == QStringLiteral("курсив")) << c.name << " " << run.text;
            EXPECT_EQ(run.format.underline, text == QStringLiteral("подчёркнутый")) << c.name << " " << run.text;
            EXPECT_EQ(run.format.strikeOut, text == QStringLiteral("зачёркнутый")) << c.name << " " << run.text;
        }
        // Without this count, a word lost in a larger run that is not bold would pass the checks
        // above; exactly one run has to be bold.
        EXPECT_EQ(std::count_if(document.lines[0].runs.begin(), document.lines[0].runs.end(), bold), 1) << c.name;
    }

    // Plain text alone: the format at the caret.
    SetProtocol({QStringLiteral("ab")});
    // Only "b" gets the other format. The pasted "c" takes it over and joins that run, which
    // leaves two: "a" and "bc".
    GiveFormat(*form->M1, 1, 1, SerifBook());
    form->M1->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("c"));
    form->N29Click();
    const protocol::Document plain = protocol::FromTextDocument(*form->M1->document());
    ASSERT_EQ(plain.lines[0].runs.size(), 2u);
    EXPECT_EQ(plain.lines[0].runs[1].text, "bc");
}

// A click in the view acts as a paste into the expression line. After the operator in "4-" the
// text is appended without brackets, giving "4-1".
TEST_F(ClipboardWindow, ClickOnTheClipboardViewPastesIntoTheLine)
{
    // This choice makes the clipboard view visible, as the next line requires before the click.
    form->RB4->setChecked(true);
    ASSERT_TRUE(form->CV1->isVisible());
    SetLine(QStringLiteral("4-"), 2, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    // A scrolling text widget receives its mouse events on the viewport, so the click is sent
    // there.
    QWidget* text = form->CV1->TextBox()->viewport();
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
    EXPECT_EQ(LineText(), QStringLiteral("4-1"));
}

// The view follows the clipboard by itself: text, a picture, nothing, and
// content it cannot show.
TEST_F(ClipboardWindow, ClipboardViewShowsWhatTheClipboardHolds)
{
    form->RB4->setChecked(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("2+2"));
    // The view is not told to update; handling the pending events has to be enough for it to
    // follow the clipboard.
    QApplication::processEvents();
    EXPECT_TRUE(form->CV1->TextBox()->isVisible());
    EXPECT_EQ(form->CV1->TextBox()->toPlainText(), QStringLiteral("2+2"));

    PutPicture();
    QApplication::processEvents();
    // The picture box shows images and also, as text, the notices for an empty clipboard and for
    // an unknown format.
    EXPECT_TRUE(form->CV1->PictureBox()->isVisible());
    EXPECT_FALSE(form->CV1->PictureBox()->pixmap().isNull());

    QGuiApplication::clipboard()->clear();
    QApplication::processEvents();
    EXPECT_EQ(form->CV1->PictureBox()->text(), QStringLiteral("Буфер обмена пуст"));

    // A format of the test's own, neither text nor picture, so that the view has data but no way
    // to show it.
    auto* other = new QMimeData;
    other->setData(QStringLiteral("application/x-quillar-test"), QByteArray("1"));
    QGuiApplication::clipboard()->setMimeData(other);
    QApplication::processEvents();
    EXPECT_EQ(form->CV1->PictureBox()->text(), QStringLiteral("Неизвестный формат данных в буфере обмена"));
}

// A text beyond the view's budget shows its beginning and says how much is
// left out, so that a clipboard of tens of megabytes cannot stop the window.
TEST_F(ClipboardWindow, ClipboardViewShowsAtMostItsBudgetOfText)
{
    form->RB4->setChecked(true);
    // Exactly as long as the budget, so this text is shown whole and without a notice.
    const QString within(kShownClipboardText, QLatin1Char('7'));
    // One character that takes two UTF-16 units in a QString.
    const QString pair = QString::fromUtf8("😀");
    const struct {
        const char* what;
        QString text;
        QString shown;
    } cases[] = {
        {"within the budget", within, within},
        {"one line of 8 M characters", QString(8 * kShownClipboardText, QLatin1Char('1')),
         QString(kShownClipboardText, QLatin1Char('1')) + QStringLiteral("\n\n[Показана только часть текста. Не показано знаков: 7340032]")},
        {"a character of two units across the budget", within.left(kShownClipboardText - 1) + pair + pair,
         within.left(kShownClipboardText - 1) + QStringLiteral("\n\n[Показана только часть текста. Не показано знаков: 2]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(c.text);
        QApplication::processEvents();
        // Compared inside EXPECT_TRUE so that a failure does not print texts of a million
        // characters; the trace above names the case.
        EXPECT_TRUE(form->CV1->TextBox()->toPlainText() == c.shown);
    }
}

} // namespace
