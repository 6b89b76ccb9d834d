/*
 * Decides how text leaves or enters the expression line, returning new values and leaving the
 * given line as it was. Both ways in ask IsInsert about the present text and append on a yes; on a
 * no, PasteIntoLine works at the selection while CopyIntoLine discards the old text. Neither
 * filters what it inserts, so line breaks go in unless the text has been through OneLine.
 */
#include "core/protocol/ClipboardRules.h"

#include <algorithm>

namespace protocol {

bool IsBlankText(std::u16string_view text)
{
    // Also true for an empty text, since all_of holds over no characters.
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' '; });
}

std::u16string LineCopyText(const LineState& line)
{
    return line.HasSelection() ? line.Selected() : line.text;
}

LinePaste PasteIntoLine(const LineState& line, std::u16string_view text)
{
    LinePaste result{line, false};
    if (::IsInsert(line.text)) {
        std::u16string joined = line.text;
        joined += text;
        result.line.SetText(joined);
        result.toLineEnd = true;
    } else {
        std::u16string wrapped = u"(";
        wrapped += text;
        wrapped += u')';
        result.line.ReplaceSelection(wrapped);
    }
    return result;
}

std::u16string OneLine(std::u16string_view fragment)
{
    std::u16string line;
    line.reserve(fragment.size());
    for (std::size_t i = 0; i < fragment.size(); ++i) {
        const char16_t c = fragment[i];
        switch (c) {
        case u'\r':
            // Skips the LF of a CR LF pair so that the pair gives one blank; LF CR gives two.
            if (i + 1 < fragment.size() && fragment[i + 1] == u'\n')
                ++i;
            [[fallthrough]];
        case u'\n':
        case u'\u2028':
        case u'\u2029':
            line += u' ';
            break;
        case u'\uFFFC':
            break;
        default:
            line += c;
        }
    }
    return line;
}

LineState CopyIntoLine(const LineState& line, std::u16string_view fragment)
{
    LineState result = line;
    if (::IsInsert(line.text)) {
        std::u16string joined = line.text;
        joined += fragment;
        result.SetText(joined);
    } else {
        result.SetText(fragment);
    }
    return result;
}

} // namespace protocol
