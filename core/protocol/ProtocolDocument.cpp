/*
 * Supplies the default format, joins text into runs and flattens runs back into plain text.
 */
#include "core/protocol/ProtocolDocument.h"

namespace protocol {

CharFormat DefaultCharFormat()
{
    CharFormat format;
    format.face = "System";
    format.halfPoints = 20;
    format.bold = true;
    format.color = Rgb{0, 0, 128};
    format.charset = kRussianCharset;
    return format;
}

std::string Line::Text() const
{
    std::string text;
    for (const Run& run : runs)
        text += run.text;
    return text;
}

void Line::Append(std::string_view text, const CharFormat& format)
{
    if (text.empty())
        return;
    // The comparison covers every field of the format, so runs that differ only in charset stay
    // apart.
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += text;
    else
        runs.push_back(Run{std::string(text), format});
}

std::string Document::PlainText(std::string_view separator) const
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The separator stands only between lines, so an empty last line leaves the text ending in
        // one.
        if (i > 0)
            text += separator;
        for (const Run& run : lines[i].runs)
            text += run.text;
    }
    return text;
}

} // namespace protocol
