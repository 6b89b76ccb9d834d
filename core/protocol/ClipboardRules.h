#pragma once

#include "core/format/LineModel.h"

#include <string>
#include <string_view>

// Where clipboard and protocol text goes in the expression line, and when a
// text counts as empty. Pure functions over the line's state; the window
// reads the line, applies a rule and writes the line back.
namespace protocol {

// True when nothing is left once every blank (code 32) is removed. Line
// breaks, tabs and no-break spaces are content.
bool IsBlankText(std::u16string_view text);

// What copying the expression line puts on the clipboard: the selection, or
// the whole text when nothing is selected.
std::u16string LineCopyText(const LineState& line);

struct LinePaste {
    LineState line;
    // The line takes the focus with the caret at its end afterwards; false
    // when the pasted text was wrapped in place of the selection.
    bool toLineEnd;
};

// Pasting clipboard text into the expression line. A line that takes an
// operand (IsInsert) gets the text appended as it is, blanks included;
// otherwise the selection, or the caret position, becomes "(" + text + ")"
// with the caret behind the ")".
LinePaste PasteIntoLine(const LineState& line, std::u16string_view text);

// A fragment of the protocol as the rich text gives it, made fit for the
// one-line expression line: each paragraph or line break (U+2029, U+2028,
// CR LF, CR, LF) becomes one blank, and embedded objects (U+FFFC, pictures)
// are left out. Everything else is kept as it is.
std::u16string OneLine(std::u16string_view fragment);

// Copying a protocol fragment into the expression line: appended when the
// line takes an operand, otherwise it replaces the whole line. The caret ends
// at the end.
LineState CopyIntoLine(const LineState& line, std::u16string_view fragment);

} // namespace protocol
