#pragma once

#include "core/format/LineModel.h"

#include <optional>
#include <string>
#include <string_view>

// What the editing commands do to the expression line, as pure functions over
// its state. A handler reads the line, applies one rule, writes the line back
// and then does what the rule's result asks of the window (the undo snapshot,
// the focus).

// A keypad key. A selection stays and the key comes right after it, so a
// number chosen in the line can be continued ("34" selected in "12+34", then
// "5", gives "12+345").
LineState TypeKey(LineState line, char16_t key);

// Clearing the line (the "С" button and Escape): only the selection goes when
// there is one; otherwise the whole text goes and the line takes the focus.
struct ClearResult {
    LineState line;
    bool focusLine = false;
};
ClearResult ClearLine(LineState line);

// Deleting the character left of the caret.
struct DeleteLeftResult {
    LineState line;
    bool snapshot = false; // take the undo snapshot first
    bool refocus = false;  // only refocus the line (it is empty)
};
DeleteLeftResult DeleteLeft(LineState line);

// Wrapping in brackets: the selection, or an empty pair at the end of a line
// that ends in an operator (caret inside), or the whole line (caret after).
LineState WrapInBrackets(LineState line);

// "=" works on the selection only when it is a part of the line; a selection
// of the whole line counts as none.
bool EvaluatesSelection(const LineState& line);

// The factor rule for constants, unit factors and decimal prefixes: an empty
// line takes the value, a selection is multiplied by it, a line ending in an
// operator gets it appended, any other line is multiplied by it as a whole.
struct FactorResult {
    LineState line;
    bool btnClick = false; // the caret goes to the end and the line takes the focus
};
FactorResult InsertFactor(LineState line, std::u16string_view value);

// A number dragged from the memory list: appended after an operator,
// otherwise it replaces the line.
LineState DropNumber(LineState line, std::u16string_view number);

// A function dragged from the function list: after an operator it goes in
// with empty brackets and the caret between them; otherwise (no value) the
// function-insertion command wraps the line instead.
std::optional<LineState> DropFunction(LineState line, std::u16string_view function);

// Inserting the current function F (the function list, its button, the main
// menu, the function menu): with no selection or the whole line selected, a
// number or any line not ending in an operator is wrapped as F(line), and
// after an operator F() is appended with the caret inside; a partial
// selection is wrapped in place.
LineState InsertFunction(LineState line, std::u16string_view function);

// The same from the function list's own menu: any selection counts, and a
// line ending in an operator gets F() appended even when something is
// selected.
LineState InsertFunctionFromList(LineState line, std::u16string_view function);

// The text a quick-function button evaluates: prefix (such as "Sqrt("), the
// argument and ")".
std::u16string QuickFunctionText(std::u16string_view prefix, std::u16string_view argument);

// The expression line as the engine's Windows-1251 text; characters the page
// does not hold become cp1251::kUnmappable.
std::string LineToCp1251(std::u16string_view text);
