#pragma once

#include "core/format/LineModel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the memory commands do to the expression line and to the memory
// controls, as pure rules over the line's state; the window applies them.

// The expression line's text (UTF-16) as Windows-1251, the form the number
// test and the memory list hold. A character without a code, or half of a
// surrogate pair, becomes cp1251::kUnmappable.
std::string LineTextToCp1251(std::u16string_view text);

// X->M: what copying the line, or its selection, into the memory list gives.
struct CopyToMemory {
    bool fromSelection = false; // the candidate was the selection
    std::u16string candidate;   // the text tested, as it stood
    bool isNumber = false;      // when false nothing else applies
    LineState line;             // the line with every "," made "."; selection kept
    std::u16string item;        // the new memory item (from the new line)
};
CopyToMemory CopyLineToMemory(const LineState& line);

// M->X: the line after inserting the memory text, or nothing when the memory
// text is no number. Appended when the line takes an operand as it is
// (IsInsert): the caret is then to go to the end by the caller's focus step.
// Otherwise "(" + text + ")" replaces the selection or goes in at the caret,
// which stays right after it.
struct InsertFromMemory {
    LineState line;
    bool appended = false;
};
std::optional<InsertFromMemory> InsertMemoryText(const LineState& line, std::u16string_view memoryText);

// The enabled states the memory controls get from the item count. MC keeps
// its state with exactly one item: it is enabled only once a second number
// arrives, and a list brought down to one item by MC keeps it enabled.
struct MemoryControlStates {
    bool clearMemoryText = false; // an empty list has no memory text
    bool list = false;            // CB2
    bool insert = false;          // M->X
    bool clearList = false;       // LMC
    bool remove = false;          // MC
    bool clearHistory = false;    // the history's clear button
};
MemoryControlStates MemoryStates(std::size_t itemCount, bool removeEnabledNow, std::size_t historyCount);
