#include "ProtocolTestSupport.h"

#include "core/protocol/ProtocolFile.h"
#include "core/protocol/RtfReader.h"
#include "core/protocol/RtfWriter.h"

#include <gtest/gtest.h>

namespace protocol::test {
namespace {

TEST(PlainText, EachLineEndingEndsALine)
{
    struct Case {
        std::string_view bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open another, so "b\r\n" leaves no empty line behind.
    // \r\n counts as one end: in "a\r\r\nb" the first \r stands alone, which gives one empty line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"  \r\n\t", {"  ", "\t"}},
    };
    for (const Case& c : cases) {
        Document document = ReadPlainText(c.bytes);
        EXPECT_EQ(LineTexts(document), c.lines) << c.bytes;
        for (const Line& line : document.lines)
            for (const protocol::Run& run : line.runs)
                EXPECT_EQ(run.format, DefaultCharFormat());
    }
}

// Text files of today are UTF-8 (LibreOffice's text export starts with the
// byte-order mark; most editors write none). A file that starts with the
// mark, or is valid UTF-8 holding a multi-byte sequence, is read as UTF-8;
// anything else as Windows-1251, whose Russian text is practically never
// valid UTF-8.
TEST(PlainText, Utf8FilesAreReadAsUtf8AndEverythingElseAsWindows1251)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"UTF-8 with the mark", bom + "2+2 = 4\r\nОшибка\r\n", {"2+2 = 4", W("Ошибка")}},
        {"UTF-8 without the mark", "Ошибка\nСумма = 6", {W("Ошибка"), W("Сумма = 6")}},
        {"characters Windows-1251 lacks", "π≈3,14 ∑ 😀", {W("π≈3,14 ∑ 😀")}},
        {"the mark before ASCII only", bom + "1+1 = 2", {"1+1 = 2"}},
        {"the mark alone", bom, {}},
        {"the mark keeps damaged UTF-8 UTF-8", bom + "a\xD0"
                                                     "b",
         {W("a\uFFFDb")}},
        {"ASCII only", "1+1 = 2\r\n", {"1+1 = 2"}},
        {"Windows-1251", Cp1251("Ошибка\r\nСумма чисел в списке памяти = 6"), {W("Ошибка"), W("Сумма чисел в списке памяти = 6")}},
        // Two Windows-1251 letters can happen to make a UTF-8 sequence; the
        // rest of a line of Russian text does not.
        {"Windows-1251 that begins like UTF-8", Cp1251("РЁ и ещё текст"), {W("РЁ и ещё текст")}},
        {"UTF-8 with one stray byte", "Ошибка \xFF", {W("РћС€РёР±РєР° я")}},
        {"a mark not at the start is a character of the text", "a" + bom, {"a" + bom}},
    };
    for (const Case& c : cases) {
        const Document document = ReadProtocolFile(c.bytes);
        EXPECT_EQ(LineTexts(document), c.lines) << c.name;
        for (const Line& line : document.lines)
            for (const protocol::Run& run : line.runs)
                EXPECT_EQ(run.format, DefaultCharFormat()) << c.name;
    }
    // What Windows-1251 cannot hold goes on to the protocol's file as it is.
    const Document wide = ReadProtocolFile(bom + "π≈3,14 ∑ 😀\r\nОшибка");
    EXPECT_TRUE(ReadRtf(WriteRtf(wide)) == wide);
}

TEST(ProtocolFile, ReadsRtfAsRtfAndAnythingElseAsText)
{
    CharFormat arial = Format("Arial", 24, Rgb{255, 0, 0});
    Document formatted = PlainDocument({W("2+2 = 4"), "{x}"}, arial);
    // A round trip: the braces in "{x}" have a meaning in RTF, so they must be escaped and read
    // back.
    EXPECT_TRUE(ReadProtocolFile(WriteRtf(formatted)) == formatted);

    std::string text = Cp1251("2+2 = 4\r\nСумма чисел в списке памяти = 6\r\n");
    EXPECT_TRUE(ReadProtocolFile(text) ==
                PlainDocument({W("2+2 = 4"), W("Сумма чисел в списке памяти = 6")}, DefaultCharFormat()));

    // Looks like RTF but is not: read as the text it is.
    std::string notRtf = "{\\rtfx a}\r\n{\\b b}";
    EXPECT_EQ(LineTexts(ReadProtocolFile(notRtf)), (std::vector<std::string>{"{\\rtfx a}", "{\\b b}"}));
}

} // namespace
} // namespace protocol::test
