#include "engine/DecimalText.h"

#include "engine/FloatFault.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <locale.h>
#else
#include <clocale>
#endif

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the parts of a well-shaped decimal text are.
struct DecimalShape {
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
    bool hasPoint = false;
    bool hasExponent = false;
    bool exponentNegative = false;
    std::string_view expDigits;
};

bool Analyse(std::string_view s, DecimalShape& shape, char point = '.')
{
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        shape.negative = s[i] == '-';
        ++i;
    }
    std::size_t start = i;
    while (i < n && IsDigit(s[i]))
        ++i;
    shape.intDigits = s.substr(start, i - start);
    if (i < n && (s[i] == '.' || s[i] == point)) {
        shape.hasPoint = true;
        start = ++i;
        while (i < n && IsDigit(s[i]))
            ++i;
        shape.fracDigits = s.substr(start, i - start);
    }
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        shape.hasExponent = true;
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            shape.exponentNegative = s[i] == '-';
            ++i;
        }
        start = i;
        while (i < n && IsDigit(s[i]))
            ++i;
        shape.expDigits = s.substr(start, i - start);
        if (shape.expDigits.empty())
            return false;
    }
    if (i != n)
        return false;
    return !shape.intDigits.empty() || !shape.fracDigits.empty() || shape.hasPoint || shape.hasExponent;
}

// Powers of ten that an Extended holds exactly (5^27 < 2^64).
constexpr int kMaxExactPower = 27;

const std::array<Extended, kMaxExactPower + 1>& ExactPowersOfTen()
{
    static const auto table = [] {
        std::array<Extended, kMaxExactPower + 1> t{};
        Extended p = 1;
        for (int i = 0; i <= kMaxExactPower; ++i) {
            t[i] = p;
            p *= 10;
        }
        return t;
    }();
    return table;
}

// Significant digits the fast path takes: 10^19 - 1 < 2^64.
constexpr int kFastDigits = 19;

// Decimal exponents read no further than this. A text's digits shift its
// value by at most one place each, and no text in memory comes near 10^17
// characters.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;

// Where the first significant digit may stand for a value that is neither a
// certain overflow nor a certain zero. From 10^4933 on every value is beyond
// the largest Extended (1.19E4932); below 10^-4951 every value is less than
// half the smallest denormal (3.65E-4951) and rounds to zero.
constexpr std::int64_t kLargestLeading = 4932;
constexpr std::int64_t kSmallestLeading = -4951;

// Significant digits kept for the correctly rounded conversion. A value
// halfway between two neighbouring Extended numbers is an odd number below
// 2^65 times a power of two no smaller than 2^-16446; its decimal digits are
// those of that odd number times 5^16446 at most, 11,515 of them. So the
// first 12,000 digits, and one nonzero digit behind them standing for every
// nonzero digit after them, round exactly as the whole text does.
constexpr std::size_t kRoundingDigits = 12'000;

// The text's value written as "0.<digits>E<leading + 1>" with at most
// kRoundingDigits digits (and the sticky digit): short enough for the C
// library's conversion whatever the length of the text and its exponent.
std::string NormalisedText(std::string_view text, bool negative, std::int64_t leading)
{
    std::string out = negative ? "-0." : "0.";
    out.reserve(kRoundingDigits + 40);
    bool started = false;
    std::size_t kept = 0;
    std::size_t zerosPending = 0; // zeros held back, so that trailing ones are left out
    for (char c : text) {
        if (c == 'E' || c == 'e')
            break;
        if (!IsDigit(c) || (!started && c == '0'))
            continue; // the sign, the point, leading zeros
        started = true;
        if (c == '0') {
            ++zerosPending;
            continue;
        }
        if (kept + zerosPending >= kRoundingDigits) {
            // A nonzero digit beyond the kept ones: the value lies above the
            // kept digits, which one more nonzero digit behind them says.
            out.append(kRoundingDigits - kept, '0');
            out += '1';
            break;
        }
        out.append(zerosPending, '0');
        out += c;
        kept += zerosPending + 1;
        zerosPending = 0;
    }
    out += 'E';
    out += std::to_string(leading + 1);
    return out;
}

// Correctly rounded conversion of a text "[-]0.<digits>E<exponent>",
// independent of the program's C locale.
Extended SlowConvert(std::string copy)
{
#if defined(__GLIBC__)
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtold_l(copy.c_str(), nullptr, cLocale);
#else
    if (const std::lconv* lc = std::localeconv(); lc && lc->decimal_point && lc->decimal_point[0] != '.') {
        std::string::size_type dot = copy.find('.');
        if (dot != std::string::npos)
            copy.replace(dot, 1, lc->decimal_point);
    }
    return std::strtold(copy.c_str(), nullptr);
#endif
}

} // namespace

bool IsDecimalText(std::string_view text)
{
    DecimalShape shape;
    return Analyse(text, shape);
}

DecimalStatus ParseDecimal(std::string_view text, Extended& value, char point)
{
    // One pass: the shape, the first 19 significant digits, where they stand
    // and the exponent.
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t mantissa = 0;
    int significant = 0;
    std::int64_t scale = 0; // the value is mantissa * 10^scale before the exponent
    bool exact = true;
    bool anyMantissa = false;
    for (; p < end && IsDigit(*p); ++p) {
        anyMantissa = true;
        if (significant == 0 && *p == '0')
            continue;
        if (significant < kFastDigits) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            ++significant;
        } else {
            exact = false;
            ++scale;
        }
    }
    if (p < end && (*p == '.' || *p == point)) {
        anyMantissa = true;
        for (++p; p < end && IsDigit(*p); ++p) {
            if (significant == 0 && *p == '0') {
                --scale;
                continue;
            }
            if (significant < kFastDigits) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
                ++significant;
                --scale;
            } else {
                exact = false;
            }
        }
    }
    std::int64_t exponent = 0;
    if (p < end && (*p == 'E' || *p == 'e')) {
        anyMantissa = true;
        ++p;
        bool exponentNegative = false;
        if (p < end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        if (p == end || !IsDigit(*p))
            return DecimalStatus::NotANumber;
        for (; p < end && IsDigit(*p); ++p) {
            // Held at the cap, the exponent still outweighs any scale a text
            // in memory can give (one place per character), so a capped
            // exponent only ever means a certain overflow or a certain zero.
            if (exponent < kExponentCap)
                exponent = std::min<std::int64_t>(exponent * 10 + (*p - '0'), kExponentCap);
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    if (p != end || !anyMantissa)
        return DecimalStatus::NotANumber;

    if (mantissa == 0) {
        value = negative ? -0.0L : 0.0L;
        return DecimalStatus::Converted;
    }

    const std::int64_t k = exponent + scale;
    // The first significant digit stands at 10^leading: the value lies in
    // [10^leading, 10^(leading + 1)).
    const std::int64_t leading = k + significant - 1;
    Extended result;
    if (exact && k >= -kMaxExactPower && k <= kMaxExactPower) {
        // One multiplication or division of two exact values: one rounding.
        const Extended m = static_cast<Extended>(mantissa);
        result = k >= 0 ? m * ExactPowersOfTen()[static_cast<std::size_t>(k)]
                        : m / ExactPowersOfTen()[static_cast<std::size_t>(-k)];
        if (negative)
            result = -result;
    } else if (leading > kLargestLeading) {
        return DecimalStatus::Overflow;
    } else if (leading < kSmallestLeading) {
        result = negative ? -0.0L : 0.0L;
    } else {
        result = SlowConvert(NormalisedText(text, negative, leading));
    }
    // Inexact and underflow flags the conversion may leave are no faults; an
    // overflow is reported by the status instead of the flag.
    if (fpu::FaultsAfter(result))
        fpu::ClearFaults();
    if (std::isinf(result))
        return DecimalStatus::Overflow;
    value = result;
    return DecimalStatus::Converted;
}

bool ConvertDecimal(std::string_view text, Extended& value, char point)
{
    switch (ParseDecimal(text, value, point)) {
    case DecimalStatus::Converted: return true;
    case DecimalStatus::NotANumber: return false;
    case DecimalStatus::Overflow: break;
    }
    fpu::RaiseFault(FloatFaultKind::Overflow);
}
