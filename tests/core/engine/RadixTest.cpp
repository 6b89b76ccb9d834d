/*
 * Checks the conversion of values to binary, octal and hexadecimal text and the recognition of
 * number texts by IsNumber. The writers put a prefix (b, o or $) before the digits, and the
 * round-trip test feeds their output to both IsNumber and the evaluator, so the three have to
 * agree on the notation.
 */
#include "EngineTestSupport.h"

#include <cmath>

namespace {

struct RadixCase {
    Extended value;
    const char* bin;
    const char* oct;
    const char* hex;
};

// The writers use the magnitude with its fraction cut off, so -5.9 is written as 5 and 0.99 as 0.
// A single digit gets a leading zero: 8 is "$08" in hexadecimal but "o10" in octal. The last row
// is 2^64 - 1, which fills 64 binary digits.
const RadixCase kCases[] = {
    {0, "b00", "o00", "$00"},
    {1, "b01", "o01", "$01"},
    {2, "b10", "o02", "$02"},
    {5, "b101", "o05", "$05"},
    {7, "b111", "o07", "$07"},
    {8, "b1000", "o10", "$08"},
    {15, "b1111", "o17", "$0F"},
    {16, "b10000", "o20", "$10"},
    {255, "b11111111", "o377", "$FF"},
    {-5.9L, "b101", "o05", "$05"},
    {0.99L, "b00", "o00", "$00"},
    {18446744073709551615.0L, "b1111111111111111111111111111111111111111111111111111111111111111",
     "o1777777777777777777777", "$FFFFFFFFFFFFFFFF"},
};

TEST(Radix, WritersDropSignAndFraction)
{
    for (const auto& c : kCases) {
        EXPECT_EQ(ValueToBin(c.value), c.bin) << static_cast<double>(c.value);
        EXPECT_EQ(ValueToOct(c.value), c.oct) << static_cast<double>(c.value);
        EXPECT_EQ(ValueToHex(c.value), c.hex) << static_cast<double>(c.value);
    }
}

TEST(Radix, EveryWrittenTextReadsBack)
{
    // Every value has at most 64 significant bits and is a whole number, so reading back must be
    // exact. The last two are far beyond any 64-bit integer.
    const Extended values[] = {0, 1, 2, 7, 8, 15, 16, 255, 4096, 1e18L, 12345678901234567890.0L, std::ldexp(1.0L, 200),
                               std::ldexp(1.0L, 16383) * 1.5L};
    for (Extended v : values) {
        for (const std::string& text : {ValueToBin(v), ValueToOct(v), ValueToHex(v)}) {
            EXPECT_TRUE(IsNumber(text)) << text.substr(0, 40);
            EXPECT_EQ(ValueOf(text), v) << text.substr(0, 40);
        }
    }
    // The largest value has no length limit but its size.
    EXPECT_EQ(ValueToBin(std::ldexp(1.0L, 16383)).size(), 1u + 16384u);
}

TEST(Radix, HexDigit)
{
    EXPECT_EQ(HexDigit(0), "0");
    EXPECT_EQ(HexDigit(9), "9");
    EXPECT_EQ(HexDigit(10), "A");
    EXPECT_EQ(HexDigit(15), "F");
}

TEST(Radix, IsNumber)
{
    struct Case {
        const char* text;
        bool expected;
    };
    // Blanks and the CP1251 no-break space (0xA0) are ignored. A leading minus changes what is
    // accepted: "-." and "-E5" pass although "." and "E5" do not. The literal with \xA0 is split
    // because a hex escape would otherwise take in the zeros after it.
    const Case cases[] = {
        {"", false},
        {"7", true},
        {"-", false},
        {"-5", true},
        {"1,5", true},
        {"1.5E3", true},
        {"$ff", true},
        {"$G", false},
        {"O17", true},
        {"O18", false},
        {"o7", true},
        {"b101", true},
        {"B101", true},
        {"b2", false},
        {"E5", false},
        {"e", false},
        {"1 000", true},
        {"PI", false},
        {"2+3", false},
        {"(5)", false},
        {"5 kg", false},
        {"1 000,5", true},
        {"5.", true},
        {".5", true},
        {"-.", true},
        {"-E5", true},
        {"1E", false},
        {"1.2.3", false},
        {".", false},
        {"$", false},
        {"b", false},
        {"  7  ", true},
        {"1\xA0"
         "000",
         true},
        {"+1e-5", true},
        {"1e+", false},
        {"--1", false},
        {"1-", false},
        {"$1F", true},
        {"B", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumber(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
