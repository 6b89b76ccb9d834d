/*
 * Checks WriteRtf in two ways: by looking for exact pieces of its output, and by reading that
 * output back with ReadRtf and comparing documents. The piecewise tests fix the header, the tables
 * and the escaping, which a round trip alone would not show. The round trip runs over a list of
 * documents chosen to strain escaping, character sets and format changes. Line breaks inside a run
 * are tested apart, because such a document does not come back equal: it comes back with more
 * lines.
 */
#include "ProtocolTestSupport.h"

#include "core/protocol/RtfReader.h"
#include "core/protocol/RtfWriter.h"

#include <gtest/gtest.h>

namespace protocol::test {
namespace {

// Counts without overlap, going on after the end of each hit. The part must not be empty, or the
// search would stay at one place and the loop would not end.
int CountOf(std::string_view text, std::string_view part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Fonts and colours are numbered in the order in which the text first uses them: the default
// format takes \f0 and \cf1, Arial and red take \f1 and \cf2. Colours begin at 1 because entry 0
// of the table is left empty.
TEST(RtfWriter, WritesHeaderTablesAndEscapedText)
{
    CharFormat arial = Format("Arial", 24, Rgb{255, 0, 0});
    Document document;
    document.lines.emplace_back().Append(W("Привет {мир} C:\\temp\tконец"), DefaultCharFormat());
    document.lines.emplace_back();
    document.lines.emplace_back().Append("x", arial);

    std::string rtf = WriteRtf(document);

    // With a start position of 0, rfind can match only at the beginning, so this asks whether the
    // output starts with the header.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset204 System;}{\\f1\\fnil\\fcharset204 Arial;}}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\colortbl ;\\red0\\green0\\blue128;\\red255\\green0\\blue0;}"), std::string::npos) << rtf;
    // Braces and backslashes get a backslash in front, Cyrillic letters become \' and two hex
    // digits, and a tab becomes \tab with a blank that ends the control word.
    EXPECT_NE(rtf.find("\\plain\\f0\\fs20\\b\\cf1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\{\\'ec\\'e8\\'f0\\} C:\\\\temp\\tab \\'ea"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\\plain\\f1\\fs24\\cf2 x\\par"), std::string::npos) << rtf;
    // One \par for each line, the empty second one included.
    EXPECT_EQ(CountOf(rtf, "\\par\r\n"), 3);
    // Read as unsigned char, since with a signed char bytes from 80 up would be negative and pass
    // the comparison.
    for (unsigned char c : rtf)
        EXPECT_LT(c, 0x80) << "the file is 7-bit";
    // Text braces are written with a backslash, so taking those away leaves the structural ones,
    // which must balance.
    EXPECT_EQ(CountOf(rtf, "{") - CountOf(rtf, "\\{"), CountOf(rtf, "}") - CountOf(rtf, "\\}"));
}

TEST(RtfWriter, GivesTheCharacterItselfForFontsOfOtherCharacterSets)
{
    Document document;
    document.lines.emplace_back().Append(W("Дa"), Format("Courier New", 20, Rgb{}, kAnsiCharset));
    std::string rtf = WriteRtf(document);
    EXPECT_NE(rtf.find("\\fcharset0 Courier New;"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\u1044\\'c4a"), std::string::npos) << rtf;
}

struct RoundTripCase {
    const char* name;
    Document document;
};

// Builds documents that must come back exactly equal. None has a CR or LF inside a run, because
// those turn into new lines on the way.
std::vector<RoundTripCase> RoundTripCases()
{
    CharFormat def = DefaultCharFormat();
    CharFormat arial = Format("Arial", 24, Rgb{255, 0, 0});
    CharFormat times = Italic(Format("Times New Roman", 28, Rgb{0, 128, 0}));
    CharFormat underlined = Format("Arial", 24, Rgb{0, 0, 0});
    underlined.underline = true;
    underlined.strikeOut = true;
    // A semicolon ends an entry in the font table, so a face that contains one comes back whole
    // only if the writer escapes it.
    CharFormat cyrillicFace = Format(W("Курьер;Новый"), 18, Rgb{1, 2, 3});
    CharFormat western = Bold(Format("Courier New", 20, Rgb{10, 20, 30}, kAnsiCharset));

    std::vector<RoundTripCase> cases;
    cases.push_back({"empty", Document{}});
    // Has to stay distinct from the empty document above: one line without text against no lines
    // at all.
    cases.push_back({"one empty line", PlainDocument({""}, def)});
    cases.push_back({"cyrillic", PlainDocument({W("2+2 = 4"), W("Сумма чисел в списке памяти = 6"), W("ЁёЪъЯя№")}, def)});
    cases.push_back({"braces and backslashes", PlainDocument({"{\\}", "\\par{\\b x}", "}{"}, def)});
    cases.push_back({"empty lines and blanks", PlainDocument({"", "   ", "", " a ", "\t", ""}, def)});
    // Text right after a control word is the danger here. Without a separating blank, "123" after
    // \cf1 would read as \cf1123, and the blank of " 4" would be taken for the separator and lost.
    cases.push_back({"digits and blanks after a format change", PlainDocument({"123", " 4", "5 "}, arial)});
    // The zero byte is built by count, because a string made from a literal would stop at it.
    cases.push_back({"control characters and the replacement character",
                     PlainDocument({std::string("\x01\x1f\x7f", 3), W("\uFFFD"), std::string(1, '\0')}, def)});
    // Characters Windows-1251 lacks: Greek, mathematical signs, Latin with
    // accents, a character beyond the basic plane.
    cases.push_back({"characters outside the code page",
                     PlainDocument({W("π ≈ 3,14; α+β ≤ γ"), W("café Ø"), W("\U0001F600 end")}, def)});
    cases.push_back({"characters outside the code page in a Western font",
                     PlainDocument({W("π ≈ café Да \U0001F600")}, western)});
    cases.push_back({"a face outside the code page",
                     PlainDocument({"x"}, Format(W("Schrift ß Ω"), 24, Rgb{}))});
    // A Cyrillic name of a font whose character set is another: the reader
    // takes the name's bytes in that set.
    for (int charset : {kAnsiCharset, kDefaultCharset, 2, 238})
        cases.push_back({"a Cyrillic face in a font of another character set",
                         PlainDocument({W("да")}, Format(W("Курьер Ё"), 24, Rgb{}, charset))});

    // Switches font, size, colour and style within a line, so anything carried over from one run
    // to the next shows up. The empty line between the two tests that the format is set correctly
    // again after it.
    Document mixed;
    Line& first = mixed.lines.emplace_back();
    first.Append(W("Протокол: "), def);
    first.Append("red ", arial);
    first.Append(W("курсив"), times);
    first.Append("u+s", underlined);
    mixed.lines.emplace_back();
    Line& third = mixed.lines.emplace_back();
    third.Append(W("шрифт"), cyrillicFace);
    third.Append(W("Запад ДА"), western);
    third.Append("end", def);
    cases.push_back({"several fonts, colours and styles", mixed});

    // CR and LF are left out because they would split the line, and zero has its own case above.
    // The bytes are turned into UTF-8, the form in which a document holds its text.
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n')
            everyByte += static_cast<char>(c);
    everyByte = cp1251::ToUtf8(everyByte);
    cases.push_back({"every byte in a Cyrillic font", PlainDocument({everyByte}, def)});
    // The same characters in a font of another character set, where the Cyrillic ones can no
    // longer be given as plain bytes.
    cases.push_back({"every byte in a Western font", PlainDocument({everyByte}, western)});
    return cases;
}

TEST(RtfRoundTrip, ReadingWhatWasWrittenGivesTheSameDocument)
{
    for (const RoundTripCase& c : RoundTripCases()) {
        std::string rtf = WriteRtf(c.document);
        std::optional<Document> read = ReadRtf(rtf);
        // Guards the dereferences below. A failure here ends the test, so the cases after it do
        // not run.
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->lines.size(), c.document.lines.size()) << c.name << "\n"
                                                               << rtf;
        EXPECT_TRUE(*read == c.document) << c.name << "\n"
                                         << rtf;
    }
}

// CR alone, LF alone and CR LF each count as one break, so the two lines written come back as
// five.
TEST(RtfRoundTrip, LineBreakInsideARunStartsANewLine)
{
    CharFormat def = DefaultCharFormat();
    Document document = PlainDocument({W("(Нет разброса)\rE = 0"), "a\r\nb\nc"}, def);
    std::optional<Document> read = ReadRtf(WriteRtf(document));
    ASSERT_TRUE(read);
    EXPECT_EQ(LineTexts(*read), (std::vector<std::string>{W("(Нет разброса)"), "E = 0", "a", "b", "c"}));
}

// The lines all differ, so one that was lost, doubled or moved would show in the comparison.
TEST(RtfRoundTrip, LargeProtocolKeepsEveryLine)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 100000; ++i)
        lines.push_back(std::to_string(i) + W(" + 1 = ") + std::to_string(i + 1));
    Document document = PlainDocument(lines, DefaultCharFormat());
    std::optional<Document> read = ReadRtf(WriteRtf(document));
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == document);
}

} // namespace
} // namespace protocol::test
