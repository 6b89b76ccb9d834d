/*
 * Flattens outside text to one line and, for text from other programs, then swaps look-alike
 * operators and spaces for plain ones, unit by unit.
 */
#include "core/format/IncomingText.h"

namespace {

bool IsLineBreak(char16_t c)
{
    switch (c) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

bool IsUnicodeSpace(char16_t c)
{
    // U+2028 and U+2029 are absent because OneLineText has already made them blanks.
    return c == u'\u1680' || (c >= u'\u2000' && c <= u'\u200A') || c == u'\u202F' || c == u'\u205F' || c == u'\u3000';
}

// The engine's form of an operator or space written by another program, or
// the character itself.
char16_t EngineForm(char16_t c)
{
    if (c == u'\u2212' || (c >= u'\u2012' && c <= u'\u2015'))
        return u'-';
    if (c == u'\u00D7' || c == u'\u22C5')
        return u'*';
    if (c == u'\u00F7' || c == u'\u2215')
        return u'/';
    if (IsUnicodeSpace(c))
        return u' ';
    return c;
}

} // namespace

std::u16string OneLineText(std::u16string_view text)
{
    std::u16string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Skips the LF only; c still holds the CR and writes the blank, so "1\r\n2" becomes "1 2".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i; // CR LF is one break
        line += IsLineBreak(c) || c == u'\t' ? u' ' : c;
    }
    return line;
}

std::u16string IncomingText(std::u16string_view text)
{
    std::u16string line = OneLineText(text);
    // Each replacement is one unit for one unit, so the line can be changed in place.
    for (char16_t& c : line)
        c = EngineForm(c);
    return line;
}
