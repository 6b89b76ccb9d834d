/*
 * Compares the conversion of extended values to 18 significant decimal digits with the C library's
 * own output. Decompose splits a value into sign, significand and binary exponent; the last two go
 * to ToDecimalDigits or straight to ToDecimalDigitsExact, and both must give the same digits and
 * exponent as Reference. The inputs are hand-picked boundaries, constructed ties and random bit
 * patterns from fixed seeds, so a failure can be repeated.
 */
#include "core/format/DecimalDigits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Assembles the 80-bit format byte by byte: 8 bytes of significand with an explicit integer bit,
// then 2 bytes of sign and exponent biased by 16383. A significand of 2^63 with field 16383 is
// 1.0. Going through the bytes also allows patterns that no calculation yields.
Extended FromBits(std::uint64_t significand, int exponentField, bool negative = false)
{
    // Extended takes more than 10 bytes in memory on common platforms; zeroing the array keeps the
    // padding defined.
    unsigned char bytes[sizeof(Extended)] = {};
    const std::uint16_t se = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponentField);
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &se, 2);
    Extended x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// The C library's correctly rounded conversion, read without trusting the
// radix character it writes (it follows LC_NUMERIC).
DecimalDigits Reference(Extended x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", std::fabs(x));
    std::uint64_t digits = 0;
    int count = 0;
    const char* p = text;
    // Only digits are collected and anything else before the 'e' is skipped, so a comma as radix
    // character does no harm. Eighteen digits fit easily in 64 bits.
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            ++count;
        }
    }
    EXPECT_EQ(count, kSignificantDigits) << text;
    // The exponent is one more than the printed one because the digits are read as 0.ddd times a
    // power of ten: 1234.5 prints as 1.23450000000000000e+03 and gives exponent 4.
    return {digits, std::atoi(p + 1) + 1};
}

// The sign is ignored, since the conversion receives only significand and exponent and Reference
// takes the absolute value. A failed ASSERT leaves just this function, so the loops of the callers
// carry on with the next value.
void ExpectMatchesReference(Extended x, bool exactPath = false)
{
    const ExtendedParts parts = Decompose(x);
    ASSERT_EQ(parts.kind, ExtendedParts::Kind::Normal);
    const DecimalDigits got = exactPath ? ToDecimalDigitsExact(parts.significand, parts.binaryExponent)
                                        : ToDecimalDigits(parts.significand, parts.binaryExponent);
    const DecimalDigits want = Reference(x);
    ASSERT_TRUE(got.digits == want.digits && got.exponent == want.exponent)
        << "value " << std::hexfloat << x << ": got " << got.digits << "e" << got.exponent << ", want "
        << want.digits << "e" << want.exponent;
}

Extended RandomNormal(std::mt19937_64& rng, int minField, int maxField)
{
    std::uniform_int_distribution<int> field(minField, maxField);
    // Setting the top bit supplies the integer bit that a normal number must have. Callers keep
    // the field within 1 to 0x7FFE, because 0 means zero or denormal and 0x7FFF infinity or NaN.
    return FromBits(rng() | (std::uint64_t{1} << 63), field(rng));
}

// Values whose decimal expansion has exactly 19 significant digits ending in
// 5: odd / 2^k, which the 18-digit rounding meets as an exact tie.
std::vector<Extended> ExactTies()
{
    std::vector<Extended> ties;
    std::mt19937_64 rng(7);
    // odd / 2^k equals odd * 5^k / 10^k, so its digits are those of odd * 5^k. 27 is the last
    // usable k: 5^27 is about 7.45e18 and has 19 digits, while 5^28 already has 20.
    for (int k = 1; k <= 27; ++k) {
        // odd * 5^k must have 19 digits.
        long double five = std::pow(5.0L, k);
        const long double low = 1e18L / five;
        const long double high = 1e19L / five;
        for (int i = 0; i < 40; ++i) {
            // Setting the lowest bit makes the factor odd. An even one would turn the final 5 into
            // a 0, and the value would no longer be a tie.
            std::uint64_t odd =
                static_cast<std::uint64_t>(low + (high - low) * static_cast<long double>(rng() % 1000000) / 1e6L) |
                1u;
            ties.push_back(std::ldexp(static_cast<long double>(odd), -k));
        }
    }
    return ties;
}

} // namespace

TEST(DecimalDigitsTest, DecomposesSpecialValues)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    EXPECT_EQ(Decompose(inf).kind, ExtendedParts::Kind::Infinite);
    // The sign is reported for infinities too, and below for -0.0, which an ordinary comparison
    // could not tell from 0.0.
    EXPECT_TRUE(Decompose(-inf).negative);
    EXPECT_EQ(Decompose(std::numeric_limits<Extended>::quiet_NaN()).kind, ExtendedParts::Kind::NotANumber);
    EXPECT_EQ(Decompose(0.0L).kind, ExtendedParts::Kind::Zero);
    EXPECT_TRUE(Decompose(-0.0L).negative);
    // Denormals count as zero, from the smallest up to LDBL_MIN / 2; LDBL_MIN itself is the first
    // value treated as normal.
    EXPECT_EQ(Decompose(std::numeric_limits<Extended>::denorm_min()).kind, ExtendedParts::Kind::Zero);
    EXPECT_EQ(Decompose(LDBL_MIN / 2).kind, ExtendedParts::Kind::Zero);
    EXPECT_EQ(Decompose(LDBL_MIN).kind, ExtendedParts::Kind::Normal);
    // Patterns no arithmetic produces: an unnormal and a pseudo-infinity.
    EXPECT_EQ(Decompose(FromBits(0x4000000000000000u, 16383)).kind, ExtendedParts::Kind::NotANumber);
    EXPECT_EQ(Decompose(FromBits(0, 0x7FFF)).kind, ExtendedParts::Kind::NotANumber);

    const ExtendedParts three = Decompose(-3.0L);
    EXPECT_TRUE(three.negative);
    // The value is significand times 2^binaryExponent with the top bit set: 3 * 2^62 is
    // 0xC000000000000000, hence the exponent -62.
    EXPECT_EQ(three.significand, 0xC000000000000000u);
    EXPECT_EQ(three.binaryExponent, -62);
}

TEST(DecimalDigitsTest, HandPickedValuesMatchTheCLibrary)
{
    // The long runs of nines test the carry: 999999999999999999.5 is a tie that rounds to 10^18
    // and raises the exponent from 18 to 19, while the same number with .25 stays below.
    // 1000000000000000005 and 1000000000000000015 are ties that go down and up, each to the even
    // digit.
    std::vector<Extended> values = {1.0L,
                                    0.1L,
                                    2.0L / 3.0L,
                                    1.0L / 3.0L,
                                    1234.5L,
                                    1e-7L,
                                    1e25L,
                                    999999999999999999.0L,
                                    999999999999999999.5L,
                                    999999999999999999.25L,
                                    1e18L,
                                    1000000000000000005.0L,
                                    1000000000000000015.0L,
                                    18446744073709551615.0L,
                                    9223372036854775808.0L,
                                    123456789012345678901.0L,
                                    LDBL_MIN,
                                    LDBL_MAX,
                                    LDBL_EPSILON,
                                    std::nextafter(LDBL_MIN, 1.0L),
                                    std::nextafter(LDBL_MAX, 0.0L)};
    // The decimal exponent changes at powers of ten, so each is tried together with its nearest
    // neighbours on both sides. From 1e-4931 to 1e4932 all of them are normal numbers.
    for (int e = -4931; e <= 4932; ++e) {
        const std::string text = "1e" + std::to_string(e);
        // The text contains no radix character, so strtold reads it alike in any locale.
        const long double p = std::strtold(text.c_str(), nullptr);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0L));
        values.push_back(std::nextafter(p, LDBL_MAX));
    }
    for (int e = -16382; e <= 16383; e += 7) {
        values.push_back(std::ldexp(1.0L, e));
        values.push_back(std::ldexp(1.5L, e));
    }
    for (std::uint64_t u = 1; u != 0 && u < (std::uint64_t{1} << 63); u = u * 3 + 1)
        values.push_back(static_cast<long double>(u));
    for (Extended x : values)
        ExpectMatchesReference(x);
}

TEST(DecimalDigitsTest, ExactTiesRoundToEven)
{
    for (Extended x : ExactTies()) {
        ExpectMatchesReference(x);
        // The default route and the exact one are checked on the same tie, so that neither can
        // settle it differently.
        ExpectMatchesReference(x, /*exactPath=*/true);
    }
}

TEST(DecimalDigitsTest, RandomValuesOverTheWholeRangeMatchTheCLibrary)
{
    std::mt19937_64 rng(20260415);
    for (int i = 0; i < 200000; ++i)
        ExpectMatchesReference(RandomNormal(rng, 1, 0x7FFE));
    // Most results a calculator shows lie in a narrow band around 1.
    for (int i = 0; i < 200000; ++i)
        ExpectMatchesReference(RandomNormal(rng, 16383 - 130, 16383 + 130));
}

TEST(DecimalDigitsTest, ExactPathMatchesTheCLibrary)
{
    std::mt19937_64 rng(99);
    for (int i = 0; i < 20000; ++i)
        ExpectMatchesReference(RandomNormal(rng, 16383 - 200, 16383 + 200), /*exactPath=*/true);
    for (int i = 0; i < 300; ++i)
        ExpectMatchesReference(RandomNormal(rng, 1, 0x7FFE), /*exactPath=*/true);
    // Random draws are very unlikely to hit the two ends of the normal range, so they are checked
    // by name.
    ExpectMatchesReference(LDBL_MIN, true);
    ExpectMatchesReference(LDBL_MAX, true);
}
