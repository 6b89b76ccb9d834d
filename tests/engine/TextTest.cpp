#include "EngineTestSupport.h"

#include "engine/DecimalText.h"
#include "engine/Separators.h"
#include "engine/UnString.h"

#include <cmath>
#include <cstdlib>
#include <random>
#include <utility>

namespace {

TEST(Text, StripSpacesAndReplaceChar)
{
    EXPECT_EQ(StripSpaces(" 1 0\xA0" "0 "), "100");
    EXPECT_EQ(StripSpaces("\t1"), "\t1");
    EXPECT_EQ(ReplaceChar("1,5,6", ',', '.'), "1.5.6");
    EXPECT_EQ(ReplaceChar("", ',', '.'), "");
}

TEST(Text, CodecRoundTripsEveryAssignedCode)
{
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98)
            continue;
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(cp1251::FromUtf8(cp1251::ToUtf8(one)), one) << b;
    }
    EXPECT_EQ(cp1251::FromUtf8("Квиллар"), "\xCA\xE2\xE8\xEB\xEB\xE0\xF0");
    EXPECT_EQ(cp1251::ToUtf8("\xB9"), "№");
    // What Windows-1251 cannot hold, and broken UTF-8, become the one
    // unassigned byte.
    EXPECT_EQ(cp1251::FromUtf8("a\xE2\x88\x9A" "b"), "a\x98" "b");
    EXPECT_EQ(cp1251::FromUtf8("\xFF\xC3"), "\x98\x98");
    EXPECT_EQ(cp1251::FromUtf8("\xF0\x9F\x98\x80"), "\x98");
    // Overlong forms, surrogates and code points beyond U+10FFFF are broken
    // UTF-8 too: no character, however it is spelt, slips through.
    const struct {
        std::string utf8;
        std::string expected;
    } kMalformed[] = {
        {"\xC0\xAF", "\x98\x98"},                                 // overlong "/"
        {std::string("1\xE0\x80\x80" "2", 5), "1\x98\x98\x98" "2"}, // overlong NUL
        {"\xE0\x80\x8A", "\x98\x98\x98"},                           // overlong line feed
        {"\xE0\x90\xB7", "\x98\x98\x98"},                           // overlong Cyrillic letter
        {"\xF0\x80\x80\xB1", "\x98\x98\x98\x98"},                   // overlong digit
        {"\xED\xA0\x80", "\x98\x98\x98"},                           // a surrogate
        {"\xF4\x90\x80\x80", "\x98\x98\x98\x98"},                   // beyond U+10FFFF
        {"\xF5\x80\x80\x80", "\x98\x98\x98\x98"},
        {"\xE0\xA0\x80", "\x98"},                                   // U+0800, shortest form
        {"\xF4\x8F\xBF\xBF", "\x98"},                               // U+10FFFF
        {"\xED\x9F\xBF", "\x98"},                                   // U+D7FF
        {"\xD0\x81", "\xA8"},                                       // Ё
    };
    for (const auto& c : kMalformed)
        EXPECT_EQ(cp1251::FromUtf8(c.utf8), c.expected) << c.utf8;
}

TEST(Text, SeparatorsFromUtf8)
{
    EXPECT_EQ(SeparatorFromUtf8(",", '.'), ',');
    EXPECT_EQ(SeparatorFromUtf8("", '.'), '.');
    EXPECT_EQ(SeparatorFromUtf8("\xC2\xA0", ','), '\xA0');
    EXPECT_EQ(SeparatorFromUtf8("\xE2\x80\xAF", ','), '\xA0'); // narrow no-break space
    EXPECT_EQ(SeparatorFromUtf8("\xE2\x88\x9A", ','), ',');
}

// The fast conversion path must agree with the C library's correctly rounded
// conversion on every text it takes.
TEST(Text, DecimalConversionIsCorrectlyRounded)
{
    std::mt19937_64 random(12345);
    for (int i = 0; i < 200000; ++i) {
        int digits = 1 + static_cast<int>(random() % 22);
        std::string text;
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        std::size_t point = random() % (text.size() + 1);
        text.insert(point, 1, '.');
        if (random() % 3 == 0) {
            text += 'E';
            text += std::to_string(static_cast<int>(random() % 80) - 40);
        }
        if (random() % 2)
            text.insert(0, 1, '-');
        Extended fast = 0;
        ASSERT_TRUE(ConvertDecimal(text, fast)) << text;
        Extended reference = std::strtold(text.c_str(), nullptr);
        ASSERT_EQ(fast, reference) << text;
    }
}

// What the C library makes of a text: the status and value ParseDecimal must
// give for it.
std::pair<DecimalStatus, Extended> Reference(const std::string& text)
{
    const Extended value = std::strtold(text.c_str(), nullptr);
    if (std::isinf(value))
        return {DecimalStatus::Overflow, 0};
    return {DecimalStatus::Converted, value};
}

std::pair<DecimalStatus, Extended> Parsed(const std::string& text)
{
    Extended value = 0;
    const DecimalStatus status = ParseDecimal(text, value);
    return {status, status == DecimalStatus::Converted ? value : 0};
}

// Literals of a hundred thousand and a million characters convert to the
// value of a short text that means the same number, whatever the length of
// their mantissa or of their exponent.
TEST(Text, DecimalConversionIsExactForAnyLength)
{
    const auto zeros = [](std::size_t n) { return std::string(n, '0'); };
    // 1 + 2^-64, halfway between 1 and the next Extended: it rounds to even
    // (to 1), and anything above it, however far out, rounds up.
    const std::string half = "1.0000000000000000000542101086242752217003726400434970855712890625";
    const struct {
        std::string text;
        std::string same;
    } cases[] = {
        {"0." + zeros(99972) + "1E100010", "1E37"},
        {"0." + zeros(99999) + "1E150000", "1E50000"},
        {"0." + zeros(999999) + "1E1000000", "1"},
        {"-0." + zeros(999999) + "25E1000000", "-2.5"},
        {"1" + zeros(999999) + "E-999999", "1"},
        {"7" + zeros(99999) + "E-95000", "7E4999"},
        {"1" + zeros(999999) + "E-1004949", "1E-4950"},
        {"1" + zeros(999999) + "E-1004951", "1E-4952"},
        {"0." + zeros(999999) + "1E995000", "1E-5000"},
        {"0." + zeros(100000) + "118973149535723176502E104933", "1.18973149535723176502E4932"},
        {"0." + zeros(100000) + "118973149535723176509E104933", "1.18973149535723176509E4932"},
        {half + zeros(1000000), half},
        {half + zeros(1000000) + "1", half + "1"},
        {"-" + half + zeros(99999) + "3E0", "-" + half + "3"},
        {"1E" + zeros(999990) + "5", "1E5"},
        {"1E-" + std::string(100000, '9'), "0"},
        {"1E+" + std::string(1000000, '9'), "1E99999"},
        {"." + zeros(1000000) + "E" + std::string(1000, '9'), "0"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.text.substr(0, 12) + "..." + c.text.substr(c.text.size() - 12);
        const auto expected = Reference(c.same);
        const auto got = Parsed(c.text);
        EXPECT_EQ(got.first, expected.first) << shown;
        EXPECT_EQ(got.second, expected.second) << shown << " is not " << c.same;
        EXPECT_EQ(std::signbit(got.second), std::signbit(expected.second)) << shown;
    }
}

// Texts the C library converts directly, of every length around the digits
// the conversion keeps and of exponents over the whole range and beyond.
TEST(Text, LongDecimalConversionAgreesWithTheCLibrary)
{
    std::mt19937_64 random(2024);
    for (int i = 0; i < 3000; ++i) {
        static const std::size_t kLengths[] = {20, 40, 400, 11990, 12010, 14000};
        std::size_t digits = kLengths[random() % std::size(kLengths)] + random() % 20;
        std::string text;
        // Runs of zeros make the digits near the end decide the rounding.
        for (std::size_t d = 0; d < digits; ++d)
            text += random() % 4 == 0 ? static_cast<char>('0' + random() % 10) : '0';
        text.insert(random() % (text.size() + 1), 1, '.');
        text += 'E';
        text += std::to_string(static_cast<int>(random() % 20000) - 10000);
        if (random() % 2)
            text.insert(0, 1, '-');
        const auto expected = Reference(text);
        const auto got = Parsed(text);
        ASSERT_EQ(got.first, expected.first) << text;
        ASSERT_EQ(got.second, expected.second) << text;
    }
}

TEST(Text, DecimalShapes)
{
    for (const char* good : {"0", "-5", "+5", "5.", ".5", "-.", "-E5", "1E+5", "1e-5", "007"})
        EXPECT_TRUE(IsDecimalText(good)) << good;
    for (const char* bad : {"", "-", "+", "1E", "1.2.3", "1E5.5", "1-", "--1", "1E+", " 1", "1,5", "E"})
        EXPECT_FALSE(IsDecimalText(bad)) << bad;
    Extended v = 7;
    EXPECT_TRUE(ConvertDecimal("-E5", v));
    EXPECT_EQ(v, 0);
    EXPECT_THROW(ConvertDecimal("1E4933", v), EFloatFault);
    EXPECT_TRUE(ConvertDecimal("1E-4950", v));
    EXPECT_GT(v, 0);
}

} // namespace
