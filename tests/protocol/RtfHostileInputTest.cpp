/*
 * Feeds the RTF reader input that is cut short, deeply nested, unbalanced, out of range or damaged
 * at random, and checks that it still returns a document whose size is bounded by the input. Two
 * tests damage the output of WriteRtf for a sample document; the others spell out their input. The
 * last one measures the peak memory of reading and writing, and requires that what was written
 * reads back equal.
 */
#include "ProtocolTestSupport.h"

#include "protocol/ProtocolFile.h"
#include "protocol/RtfReader.h"
#include "protocol/RtfWriter.h"
#include "tests/AllocationMeter.h"

#include <gtest/gtest.h>

#include <random>

namespace protocol::test {
namespace {

// Characters, not bytes: the text is UTF-8.
std::size_t TextSize(const Document& document)
{
    std::size_t size = 0;
    // A UTF-8 continuation byte has the bits 10xxxxxx, so counting the other bytes counts
    // characters: "Д" has two bytes and adds 1. Line ends are not counted here; the number of
    // lines has its own bound.
    for (const Line& line : document.lines)
        for (char c : line.Text())
            size += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return size;
}

// Every character read comes from at least one byte, and so does every line.
void ExpectBoundedBy(const Document& document, std::string_view bytes)
{
    // A reader that repeated text or made up lines from a large number in the input would exceed
    // one of these bounds.
    EXPECT_LE(TextSize(document), bytes.size());
    EXPECT_LE(document.lines.size(), bytes.size());
}

// Holds what makes the writer work: braces, a backslash and a tab that need escapes, Cyrillic
// text, changes of font and colour, an empty line in the middle and a run in another character
// set.
Document SampleDocument()
{
    CharFormat arial = Format("Arial", 24, Rgb{255, 0, 0});
    Document document;
    Line& first = document.lines.emplace_back();
    first.Append(W("Сумма = 6 {x} \\ \t"), DefaultCharFormat());
    first.Append(W("красный"), arial);
    document.lines.emplace_back();
    document.lines.emplace_back().Append(W("Дa"), Format("Courier New", 20, Rgb{}, kAnsiCharset));
    return document;
}

TEST(RtfHostileInput, EveryTruncationReadsAPrefixOfTheText)
{
    std::string rtf = WriteRtf(SampleDocument());
    std::string full = SampleDocument().PlainText();
    // The first five characters are "{\rtf", the shortest cut tried. The last pass takes the whole
    // text, so the undamaged file is checked too.
    for (std::size_t length = 5; length <= rtf.size(); ++length) {
        std::string_view cut(rtf.data(), length);
        std::optional<Document> document = ReadRtf(cut);
        ASSERT_TRUE(document) << length;
        // A cut escape or number may change the last character read.
        std::string text = document->PlainText();
        // Removes one whole character: first its continuation bytes, then the byte before them.
        // For a text ending in "у", bytes D1 83, the loop drops 83 and the second step drops D1.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty())
            text.pop_back();
        // What remains must be a prefix of the full text. A cut inside the header leaves an empty
        // text, which passes.
        EXPECT_EQ(full.substr(0, text.size()), text) << length;
    }
}

TEST(RtfHostileInput, DeepNestingIsReadWithoutRecursion)
{
    const std::size_t depth = 100000;
    // The bold switch stands in the innermost of 100000 groups. A reader that called itself for
    // each group would need as many stack frames.
    std::string nested = "{\\rtf1 a" + std::string(depth, '{') + "\\b x" + std::string(depth, '}') + "y}";
    Document document = ReadRtf(nested).value();
    ASSERT_EQ(document.lines.size(), 1u);
    EXPECT_EQ(document.lines[0].Text(), "axy");
    // The runs are "a", "x" and "y": the second has the inner format, the last has the format
    // restored by the closing braces.
    EXPECT_TRUE(document.lines[0].runs[1].format.bold);
    EXPECT_FALSE(document.lines[0].runs.back().format.bold) << "the outer group's format comes back";

    // Groups still open at the end of the input do not cost the text read so far.
    std::string unclosed = "{\\rtf1 a" + std::string(depth, '{') + "b";
    EXPECT_EQ(ReadRtf(unclosed).value().PlainText(), "ab");
}

TEST(RtfHostileInput, UnbalancedBracesEndTheDocument)
{
    // The first closing brace ends the outer group and the document with it, so neither the
    // further braces nor the text " b {c}" adds anything.
    EXPECT_EQ(ReadRtf("{\\rtf1 a}}}} b {c}").value().PlainText(), "a");
    EXPECT_EQ(ReadRtf("{\\rtf1 a" + std::string(100000, '}')).value().PlainText(), "a");
}

TEST(RtfHostileInput, OutOfRangeNumbersAndBrokenEscapes)
{
    const std::string_view inputs[] = {
        "{\\rtf1 \\u99999999999999999999 ?a}",
        "{\\rtf1 \\fs-5 \\fs99999999999 \\cf-1 \\cf2147483647 \\f-2147483648 a}",
        "{\\rtf1{\\uc99999999999 \\u65 bcdef}a}",
        "{\\rtf1 a\\bin99999999999 bc}",
        "{\\rtf1 \\bin-5 a}",
        "{\\rtf1 a\\'",
        "{\\rtf1 a\\'4",
        "{\\rtf1 a\\'zz}",
        "{\\rtf1 a\\",
        "{\\rtf1 {\\colortbl\\red999\\green-4;;;;;}{\\fonttbl{\\f99999999999\\fcharset-7 X}}\\f99999999999\\cf3 a}",
        "{\\rtf1 \\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa12345678901234567890 a}",
        "{\\rtf1 {\\*}{\\*\\}{\\fonttbl;;;\\f}\\* a}",
    };
    for (std::string_view input : inputs) {
        std::optional<Document> document = ReadRtf(input);
        // Broken content after the header is no reason to refuse the file: a document must come
        // back.
        ASSERT_TRUE(document) << input;
        ExpectBoundedBy(*document, input);
        EXPECT_NE(document->PlainText().find('a'), std::string::npos) << input;
    }
}

TEST(RtfHostileInput, RandomDamageNeverBreaksTheReader)
{
    std::string rtf = WriteRtf(SampleDocument());
    const std::string alphabet = "{}\\';*ufbcpar0123456789- \r\n\xcf\x00";
    // A fixed seed gives the same 3000 damaged files on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = rtf;
        int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            // Starting at 5 leaves "{\rtf" untouched, so the damage falls on the content. The
            // eight edits of a round remove at most 32 characters, few enough that the remainder
            // cannot reach zero.
            std::size_t at = 5 + random() % (damaged.size() - 5);
            char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0:
                damaged[at] = c;
                break;
            case 1:
                damaged.insert(at, 1, c);
                break;
            default:
                // erase stops at the end of the string when fewer characters are left than it was
                // asked to remove.
                damaged.erase(at, 1 + random() % 4);
                break;
            }
        }
        // Goes through the file reader, which returns a plain Document, so there is no refusal to
        // check: the call has to return, and its result has to stay within the bounds.
        Document document = ReadProtocolFile(damaged);
        ExpectBoundedBy(document, damaged);
    }
}

// Reserves the final length first, so the string is not moved again and again while it grows.
std::string Repeat(std::string_view piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(RtfHostileInput, MemoryStaysLinearInTheSize)
{
    if (!allocation_meter::Available())
        GTEST_SKIP() << "the C library here cannot tell the size of a block, so memory is not measured";
    const std::string name(100000, 'N');
    // Equal to the other name in length and in its first 99999 characters, so that only a full
    // comparison tells the two apart.
    const std::string otherName = std::string(99999, 'N') + "O";
    struct Case {
        const char* what;
        std::string rtf;
    };
    const Case cases[] = {
        {"one long face name in many runs",
         "{\\rtf1{\\fonttbl{\\f0 " + name + ";}}\\f0 " + Repeat("\\b a\\b0 a", 1000) + "}"},
        {"one long face name given by many entries of the font table",
         "{\\rtf1{\\fonttbl{\\f0 " + name + ";}{\\f1 " + name + ";}}" + Repeat("\\f0 a\\f1 a", 1000) + "}"},
        {"two long face names that differ at their end",
         "{\\rtf1{\\fonttbl{\\f0 " + name + ";}{\\f1 " + otherName + ";}}" + Repeat("\\f0 a\\f1 a", 1000) + "}"},
        {"short runs", "{\\rtf1 " + Repeat("\\b a\\b0 a", 20000) + "}"},
        {"short lines", "{\\rtf1 " + Repeat("\\\na", 50000) + "}"},
    };
    // What a run or a line costs, over the few bytes that make one.
    constexpr std::size_t kBytesPerInputByte = 64;
    // For the first row the input is about 109000 bytes and the limit about 7 million. A copy of
    // the name in each of its 2000 runs would take 200 million.
    for (const Case& c : cases) {
        std::optional<Document> document;
        const std::size_t read = allocation_meter::PeakGrowth([&] { document = ReadRtf(c.rtf); });
        ASSERT_TRUE(document) << c.what;
        EXPECT_LE(read, kBytesPerInputByte * c.rtf.size()) << c.what;
        std::string written;
        const std::size_t write = allocation_meter::PeakGrowth([&] { written = WriteRtf(*document); });
        EXPECT_LE(write, kBytesPerInputByte * c.rtf.size()) << c.what;
        // Guards against saving memory by losing content: the document must survive writing and
        // reading unchanged.
        EXPECT_EQ(ReadRtf(written), document) << c.what;
    }
}

} // namespace
} // namespace protocol::test
