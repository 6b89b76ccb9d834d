#pragma once

#include <cstdint>

// 10^q rounded to a 128-bit significand: 10^q ~ (high * 2^64 + low) * 2^binaryExponent,
// with the top bit of high set. The relative error is at most 2^-127.
struct PowerOfTen128 {
    std::uint64_t high;
    std::uint64_t low;
    int binaryExponent;
};

// Decimal scales the conversion of any normal Extended to 18 digits can ask for.
inline constexpr int kMinPowerOfTen = -4920;
inline constexpr int kMaxPowerOfTen = 4955;

// q must lie in [kMinPowerOfTen, kMaxPowerOfTen]. The table is built on first use.
const PowerOfTen128& PowerOfTenFor(int q);
