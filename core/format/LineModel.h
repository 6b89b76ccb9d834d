#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The expression line as the editing commands see it: its text, in UTF-16 as
// the window holds it (positions count the same units as the window's edit
// field), and its selection. The rules that decide what text goes where are
// pure functions over this state, so they are tested without a window.
struct LineState {
    std::u16string text;
    std::size_t selStart = 0;  // 0 .. text.size(); the caret when nothing is selected
    std::size_t selLength = 0; // 0: nothing selected

    bool HasSelection() const { return selLength > 0; }
    // The selection covers the whole text (and the text is not empty).
    bool SelectsAll() const { return selLength > 0 && selLength == text.size(); }
    std::u16string Selected() const { return text.substr(selStart, selLength); }

    // The selected text (at the caret when nothing is selected) becomes t;
    // the caret stands right after t, nothing selected.
    void ReplaceSelection(std::u16string_view t);
    // The whole text becomes t; the caret goes to the end.
    void SetText(std::u16string_view t);
    // Selection start p, length 0 (p is clamped to the text).
    void PutCaret(std::size_t p);
};

// The longest text the line holds: a million characters, far beyond any
// expression typed or pasted on purpose, yet small enough that evaluating it,
// logging it and keeping it in the history stays a matter of a second. Without
// a bound, copying the line and pasting it back doubles it each time until
// the window stops answering.
inline constexpr std::size_t kMaxLineLength = std::size_t{1} << 20;

// The line is empty or ends in a blank, "(", "*", "+", "-", "/" or "^": an
// operand may be appended to it without a joining operator.
bool IsInsert(std::u16string_view text);
