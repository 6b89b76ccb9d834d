#include "core/engine/Trigonometry.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr Extended kQuarterPi = 0.785398163397448309615660845819875721L;
constexpr Extended kHalfPi = 1.57079632679489661923132169163975144L;

// 2/pi to 192 bits, most significant word first.
constexpr std::uint64_t kTwoOverPi[3] = {0xA2F9836E4E441529u, 0xFC2757D1F534DDC0u, 0xDB6295993C439041u};

// x = quadrant * pi/2 + remainder, quadrant taken modulo 4 and the
// remainder within pi/4.
struct Reduced {
    unsigned quadrant;
    Extended remainder;
};

// For pi/4 < |x| < 2^64 (the integer part is 0 below 1). The 64-bit significand times 2/pi (192 bits) is
// exact in 256 bits; of the product the two bits above the binary point
// give the quadrant and 128 bits below it the remainder, which the 192 bits
// of 2/pi leave correct far beyond the 64 bits kept.
Reduced Reduce(Extended x)
{
    int exponent = 0;
    const Extended fraction = std::frexp(std::fabs(x), &exponent); // [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));

    using Wide = unsigned __int128;
    const Wide low = static_cast<Wide>(significand) * kTwoOverPi[2];
    const Wide middle = static_cast<Wide>(significand) * kTwoOverPi[1];
    const Wide high = static_cast<Wide>(significand) * kTwoOverPi[0];
    std::uint64_t words[4]; // least significant first
    words[0] = static_cast<std::uint64_t>(low);
    Wide sum = (low >> 64) + static_cast<std::uint64_t>(middle);
    words[1] = static_cast<std::uint64_t>(sum);
    sum = (sum >> 64) + (middle >> 64) + static_cast<std::uint64_t>(high);
    words[2] = static_cast<std::uint64_t>(sum);
    words[3] = static_cast<std::uint64_t>((sum >> 64) + (high >> 64));

    // The 64 bits of the product from bit `at` up.
    const auto bitsFrom = [&words](int at) -> std::uint64_t {
        const int word = at / 64;
        const int shift = at % 64;
        if (word >= 4)
            return 0;
        std::uint64_t bits = words[word] >> shift;
        if (shift != 0 && word + 1 < 4)
            bits |= words[word + 1] << (64 - shift);
        return bits;
    };
    // |x| * 2/pi = product * 2^(exponent - 256); exponent is 0 to 64 here.
    const int point = 256 - exponent;
    unsigned quadrant = static_cast<unsigned>(bitsFrom(point)) & 3u;
    std::uint64_t upper = bitsFrom(point - 64);
    std::uint64_t lower = bitsFrom(point - 128);
    bool negative = false;
    if (upper >> 63) {
        // Half a quadrant or more: the remainder is taken from the next
        // multiple of pi/2, negative.
        ++quadrant;
        negative = true;
        upper = ~upper;
        lower = ~lower + 1;
        if (lower == 0)
            ++upper;
    }
    Extended remainder = (std::ldexp(static_cast<Extended>(upper), -64) + std::ldexp(static_cast<Extended>(lower), -128)) * kHalfPi;
    if (negative)
        remainder = -remainder;
    if (x < 0) {
        quadrant = (4 - (quadrant & 3u)) & 3u;
        remainder = -remainder;
    }
    return {quadrant & 3u, remainder};
}

} // namespace

Extended ReducedSin(Extended x)
{
    if (!(std::fabs(x) > kQuarterPi))
        return std::sin(x);
    const Reduced r = Reduce(x);
    switch (r.quadrant) {
    case 0: return std::sin(r.remainder);
    case 1: return std::cos(r.remainder);
    case 2: return -std::sin(r.remainder);
    default: return -std::cos(r.remainder);
    }
}

Extended ReducedCos(Extended x)
{
    if (!(std::fabs(x) > kQuarterPi))
        return std::cos(x);
    const Reduced r = Reduce(x);
    switch (r.quadrant) {
    case 0: return std::cos(r.remainder);
    case 1: return -std::sin(r.remainder);
    case 2: return -std::cos(r.remainder);
    default: return std::sin(r.remainder);
    }
}

Extended ReducedTan(Extended x)
{
    if (!(std::fabs(x) > kQuarterPi))
        return std::tan(x);
    const Reduced r = Reduce(x);
    return (r.quadrant & 1u) ? -1 / std::tan(r.remainder) : std::tan(r.remainder);
}
