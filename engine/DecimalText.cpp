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

// Correctly rounded conversion of a well-shaped text that the fast path cannot
// take, independent of the program's C locale.
Extended SlowConvert(std::string_view text, char point)
{
    std::string copy(text);
    for (char& c : copy)
        if (c == point)
            c = '.';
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
    // One pass: the shape, the first 19 significant digits and the exponent.
    const char* p = text.data();
    const char* const end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0; // the value is mantissa * 10^scale before the exponent
    bool exact = true;
    bool anyMantissa = false;
    for (; p < end && IsDigit(*p); ++p) {
        anyMantissa = true;
        if (significant == 0 && *p == '0')
            continue;
        if (significant < 19) {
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
            if (significant < 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
                ++significant;
                --scale;
            } else {
                exact = false;
            }
        }
    }
    long exponent = 0;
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
            exponent = exponent * 10 + (*p - '0');
            if (exponent > 100000) // far beyond any Extended
                exponent = 100000;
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

    const long k = exponent + scale;
    Extended result;
    if (exact && k >= -kMaxExactPower && k <= kMaxExactPower) {
        // One multiplication or division of two exact values: one rounding.
        const Extended m = static_cast<Extended>(mantissa);
        result = k >= 0 ? m * ExactPowersOfTen()[static_cast<std::size_t>(k)]
                        : m / ExactPowersOfTen()[static_cast<std::size_t>(-k)];
        if (negative)
            result = -result;
    } else {
        result = SlowConvert(text, point);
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
