/*
 * Does unsigned arithmetic in place on 32-bit limbs, with carries passed upwards from the lowest
 * limb. Zero is the empty vector, and each operation leaves a non-zero top limb. Compare relies on
 * that when it lets the limb count decide first.
 */
#include "core/format/BigUnsigned.h"

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    limbs_.push_back(static_cast<std::uint32_t>(value));
    limbs_.push_back(static_cast<std::uint32_t>(value >> 32));
    Trim();
}

void BigUnsigned::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

void BigUnsigned::Add(std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (auto& limb : limbs_) {
        if (carry == 0)
            return;
        std::uint64_t t = static_cast<std::uint64_t>(limb) + carry;
        limb = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
}

void BigUnsigned::MultiplyBy(std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is still below 2^64.
        std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    // Needed for a factor of 0, which turns every limb into zero.
    Trim();
}

void BigUnsigned::MultiplyByPowerOfTen(int exponent)
{
    // 10^9 is the largest power of ten that fits in a limb. An exponent of 20 multiplies by it
    // twice and then by 100.
    for (; exponent >= 9; exponent -= 9)
        MultiplyBy(1000000000u);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 10;
    MultiplyBy(rest);
}

void BigUnsigned::ShiftLeft(int bits)
{
    // Zero must stay empty, or the limbs inserted below would break the rule on top limbs.
    if (limbs_.empty())
        return;
    const int whole = bits / 32;
    const int part = bits % 32;
    // With part at 0 the shift by 32 - part would be undefined. A shift by 70 moves 6 bits here
    // and inserts 2 limbs below.
    if (part != 0) {
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            std::uint32_t next = limb >> (32 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0u);
}

int Compare(const BigUnsigned& a, const BigUnsigned& b)
{
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}
