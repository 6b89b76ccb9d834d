#include "core/format/PowersOfTen.h"

#include "core/format/WideInt.h"

#include <array>
#include <bit>
#include <cassert>
#include <vector>

namespace {

// A 192-bit significand with its top bit set, times 2^exponent. The table is
// built by stepping through the powers with this extra width, so the
// truncation errors of ~5000 steps stay far below the 128 bits kept.
struct Wide192 {
    std::array<std::uint64_t, 3> word; // word[2] is the most significant
    int exponent;
};

Wide192 TimesTen(const Wide192& v)
{
    Wide192 r = v;
    std::uint64_t carry = 0;
    for (auto& w : r.word) {
        UInt128 t = static_cast<UInt128>(w) * 10u + carry;
        w = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    // carry is 1..9: shift it in from the top, dropping the lowest bits.
    int shift = std::bit_width(carry);
    r.word[0] = (r.word[0] >> shift) | (r.word[1] << (64 - shift));
    r.word[1] = (r.word[1] >> shift) | (r.word[2] << (64 - shift));
    r.word[2] = (r.word[2] >> shift) | (carry << (64 - shift));
    r.exponent += shift;
    return r;
}

Wide192 DividedByTen(const Wide192& v)
{
    // Long division of the 256-bit number word[2..0]:0 by 10.
    std::array<std::uint64_t, 4> q{};
    std::uint64_t rem = 0;
    const std::array<std::uint64_t, 4> n{0, v.word[0], v.word[1], v.word[2]};
    for (int i = 3; i >= 0; --i) {
        UInt128 cur = (static_cast<UInt128>(rem) << 64) | n[i];
        q[i] = static_cast<std::uint64_t>(cur / 10u);
        rem = static_cast<std::uint64_t>(cur % 10u);
    }
    // q[3] >= 2^63 / 10, so it has 3 or 4 leading zeros.
    int shift = std::countl_zero(q[3]);
    Wide192 r;
    r.word[2] = (q[3] << shift) | (q[2] >> (64 - shift));
    r.word[1] = (q[2] << shift) | (q[1] >> (64 - shift));
    r.word[0] = (q[1] << shift) | (q[0] >> (64 - shift));
    r.exponent = v.exponent - 64 - shift + 64;
    return r;
}

PowerOfTen128 RoundTo128(const Wide192& v)
{
    PowerOfTen128 p{v.word[2], v.word[1], v.exponent + 64};
    if (v.word[0] >> 63) {
        if (++p.low == 0 && ++p.high == 0) {
            p.high = std::uint64_t{1} << 63;
            ++p.binaryExponent;
        }
    }
    return p;
}

std::vector<PowerOfTen128> BuildTable()
{
    std::vector<PowerOfTen128> table(kMaxPowerOfTen - kMinPowerOfTen + 1);
    const Wide192 one{{0, 0, std::uint64_t{1} << 63}, -191};
    Wide192 v = one;
    for (int q = 0; q <= kMaxPowerOfTen; ++q) {
        table[q - kMinPowerOfTen] = RoundTo128(v);
        v = TimesTen(v);
    }
    v = one;
    for (int q = -1; q >= kMinPowerOfTen; --q) {
        v = DividedByTen(v);
        table[q - kMinPowerOfTen] = RoundTo128(v);
    }
    return table;
}

} // namespace

const PowerOfTen128& PowerOfTenFor(int q)
{
    static const std::vector<PowerOfTen128> table = BuildTable();
    assert(q >= kMinPowerOfTen && q <= kMaxPowerOfTen);
    return table[q - kMinPowerOfTen];
}
