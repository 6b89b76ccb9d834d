#pragma once

#include <cstdint>
#include <vector>

// A non-negative integer of any size, with only what an exact comparison of
// m * 2^a * 10^b against another such product needs. Used on the rare
// decimal roundings too close to call with 128-bit arithmetic.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t value);

    void Add(std::uint32_t addend);
    void MultiplyBy(std::uint32_t factor);
    void MultiplyByPowerOfTen(int exponent); // exponent >= 0
    void ShiftLeft(int bits);                // bits >= 0

    // <0, 0 or >0 as a is less than, equal to or greater than b.
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

private:
    void Trim();

    std::vector<std::uint32_t> limbs_; // least significant first, no zero limbs on top
};
