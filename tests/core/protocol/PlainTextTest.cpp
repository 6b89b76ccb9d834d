/*
 * Tests how file bytes become a document: plain text is cut into lines in the default format, and
 * ReadProtocolFile decides between the RTF reader and that plain-text path.
 */
#include "ProtocolTestSupport.h"

#include "core/protocol/ProtocolFile.h"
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
