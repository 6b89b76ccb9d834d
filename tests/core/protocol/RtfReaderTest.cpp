#include "ProtocolTestSupport.h"

#include "core/protocol/RtfReader.h"

#include <gtest/gtest.h>

namespace protocol::test {
namespace {

// A refusal is recorded with EXPECT, which does not stop the test, and the input is printed with
// it. The empty Document then returned lets table-driven tests go on to their next case.
Document Read(std::string_view rtf)
{
    std::optional<Document> document = ReadRtf(rtf);
    EXPECT_TRUE(document) << rtf;
    return document ? *document : Document{};
}

// As WordPad streams a short Russian document out.
constexpr std::string_view kWordPad =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204{\\*\\fname Arial;}Arial CYR;}"
    "{\\f1\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs20"
    "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\b\\'ec\\'e8\\'f0\\b0\\par\r\n"
    "\\cf1\\i Red italic\\cf0\\i0\\par\r\n"
    "\\f1\\u1044?\\u1072?\\'e9\\par\r\n"
    "}\r\n";

// Three \par marks give exactly three lines: the raw line breaks between them are not text, and
// the one before the closing brace adds no fourth line.
TEST(RtfReader, ReadsWordPadDocument)
{
    Document document = Read(kWordPad);
    ASSERT_EQ(document.lines.size(), 3u);

    // The face is the text up to the semicolon, without the nested \*\fname group. Sizes stay in
    // the half-points of \fs, so \fs20 is 20 here and not 10.
    CharFormat arial = Format("Arial CYR", 20, Rgb{0, 0, 0});
    Line first;
    first.Append(W("Привет "), arial);
    first.Append(W("мир"), Bold(arial));
    EXPECT_EQ(document.lines[0], first);

    Line second;
    // The colour table opens with a lone semicolon, which makes entry 0 the automatic colour, so
    // \cf1 is the red one. \cf0 and \i0 come after the text and must not reach back into it.
    second.Append("Red italic", Italic(Format("Arial CYR", 20, Rgb{255, 0, 0})));
    EXPECT_EQ(document.lines[1], second);

    // \'e9 in a Western font is "é", which Windows-1251 lacks.
    Line third;
    third.Append(W("Даé"), Format("Courier New", 20, Rgb{}, kAnsiCharset));
    EXPECT_EQ(document.lines[2], third);
}

// Word processors' extras: style sheet, document information, page styles,
// a field, a picture, a bookmark, a table, list bullets, \uc2 stand-ins and
// binary data.
constexpr std::string_view kWriterLike =
    "{\\rtf1\\ansi\\deff3\\adeflang1025\r\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f3\\fswiss\\fprq2\\fcharset204 Liberation Sans;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\stylesheet{\\s0\\snext0\\f3\\fs24 Normal;}{\\*\\cs15 Strong;}}\r\n"
    "{\\info{\\title \\'d2\\'e8\\'f2\\'f3\\'eb}{\\author Someone}{\\creatim\\yr2024\\mo1\\dy2}}\r\n"
    "{\\*\\pgdsctbl{\\pgdsc0\\pgdscuse451\\pgwsxn11906 Default;}}\r\n"
    "\\formshade\\paperh16838\\paperw11906\\sectd\\pard\\plain \\s0\\f3\\fs24 "
    "\\uc2 \\u1055\\'3f\\'3f\\u1088\\'3f\\'3fo{\\*\\bkmkstart b1}{\\*\\bkmkend b1}"
    "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}\\par\r\n"
    "\\pard\\plain \\f3\\fs24{\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}\\cf2\\strike strike\\strike0\\ul under\\ulnone plain\\par\r\n"
    "\\trowd\\cellx1000\\cellx2000\\pard\\intbl A1\\cell A2\\cell\\row\r\n"
    "\\pard{\\listtext \\'95\\tab}\\emdash\\~\\bin3 {}\\\\endash\\line x\\tab y\\par\r\n"
    "}";

// \bin3 covers the three raw bytes after its blank, an open brace, a close brace and one
// backslash. The next backslash starts \endash. Were those bytes parsed, the close brace would
// upset the group depth. In the table row \cell gives a tab between cells, but the last one before
// \row leaves none behind.
TEST(RtfReader, ReadsTextOfAWordProcessorDocumentAndSkipsTheRest)
{
    Document document = Read(kWriterLike);
    EXPECT_EQ(LineTexts(document),
              (std::vector<std::string>{W("Пр") + "olink", "strikeunderplain", "A1\tA2",
                                        W("—\u00A0–"), "x\ty"}));
    ASSERT_EQ(document.lines.size(), 5u);

    CharFormat sans = Format("Liberation Sans", 24, Rgb{});
    // The bookmarks and the field instruction sit between "o" and "link" but must not split the
    // run. Of the field only the \fldrslt group is text.
    EXPECT_EQ(document.lines[0].runs.size(), 1u);
    EXPECT_EQ(document.lines[0].runs[0].format, sans);

    const std::vector<protocol::Run>& runs = document.lines[1].runs;
    ASSERT_EQ(runs.size(), 3u);
    // \cf2 counts from the empty entry 0: black is 1 and blue is 2. The picture group before it
    // leaves neither text nor format behind.
    CharFormat blue = Format("Liberation Sans", 24, Rgb{0, 0, 255});
    CharFormat struck = blue;
    struck.strikeOut = true;
    CharFormat underlined = blue;
    underlined.underline = true;
    EXPECT_EQ(runs[0], (protocol::Run{"strike", struck}));
    EXPECT_EQ(runs[1], (protocol::Run{"under", underlined}));
    EXPECT_EQ(runs[2], (protocol::Run{"plain", blue}));
}

TEST(RtfReader, GroupsRestoreTheFormatAndPlainResetsIt)
{
    Document document = Read("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red9\\green8\\blue7;}"
                             "\\fs30\\cf1 a{\\b\\i\\fs40 b{\\ul c}}d\\plain e}");
    ASSERT_EQ(document.lines.size(), 1u);
    CharFormat base = Format("Arial", 30, Rgb{9, 8, 7}, kDefaultCharset);
    CharFormat inner = Italic(Bold(Format("Arial", 40, Rgb{9, 8, 7}, kDefaultCharset)));
    CharFormat innermost = inner;
    innermost.underline = true;
    Line expected;
    expected.Append("a", base);
    expected.Append("b", inner);
    expected.Append("c", innermost);
    expected.Append("d", base);
    expected.Append("e", Format("Arial", 24, Rgb{}, kDefaultCharset));
    EXPECT_EQ(document.lines[0], expected);
}

TEST(RtfReader, UnicodeStandInsAreSkippedByCount)
{
    struct Case {
        std::string_view rtf;
        std::string text;
    };
    // Numbers are signed 16-bit, so 65536 is added to a negative one: -3913 gives 61623, which is
    // F0B7. In the same way -10179 is D83D and -8704 is DE00, and together they form U+1F600. A
    // half without its partner directly after it becomes U+FFFD.
    const Case cases[] = {
        {"{\\rtf1 \\u1044?X}", W("ДX")},
        {"{\\rtf1 \\uc2\\u1044\\'3f\\'3fX}", W("ДX")},
        {"{\\rtf1 \\uc0\\u1044X}", W("ДX")},
        {"{\\rtf1 \\uc1\\u1044\\tab\\tab X}", W("Д") + "\tX"},   // a control word is one stand-in
        {"{\\rtf1 {\\uc3\\u1044}X}", W("Д") + "X"},              // a brace ends the stand-in
        {"{\\rtf1 {\\uc3 a}\\u1044?X}", W("aДX")},               // \uc belongs to its group
        {"{\\rtf1 \\u-3913?}", W("\uF0B7")},                     // negative: U+F0B7
        {"{\\rtf1 \\u-10179?\\u-8704?!}", W("\U0001F600!")},     // surrogate pair
        {"{\\rtf1 \\u-10179?x\\u-8704?!}", W("\uFFFDx\uFFFD!")}, // halves apart
        {"{\\rtf1 \\u-10179?}", W("\uFFFD")},                    // half at the end
        {"{\\rtf1 \\u8470?}", W("№")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.rtf).PlainText(), c.text) << c.rtf;
}

TEST(RtfReader, BytesFollowTheCodePageOfTheirFont)
{
    // Without a character set the document's code page counts; with none
    // named the program's own Windows-1251.
    EXPECT_EQ(Read("{\\rtf1 \\'e0\\'ff}").PlainText(), W("ая"));
    EXPECT_EQ(Read("{\\rtf1\\ansi\\ansicpg1252 \\'80}").PlainText(), W("€"));
    // B0 is the degree sign in both code pages, so this pair cannot tell them apart. The next one
    // can: E0 is a Latin letter in the Western font and a Cyrillic one in the Russian font.
    EXPECT_EQ(Read("{\\rtf1{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}}\\f0\\'b0\\f1\\'b0}").PlainText(), W("°°"));
    EXPECT_EQ(Read("{\\rtf1{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}}\\f0\\'e0\\f1\\'e0}").PlainText(),
              W("àа"));
    // A code page the reader does not know: letters of it are not guessed.
    EXPECT_EQ(Read("{\\rtf1{\\fonttbl{\\f0\\fcharset238 A;}}\\f0 a\\'e0}").PlainText(), W("a\uFFFD"));
}

// Without braces around the entries, the semicolon alone ends one and \f starts the next. The
// blank before the second semicolon is not part of the name, and a font without \fcharset gets the
// default character set.
TEST(RtfReader, FontTableWithoutEntryGroups)
{
    Document document = Read("{\\rtf1{\\fonttbl\\f0\\fnil Alpha;\\f1\\fnil\\fcharset204 Beta Gamma ;}\\f1 x\\f0 y\\f7 z}");
    ASSERT_EQ(document.lines.size(), 1u);
    const std::vector<protocol::Run>& runs = document.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].format.face, "Beta Gamma");
    EXPECT_EQ(runs[0].format.charset, kRussianCharset);
    EXPECT_EQ(runs[1].format.face, "Alpha");
    EXPECT_EQ(runs[1].format.charset, kDefaultCharset);
    EXPECT_EQ(runs[2].format.face, DefaultCharFormat().face); // \f7 is not in the table
}

// \par ends a line and does not open one, so a final \par adds nothing, while two in a row leave
// one empty line.
TEST(RtfReader, TextAfterTheLastParagraphMarkIsALine)
{
    EXPECT_EQ(LineTexts(Read("{\\rtf1 a\\par b}")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(LineTexts(Read("{\\rtf1 a\\par\\par}")), (std::vector<std::string>{"a", ""}));
    // A backslash before a raw line break means \par, and the CR LF pair counts once.
    EXPECT_EQ(LineTexts(Read("{\\rtf1 a\\\r\nb}")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(LineTexts(Read("{\\rtf1 a\\'0d\\'0ab\\u13?c\\'0a\\'0a}")), (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_TRUE(Read("{\\rtf1}").lines.empty());
}

// The signature must stand at the very first byte, so a leading blank or a byte order mark is
// refused. The control word must be exactly rtf, with or without a number, which rules out \rtfx.
TEST(RtfReader, OnlyBytesOpeningWithRtfAreRtf)
{
    for (std::string_view bytes : {"", "{", "{\\rt", "{\\rtfx}", " {\\rtf1 a}", "\xef\xbb\xbf{\\rtf1 a}", "plain text"})
        EXPECT_FALSE(ReadRtf(bytes)) << bytes;
    // Once the signature is there, an unclosed group is no reason to refuse.
    EXPECT_TRUE(ReadRtf("{\\rtf"));
    EXPECT_TRUE(ReadRtf("{\\rtf1"));
}

} // namespace
} // namespace protocol::test
