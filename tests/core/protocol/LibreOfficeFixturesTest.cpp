// RTF written by LibreOffice Writer (bench/protocol/libreoffice_check.sh
// --fixtures wrote these files): what the program reads from them.
#include "ProtocolTestSupport.h"

#include "core/text/FileIO.h"
#include "core/protocol/ProtocolFile.h"

#include <gtest/gtest.h>

namespace protocol::test {
namespace {

// The build must define the macro with the fixtures' directory. The bytes go through the same
// reader that opens protocol files, so its choice between RTF and plain text is part of the test.
Document Fixture(const char* name)
{
    return ReadProtocolFile(ReadFileBytes(std::filesystem::path(QUILLAR_PROTOCOL_FIXTURES) / name));
}

// A Writer document with headings, fonts, colours, a table and a picture.
TEST(LibreOfficeFixtures, WriterDocumentGivesItsTextAndFormats)
{
    const Document document = Fixture("libreoffice_document.rtf");
    EXPECT_EQ(LineTexts(document), (std::vector<std::string>{
                                       W("Протокол вычислений"),
                                       W("2+2 = 4; курсив и красный текст"),
                                       "Sqrt(2) = 1.414214",
                                       W("Ячейка 1\tЯчейка 2"), // table rows, cells apart by tabs
                                       "x = 1\ty = 2",
                                       W("Рисунок:  после рисунка"), // the picture is no text
                                       W("Жирный курсив и обычный. Ёё №5"),
                                       W("Конец"),
                                   }));
    // Stops the test here if lines are missing, because the checks below index them directly.
    ASSERT_EQ(document.lines.size(), 8u);

    const CharFormat& title = document.lines[0].runs.at(0).format;
    EXPECT_EQ(title.face, "Liberation Serif");
    // Sizes are in half points, as in RTF: 28 is 14 pt.
    EXPECT_EQ(title.halfPoints, 28);
    EXPECT_TRUE(title.bold);

    const std::vector<protocol::Run>& second = document.lines[1].runs;
    // The formatted words split the line into seven runs: "2+2 = ", "4", "; ", "курсив", " и ",
    // "красный" and " текст". The odd indexes are therefore the ones with a format of their own.
    ASSERT_EQ(second.size(), 7u);
    EXPECT_EQ(second[1].text, "4");
    EXPECT_TRUE(second[1].format.bold);
    EXPECT_EQ(second[3].text, W("курсив"));
    EXPECT_TRUE(second[3].format.italic);
    EXPECT_EQ(second[5].text, W("красный"));
    // The extra brackets keep the commas inside Rgb{...} from being read as separate macro
    // arguments.
    EXPECT_TRUE((second[5].format.color == Rgb{255, 0, 0}));
    EXPECT_EQ(second[5].format.face, "Liberation Sans");
    EXPECT_EQ(second[5].format.halfPoints, 24);

    const CharFormat& code = document.lines[2].runs.at(0).format;
    EXPECT_EQ(code.face, "DejaVu Sans Mono");
    EXPECT_EQ(code.halfPoints, 20);
    EXPECT_TRUE((code.color == Rgb{0, 0, 255}));

    const CharFormat& boldItalic = document.lines[6].runs.at(0).format;
    EXPECT_TRUE(boldItalic.bold && boldItalic.italic);
}

// The program's own file, opened and saved again by Writer.
TEST(LibreOfficeFixtures, ProtocolSavedAgainByWriterKeepsItsFormats)
{
    const Document document = Fixture("libreoffice_resaved.rtf");
    // The empty third line must survive as a line of its own. The characters π, ≈ and Ω do not
    // exist in Windows-1251, so this line also shows that the document's text is not limited to
    // that code page.
    EXPECT_EQ(LineTexts(document), (std::vector<std::string>{
                                       "2+2 = 4",
                                       W("Сумма чисел в списке памяти = 6"),
                                       "",
                                       W("Красный зелёный курсив"),
                                       W("π ≈ 3,14 Ω"),
                                   }));
    ASSERT_EQ(document.lines.size(), 5u);
    // The first line is compared with the program's own default field by field: face, size and
    // colour must come back from Writer unchanged, while bold is checked as a format set on that
    // line.
    const CharFormat own = DefaultCharFormat();
    const CharFormat& first = document.lines[0].runs.at(0).format;
    EXPECT_EQ(first.face, own.face);
    EXPECT_EQ(first.halfPoints, own.halfPoints);
    EXPECT_TRUE(first.bold);
    EXPECT_TRUE(first.color == own.color);

    const std::vector<protocol::Run>& fourth = document.lines[3].runs;
    // Two runs only: the second starts where red upright Sans changes to green italic Serif.
    ASSERT_EQ(fourth.size(), 2u);
    EXPECT_TRUE((fourth[0].format.color == Rgb{255, 0, 0}));
    EXPECT_EQ(fourth[0].format.face, "Liberation Sans");
    EXPECT_EQ(fourth[0].format.halfPoints, 24);
    EXPECT_FALSE(fourth[0].format.bold);
    EXPECT_TRUE(fourth[1].format.italic);
    EXPECT_TRUE((fourth[1].format.color == Rgb{0, 128, 0}));
    EXPECT_EQ(fourth[1].format.face, "Liberation Serif");
}

} // namespace
} // namespace protocol::test
