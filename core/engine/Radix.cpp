/*
 * Writes a value as binary, octal or hexadecimal text behind a prefix character, and tells whether
 * a text is a numeric literal in one of those notations or in decimal. The three ValueTo functions
 * share one digit loop, which ignores the sign and the fraction. IsNumber checks only the form of
 * a text and computes no value.
 */
#include "core/engine/Funct.h"

#include "core/engine/DecimalText.h"
#include "core/engine/UnString.h"

#include <algorithm>
#include <cmath>

namespace {

std::string DigitText(int digit, int base)
{
    return base == 16 ? HexDigit(digit) : std::string(1, static_cast<char>('0' + digit));
}

std::string ValueToRadix(Extended x, int base, char prefix)
{
    // Every step is exact for an integral Extended: the base is a power of
    // two, so the quotient and the remainder need no rounding.
    x = std::trunc(std::fabs(x));
    const Extended b = base;
    std::string reversed;
    Extended q;
    // Digits come out lowest first, and the last quotient becomes the top digit. The body runs at
    // least once, so there are at least two digits: 255 in base 16 gives "$FF", 5 gives "$05".
    do {
        q = std::trunc(x / b);
        int digit = static_cast<int>(x - q * b);
        reversed += DigitText(digit, base);
        x = q;
    } while (!(q < b));
    reversed += DigitText(static_cast<int>(q), base);
    reversed += prefix;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

bool AllOf(std::string_view s, bool (*pred)(char))
{
    return std::all_of(s.begin(), s.end(), pred);
}

} // namespace

std::string HexDigit(int digit)
{
    return std::string(1, static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10));
}

std::string ValueToBin(Extended x) { return ValueToRadix(x, 2, 'b'); }
std::string ValueToOct(Extended x) { return ValueToRadix(x, 8, 'o'); }
std::string ValueToHex(Extended x) { return ValueToRadix(x, 16, '$'); }

bool IsNumber(std::string_view text)
{
    const std::string t = StripSpaces(text);
    // A prefix needs at least one digit after it, and an empty text is no number.
    if (t.size() < 2)
        return t.size() == 1 && t[0] >= '0' && t[0] <= '9';
    const std::string_view rest = std::string_view(t).substr(1);
    switch (t[0]) {
    case '$':
        return AllOf(rest, [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        });
    case 'O':
    case 'o': return AllOf(rest, [](char c) { return c >= '0' && c <= '7'; });
    case 'B':
    case 'b': return AllOf(rest, [](char c) { return c == '0' || c == '1'; });
    case 'E':
    case 'e': return false;
    // A comma counts as a decimal point here, whatever the locale.
    default: return IsDecimalText(ReplaceChar(t, ',', '.'));
    }
}
