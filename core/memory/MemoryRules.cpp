/*
 * Moves numbers between the expression line and the memory list and works out which memory
 * controls are enabled. Both directions pass the text through LineTextToCp1251 to IsNumber before
 * they build a changed line, and text that fails the test yields none. The line passed in is never
 * altered: the functions return a changed copy, which the caller has to apply.
 */
#include "core/memory/MemoryRules.h"

#include "core/text/Cp1251.h"
#include "core/engine/Funct.h"

#include <algorithm>

std::string LineTextToCp1251(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char16_t unit : text) {
        // A surrogate is never a whole character, so it has no code.
        const int byte = unit >= 0xD800 && unit <= 0xDFFF ? -1 : cp1251::FromUnicode(unit);
        result.push_back(byte < 0 ? cp1251::kUnmappable : static_cast<char>(byte));
    }
    return result;
}

CopyToMemory CopyLineToMemory(const LineState& line)
{
    CopyToMemory copy;
    copy.fromSelection = line.HasSelection();
    copy.candidate = copy.fromSelection ? line.Selected() : line.text;
    copy.isNumber = IsNumber(LineTextToCp1251(copy.candidate));
    if (!copy.isNumber)
        return copy;
    // One character for another: the selection keeps its start and length.
    copy.line = line;
    std::replace(copy.line.text.begin(), copy.line.text.end(), u',', u'.');
    // Read again after the replacement, so the item has points where candidate keeps its commas: a
    // candidate "1,5" that passes the test gives "1.5".
    copy.item = copy.fromSelection ? copy.line.Selected() : copy.line.text;
    return copy;
}

std::optional<InsertFromMemory> InsertMemoryText(const LineState& line, std::u16string_view memoryText)
{
    if (!IsNumber(LineTextToCp1251(memoryText)))
        return std::nullopt;
    InsertFromMemory result{line, false};
    if (IsInsert(line.text)) {
        result.line.SetText(line.text + std::u16string(memoryText));
        result.appended = true;
    } else {
        result.line.ReplaceSelection(u"(" + std::u16string(memoryText) + u")");
    }
    return result;
}

MemoryControlStates MemoryStates(std::size_t itemCount, bool removeEnabledNow, std::size_t historyCount)
{
    MemoryControlStates states;
    if (itemCount > 0) {
        states.list = states.insert = states.clearList = true;
        states.remove = itemCount > 1 || removeEnabledNow;
    } else {
        // remove stays false here even when removeEnabledNow is true, so the carried-over state
        // ends with the last item.
        states.clearMemoryText = true;
    }
    states.clearHistory = historyCount > 0;
    return states;
}
