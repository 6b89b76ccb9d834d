/*
 * Checks the conversions between the protocol's own Document of lines, runs and character formats
 * and Qt's QTextDocument, in both directions. Formats go through ToCharFormat and FromCharFormat
 * alone. Whole texts are built with a QTextCursor, HTML or FillTextDocument, read with
 * FromTextDocument or FromTextRange, and in some tests written back and read again to compare with
 * the start. Each test calls TestApplication before it touches a Qt document.
 */
#include "window/protocol/DocumentConversion.h"

#include "tests/AllocationMeter.h"
#include "tests/window/shell/QtTestApp.h"

#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

namespace protocol {
namespace {

// Starts from the default format and applies one change, so a case differs from the default in
// that attribute alone and a failure names the one that was lost.
CharFormat With(std::function<void(CharFormat&)> change)
{
    CharFormat format = DefaultCharFormat();
    change(format);
    return format;
}

TEST(DocumentConversion, EveryAttributeSurvivesTheWayThroughTheWindow)
{
    TestApplication();
    const struct {
        const char* name;
        CharFormat format;
    } cases[] = {
        {"the protocol's own", DefaultCharFormat()},
        {"face", With([](CharFormat& f) { f.face = "Times New Roman"; })},
        {"Cyrillic face", With([](CharFormat& f) { f.face = "Курьер"; })},
        {"size", With([](CharFormat& f) { f.halfPoints = 29; })},
        {"not bold", With([](CharFormat& f) { f.bold = false; })},
        {"italic", With([](CharFormat& f) { f.italic = true; })},
        {"underline", With([](CharFormat& f) { f.underline = true; })},
        {"strike-out", With([](CharFormat& f) { f.strikeOut = true; })},
        {"colour", With([](CharFormat& f) { f.color = Rgb{12, 34, 56}; })},
        {"black", With([](CharFormat& f) { f.color = Rgb{}; })},
        {"Western character set", With([](CharFormat& f) { f.charset = kAnsiCharset; })},
    };
    // Black equals Rgb{} and the default is bold, so both "black" and "not bold" must come back as
    // values that were set, not as attributes left out.
    for (const auto& c : cases)
        EXPECT_TRUE(FromCharFormat(ToCharFormat(c.format)) == c.format) << c.name;
    // The protocol's own format is no format at all in the window, so plain
    // lines stay plain.
    EXPECT_TRUE(ToCharFormat(DefaultCharFormat()).properties().isEmpty());
    // Index 1 is the face case, so an entry put above it would change what is tested. One changed
    // attribute must give one property.
    EXPECT_EQ(ToCharFormat(cases[1].format).properties().size(), 1);
}

TEST(DocumentConversion, FormatsOfPastedRichTextAreRead)
{
    TestApplication();
    QTextDocument document;
    document.setHtml(QStringLiteral(
        "<p><span style=\"font-family:'Arial'; font-size:16px; font-weight:400; color:#ff0000\">a</span>"
        "<span style=\"font-size:14pt; font-style:italic; text-decoration:underline line-through\">b</span></p>"));
    const Document read = FromTextDocument(document);
    // The size checks are assertions because the lines below index into the vectors.
    ASSERT_EQ(read.lines.size(), 1u);
    ASSERT_EQ(read.lines[0].runs.size(), 2u);
    const CharFormat& a = read.lines[0].runs[0].format;
    EXPECT_EQ(a.face, "Arial");
    EXPECT_EQ(a.halfPoints, 24); // 16 pixels are 12 points
    // The protocol's default is bold, so a weight of 400 has to be read as a change from it.
    EXPECT_FALSE(a.bold);
    EXPECT_TRUE((a.color == Rgb{255, 0, 0}));
    const CharFormat& b = read.lines[0].runs[1].format;
    EXPECT_EQ(b.halfPoints, 28);
    EXPECT_TRUE(b.italic);
    EXPECT_TRUE(b.underline);
    EXPECT_TRUE(b.strikeOut);
}

TEST(DocumentConversion, LinesFollowParagraphsAndLineSeparators)
{
    TestApplication();
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("a"));
    QTextImageFormat picture;
    picture.setName(QStringLiteral("picture"));
    // A picture takes one character in Qt's text. The expected first line "ab" shows that reading
    // drops it without splitting the line.
    cursor.insertImage(picture);
    cursor.insertText(QStringLiteral("b") + QChar(QChar::LineSeparator) + QStringLiteral("c"));
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("π\u00A0Д"));

    const Document read = FromTextDocument(document);
    std::vector<std::string> lines;
    for (const Line& line : read.lines)
        lines.push_back(line.Text());
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "c", "", "π\u00A0Д"}));

    QTextDocument back;
    FillTextDocument(back, read);
    // Raw text keeps the no-break space, which toPlainText would turn into a blank. The line
    // separator comes back as a paragraph break, so four lines have three U+2029 between them.
    EXPECT_EQ(back.toRawText(), QStringLiteral("ab\u2029c\u2029\u2029π\u00A0Д"));
    EXPECT_TRUE(FromTextDocument(back) == read);
}

// A selection as a copy takes it: cut in its first and last line, whole
// between them; one that ends just after a line's end has an empty last
// line, as its plain text ends with a line break.
TEST(DocumentConversion, ARangeIsCutInItsFirstAndLastLineOnly)
{
    TestApplication();
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("abc"));
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.insertText(QStringLiteral("de"), red);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("fgh"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("ijk"));
    // "abcde" 0-5, end 5; "fgh" 6-9, end 9; "ijk" 10-13.
    const struct {
        int from, to;
        std::vector<std::string> lines;
    } cases[] = {
        {1, 4, {"bcd"}},
        {4, 12, {"e", "fgh", "ij"}},
        {0, 10, {"abcde", "fgh", ""}},
        {7, 8, {"g"}},
        {0, 13, {"abcde", "fgh", "ijk"}},
    };
    for (const auto& c : cases) {
        // A paragraph break takes one position. From 4 to 12 gives "e" (4 to 5), the whole of
        // "fgh" (6 to 9) and "ij" (10 to 12).
        const Document range = FromTextRange(document, c.from, c.to);
        std::vector<std::string> lines;
        for (const Line& line : range.lines)
            lines.push_back(line.Text());
        EXPECT_EQ(lines, c.lines) << c.from << ".." << c.to;
    }
    const Document cut = FromTextRange(document, 4, 12);
    ASSERT_EQ(cut.lines[0].runs.size(), 1u);
    // Position 4 lies inside the red "de", so the cut piece must keep the format of its run.
    EXPECT_TRUE((cut.lines[0].runs[0].format.color == Rgb{255, 0, 0}));
}

TEST(DocumentConversion, AnEmptyDocumentFillsNothing)
{
    TestApplication();
    QTextDocument document;
    FillTextDocument(document, Document{});
    EXPECT_TRUE(document.isEmpty());
    // A QTextDocument has one block even when empty, so no lines and one block agree.
    EXPECT_EQ(document.blockCount(), 1);
}

TEST(DocumentConversion, ALongFaceNameIsHeldOnceWhateverItsFormats)
{
    TestApplication();
    if (!allocation_meter::Available())
        GTEST_SKIP() << "the C library here cannot tell the size of a block, so memory is not measured";
    // Runs of one face in a few hundred formats that differ in their colour.
    const FaceName face(std::string(100000, 'N'));
    Document document;
    Line& line = document.lines.emplace_back();
    for (int i = 0; i < 300; ++i) {
        CharFormat format = DefaultCharFormat();
        format.face = face;
        // The second component keeps all 300 colours distinct: i = 255 gives {255, 0, 0} and i =
        // 256 gives {0, 1, 0}, not the first colour again.
        format.color = Rgb{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256), 0};
        line.Append("ab", format);
    }

    // Qt's strings live outside operator new: the window's formats are
    // seen to share one family name instead.
    QTextDocument window;
    FillTextDocument(window, document);
    // Copies of a QString share one buffer until one is changed, so equal addresses mean one
    // stored name. The addresses are only compared, not read through.
    QSet<const QChar*> names;
    for (const QTextFormat& format : window.allFormats())
        if (format.hasProperty(QTextFormat::FontFamilies))
            names.insert(format.toCharFormat().fontFamilies().toStringList().front().constData());
    EXPECT_EQ(names.size(), 1);

    Document back;
    const std::size_t read = allocation_meter::PeakGrowth([&] { back = FromTextDocument(window); });
    // The limit is 1.6 million bytes for a name of 100,000; a copy of the name for each of the 300
    // runs would take 30 million.
    EXPECT_LE(read, 16 * face.str().size());
    EXPECT_EQ(back, document);
}

} // namespace
} // namespace protocol
