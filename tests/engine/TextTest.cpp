#include "EngineTestSupport.h"

#include "engine/DecimalText.h"
#include "engine/Separators.h"
#include "engine/UnString.h"

#include <cstdlib>
#include <random>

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
