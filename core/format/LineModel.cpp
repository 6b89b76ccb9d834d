/*
 * Applies edits to a line's text and selection, clamping positions to the text, and tests whether
 * an operand can follow.
 */
#include "core/format/LineModel.h"

#include <algorithm>

void LineState::ReplaceSelection(std::u16string_view t)
{
    selStart = std::min(selStart, text.size());
    // Needs the start clamped first: with 5 units, start 9 and length 3 become 5 and 0, a plain
    // append.
    selLength = std::min(selLength, text.size() - selStart);
    text.replace(selStart, selLength, t);
    selStart += t.size();
    selLength = 0;
}

void LineState::SetText(std::u16string_view t)
{
    text.assign(t);
    selStart = text.size();
    selLength = 0;
}

void LineState::PutCaret(std::size_t p)
{
    selStart = std::min(p, text.size());
    selLength = 0;
}

bool IsInsert(std::u16string_view text)
{
    if (text.empty())
        return true;
    switch (text.back()) {
    case u' ':
    case u'(':
    case u'*':
    case u'+':
    case u'-':
    case u'/':
    case u'^': return true;
    default: return false;
    }
}
