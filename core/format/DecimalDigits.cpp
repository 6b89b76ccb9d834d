/*
 * Splits an 80-bit Extended into its class, sign, significand and binary exponent, and turns a
 * significand with its exponent into 18 rounded decimal digits. Convert sends whole numbers below
 * 2^64 through 64-bit division. It multiplies other values by a tabulated 128-bit power of ten, so
 * that the wanted digits stand above the binary point and the bits below it decide the rounding.
 * When those bits are too near one half, BigUnsigned compares exactly; the template flag forces
 * that comparison for every scaled value.
 */
#include "core/format/DecimalDigits.h"

#include "core/format/BigUnsigned.h"
#include "core/format/PowersOfTen.h"
#include "core/format/WideInt.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<Extended>::radix == 2 && std::numeric_limits<Extended>::digits == 64,
              "Extended must be the 80-bit x87 format");

namespace {

// Ends at 10^19, the largest power of ten that fits in 64 bits.
constexpr std::array<std::uint64_t, 20> kPow10 = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

constexpr std::uint64_t kLowest18 = kPow10[17];
constexpr std::uint64_t kBeyond18 = kPow10[18];

int DecimalLength(std::uint64_t u)
{
    int n = 1;
    while (n < 20 && u >= kPow10[n])
        ++n;
    return n;
}

// Integers below 2^64 are exact in 64 bits; only 19- and 20-digit ones need rounding.
DecimalDigits FromInteger(std::uint64_t u)
{
    int n = DecimalLength(u);
    // Padding with zeros is exact: 42 has n = 2 and gives 42 * 10^16 with exponent 2.
    if (n <= kSignificantDigits)
        return {u * kPow10[kSignificantDigits - n], n};
    const std::uint64_t divisor = kPow10[n - kSignificantDigits];
    std::uint64_t q = u / divisor;
    const std::uint64_t r = u % divisor;
    const std::uint64_t half = divisor / 2;
    if (r > half || (r == half && (q & 1)))
        ++q;
    // Rounding up eighteen nines gives 10^18, one digit too many; the same value is 10^17 with the
    // exponent one higher.
    if (q == kBeyond18) {
        q = kLowest18;
        ++n;
    }
    return {q, n};
}

// Bits [pos, pos + 64) of the number w[3]..w[0] (w[3] most significant).
std::uint64_t Bits64(const std::array<std::uint64_t, 4>& w, int pos)
{
    const int index = pos / 64;
    const int offset = pos % 64;
    // Handled apart because a shift by 64 is undefined and, at pos 192, w[index + 1] would lie
    // past the array.
    if (offset == 0)
        return w[index];
    return (w[index] >> offset) | (w[index + 1] << (64 - offset));
}

// Sign of m * 2^e2 * 10^q - (a + 1/2), exactly.
int CompareWithHalfway(std::uint64_t m, int e2, int q, std::uint64_t a)
{
    BigUnsigned scaled(m);
    BigUnsigned halfway(a);
    // The halfway point becomes the whole number 2a + 1. Negative powers of ten or two are moved
    // to the other side as factors, so nothing is divided or rounded.
    halfway.ShiftLeft(1);
    halfway.Add(1);
    if (q >= 0)
        scaled.MultiplyByPowerOfTen(q);
    else
        halfway.MultiplyByPowerOfTen(-q);
    const int shift = e2 + 1; // both sides were doubled
    if (shift >= 0)
        scaled.ShiftLeft(shift);
    else
        halfway.ShiftLeft(-shift);
    return Compare(scaled, halfway);
}

// How near the fraction may come to one half before the 128-bit product can
// no longer decide: its error is a few units of 2^-64, this margin is 2^-54.
constexpr std::uint64_t kCloseToHalf = 1024;

template <bool kAlwaysExact>
DecimalDigits Convert(std::uint64_t m, int e2)
{
    if (e2 <= 0 && e2 > -64) {
        // The low -e2 bits are the fraction. For 1.0, m is 2^63 and e2 is -63: the fraction is 0
        // and the shift leaves 1.
        const std::uint64_t fraction = e2 == 0 ? 0 : m & ((std::uint64_t{1} << -e2) - 1);
        if (fraction == 0)
            return FromInteger(m >> -e2);
    }

    // floor(log10(value)) is this or one more; the loop corrects either way.
    const int estimate = static_cast<int>(std::floor((e2 + 63) * 0.30102999566398119521));
    // The estimate relies on the top bit of m being set. For 0.5, m is 2^63 and e2 is -64, so the
    // estimate is -1 and q is 18; the result is 5 * 10^17 with exponent 0.
    int q = kSignificantDigits - 1 - estimate;
    for (;;) {
        // value * 10^q ~ m * P * 2^-s, with 10^16 <= value * 10^q < 10^19.
        const PowerOfTen128& p = PowerOfTenFor(q);
        const UInt128 low = static_cast<UInt128>(m) * p.low;
        const UInt128 high = static_cast<UInt128>(m) * p.high;
        const UInt128 middle = (low >> 64) + static_cast<std::uint64_t>(high);
        // The 192-bit product fills three words. The zero fourth word lets Bits64 read across the
        // top of the third.
        const std::array<std::uint64_t, 4> product{
            static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(middle),
            static_cast<std::uint64_t>(high >> 64) + static_cast<std::uint64_t>(middle >> 64), 0};
        // The lowest s bits of the product are its fraction; only the upper 64 of them are
        // examined.
        const int s = -(e2 + p.binaryExponent);
        const std::uint64_t whole = Bits64(product, s);
        const std::uint64_t fraction = Bits64(product, s - 64);

        std::uint64_t n = whole;
        const std::uint64_t half = std::uint64_t{1} << 63;
        const std::uint64_t distance = fraction > half ? fraction - half : half - fraction;
        if (kAlwaysExact || distance <= kCloseToHalf) {
            const int c = CompareWithHalfway(m, e2, q, whole);
            // An exact tie goes up only from an odd number, which gives ties to even.
            if (c > 0 || (c == 0 && (whole & 1)))
                ++n;
        } else if (fraction > half) {
            ++n;
        }

        // A digit short: the value is scaled again from m, since multiplying the rounded n by ten
        // would not recover the lost digit.
        if (n < kLowest18) {
            ++q;
            continue;
        }
        if (n > kBeyond18) {
            --q;
            continue;
        }
        if (n == kBeyond18) // carried into a 19th digit
            return {kLowest18, kSignificantDigits + 1 - q};
        return {n, kSignificantDigits - q};
    }
}

} // namespace

ExtendedParts Decompose(Extended value)
{
    // sizeof(Extended) may include padding; only the first ten bytes hold the value.
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof bytes);
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);

    ExtendedParts parts{ExtendedParts::Kind::Normal, (signAndExponent >> 15) != 0, significand, 0};
    // The bias is 16383, and 63 more places the point after the lowest significand bit: 1.0 has
    // field 16383 and gets binaryExponent -63.
    const int field = signAndExponent & 0x7FFF;
    const bool integerBit = (significand >> 63) != 0;
    // The shift drops the explicit integer bit, so infinity is the pattern with no other
    // significand bit set.
    if (field == 0x7FFF)
        parts.kind = integerBit && (significand << 1) == 0 ? ExtendedParts::Kind::Infinite
                                                           : ExtendedParts::Kind::NotANumber;
    else if (field == 0)
        parts.kind = ExtendedParts::Kind::Zero;
    else if (!integerBit)
        parts.kind = ExtendedParts::Kind::NotANumber;
    else
        parts.binaryExponent = field - 16383 - 63;
    return parts;
}

DecimalDigits ToDecimalDigits(std::uint64_t significand, int binaryExponent)
{
    return Convert<false>(significand, binaryExponent);
}

DecimalDigits ToDecimalDigitsExact(std::uint64_t significand, int binaryExponent)
{
    return Convert<true>(significand, binaryExponent);
}

std::uint64_t PowerOfTen64(int n)
{
    return kPow10[static_cast<std::size_t>(n)];
}
