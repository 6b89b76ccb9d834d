#include "engine/DecimalText.h"

#include "engine/FloatFault.h"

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

bool Analyse(std::string_view s, DecimalShape& shape)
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
    if (i < n && s[i] == '.') {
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

// Correctly rounded conversion of a well-shaped text that the fast path cannot
// take, independent of the program's C locale.
Extended SlowConvert(std::string_view text)
{
    std::string copy(text);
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

bool ConvertDecimal(std::string_view text, Extended& value)
{
    DecimalShape shape;
    if (!Analyse(text, shape))
        return false;

    // Significant digits: leading zeros of the integer part, and of the
    // fraction when the integer part is zero, count for nothing.
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0; // the value is mantissa * 10^scale before the exponent
    bool exact = true;
    auto take = [&](char c, bool fraction) {
        if (significant == 0 && c == '0') {
            if (fraction)
                --scale;
            return;
        }
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            ++significant;
            if (fraction)
                --scale;
        } else {
            exact = false;
        }
    };
    for (char c : shape.intDigits)
        take(c, false);
    for (char c : shape.fracDigits)
        take(c, true);

    if (mantissa == 0 && exact) {
        value = shape.negative ? -0.0L : 0.0L;
        return true;
    }

    // The exponent, saturated far beyond any Extended.
    long exponent = 0;
    for (char c : shape.expDigits) {
        exponent = exponent * 10 + (c - '0');
        if (exponent > 100000)
            exponent = 100000;
    }
    if (shape.exponentNegative)
        exponent = -exponent;

    long k = exponent + scale;
    Extended result;
    if (exact && k >= -kMaxExactPower && k <= kMaxExactPower) {
        // One multiplication or division of two exact values: one rounding.
        const Extended m = static_cast<Extended>(mantissa);
        result = k >= 0 ? m * ExactPowersOfTen()[static_cast<std::size_t>(k)]
                        : m / ExactPowersOfTen()[static_cast<std::size_t>(-k)];
        if (shape.negative)
            result = -result;
    } else {
        result = SlowConvert(text);
    }
    // The conversion may leave inexact and underflow flags; neither is a fault.
    fpu::FaultsAfter(result);
    fpu::ClearFaults();
    if (std::isinf(result))
        fpu::RaiseFault(FloatFaultKind::Overflow);
    value = result;
    return true;
}
