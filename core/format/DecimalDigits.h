#pragma once

#include "core/engine/Extended.h"

#include <cstdint>

// An Extended read from its bits, so that every bit pattern has a defined
// reading, including those no arithmetic produces (unnormals count as NaN).
struct ExtendedParts {
    enum class Kind { Zero,
                      Normal,
                      Infinite,
                      NotANumber };
    Kind kind;
    bool negative;
    std::uint64_t significand; // Normal only: top bit set
    int binaryExponent;        // Normal only: |value| = significand * 2^binaryExponent
};

// Denormals count as zero: the result formatter shows them as 0.
ExtendedParts Decompose(Extended value);

// The first 18 significant decimal digits of a positive number, correctly
// rounded to nearest (ties to even) from its exact binary value:
// value ~ digits / 10^18 * 10^exponent, with 10^17 <= digits < 10^18, so
// exponent is the number of integer digits (0 or negative below 0.1).
struct DecimalDigits {
    std::uint64_t digits;
    int exponent;
};

inline constexpr int kSignificantDigits = 18;

// significand * 2^binaryExponent, the significand's top bit set.
DecimalDigits ToDecimalDigits(std::uint64_t significand, int binaryExponent);

// The same result, with every rounding decided by big-integer arithmetic.
// Much slower; it exists to check the fast path.
DecimalDigits ToDecimalDigitsExact(std::uint64_t significand, int binaryExponent);

// 10^n for n in 0..19.
std::uint64_t PowerOfTen64(int n);
