#pragma once

#include "core/format/LineModel.h"

#include <string>
#include <string_view>

// Expression lines written as text with the caret "|" or the selection
// "[...]"; a text with neither has the caret at its end. ASCII only.
inline LineState MarkedLine(std::string_view marked)
{
    LineState line;
    std::size_t caret = std::string::npos;
    std::size_t open = std::string::npos;
    for (char c : marked) {
        if (c == '|') {
            caret = line.text.size();
        } else if (c == '[') {
            open = line.text.size();
        } else if (c == ']') {
            line.selStart = open;
            line.selLength = line.text.size() - open;
        } else {
            line.text.push_back(static_cast<char16_t>(c));
        }
    }
    if (open == std::string::npos)
        line.selStart = caret == std::string::npos ? line.text.size() : caret;
    return line;
}

inline std::string Marked(const LineState& line)
{
    std::string out;
    for (char16_t c : line.text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    if (line.selLength > 0) {
        out.insert(line.selStart + line.selLength, "]");
        out.insert(line.selStart, "[");
    } else {
        out.insert(line.selStart, "|");
    }
    return out;
}
