#pragma once

#include "core/text/Cp1251.h"
#include "core/protocol/ProtocolDocument.h"

#include <string>
#include <string_view>
#include <vector>

namespace protocol::test {

// The document's text from a literal of the source (UTF-8).
inline std::string W(std::string_view utf8)
{
    return std::string(utf8);
}

// Windows-1251 bytes, as a plain-text file holds them, from a literal.
inline std::string Cp1251(std::string_view utf8)
{
    return cp1251::FromUtf8(utf8);
}

inline CharFormat Format(std::string face, int halfPoints, Rgb color, int charset = kRussianCharset)
{
    CharFormat format;
    format.face = std::move(face);
    format.halfPoints = halfPoints;
    format.color = color;
    format.charset = charset;
    return format;
}

inline CharFormat Bold(CharFormat format)
{
    format.bold = true;
    return format;
}

inline CharFormat Italic(CharFormat format)
{
    format.italic = true;
    return format;
}

inline std::vector<std::string> LineTexts(const Document& document)
{
    std::vector<std::string> texts;
    for (const Line& line : document.lines)
        texts.push_back(line.Text());
    return texts;
}

// A document of plain lines in one format.
inline Document PlainDocument(const std::vector<std::string>& lines, const CharFormat& format)
{
    Document document;
    for (const std::string& text : lines)
        document.lines.emplace_back().Append(text, format);
    return document;
}

} // namespace protocol::test
