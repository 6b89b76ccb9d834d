/*
 * Builds changed copies of a text.
 */
#include "core/engine/UnString.h"

std::string StripSpaces(std::string_view text)
{
    std::string out(text.size(), '\0');
    std::size_t n = 0;
    // Each byte is written at n, which advances only past kept ones, so the next byte overwrites a
    // blank.
    for (char c : text) {
        out[n] = c;
        n += c != ' ' && c != '\xA0';
    }
    out.resize(n);
    return out;
}

std::string ReplaceChar(std::string_view text, char from, char to)
{
    std::string out(text);
    for (char& c : out)
        if (c == from)
            c = to;
    return out;
}
