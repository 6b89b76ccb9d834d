/*
 * Both helpers return an edited copy, working byte by byte.
 */
#include "engine/UnString.h"

// Drops blanks and byte 0xA0, the Windows-1251 no-break space; tabs stay.
std::string StripSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\xA0')
            out += c;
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
