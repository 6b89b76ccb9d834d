/*
 * Computes the expression line that results from an editing command, working on a copy and
 * returning it. Several rules choose between a selection, a line that IsInsert accepts and a whole
 * line to be wrapped. Concat builds the new text, then SetText or ReplaceSelection stores it and
 * moves the caret behind it, so a caret meant to stand between brackets is placed after that step.
 * No state is kept between calls.
 */
#include "core/format/LineRules.h"

#include "core/text/Cp1251.h"
#include "core/engine/Funct.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The parts are views, so they need to live only until the call returns; a temporary such as
// line.Selected() does. The result is a copy, which lets a line be rebuilt from its own text.
std::u16string Concat(std::initializer_list<std::u16string_view> parts)
{
    std::u16string text;
    for (std::u16string_view part : parts)
        text += part;
    return text;
}

// text + F + "()" with the caret between the brackets.
LineState AppendEmptyCall(const LineState& line, std::u16string_view function)
{
    LineState result;
    result.SetText(Concat({line.text, function, u"()"}));
    result.PutCaret(result.text.size() - 1);
    return result;
}

// The whole line as F's argument, caret at the end.
LineState WrapWholeLine(const LineState& line, std::u16string_view function)
{
    LineState result;
    result.SetText(Concat({function, u"(", line.text, u")"}));
    return result;
}

LineState InsertWithoutSelection(const LineState& line, std::u16string_view function)
{
    // Tested before IsInsert, so a line that counts as a number is wrapped whatever it ends in.
    if (IsNumber(LineToCp1251(line.text)))
        return WrapWholeLine(line, function);
    if (IsInsert(line.text))
        return AppendEmptyCall(line, function);
    return WrapWholeLine(line, function);
}

} // namespace

LineState TypeKey(LineState line, char16_t key)
{
    // Selected() uses substr, which throws when selStart lies beyond the text; the clamping in
    // ReplaceSelection comes too late to help, so the caller must pass a start within the text.
    const std::u16string selected = line.Selected();
    line.ReplaceSelection(selected + key);
    return line;
}

ClearResult ClearLine(LineState line)
{
    if (line.HasSelection()) {
        line.ReplaceSelection(u"");
        return {line, false};
    }
    line.SetText(u"");
    return {line, true};
}

DeleteLeftResult DeleteLeft(LineState line)
{
    if (line.text.empty())
        return {line, false, true};
    if (line.HasSelection()) {
        line.ReplaceSelection(u"");
        return {line, false, false};
    }
    const std::size_t caret = std::min(line.selStart, line.text.size());
    // With nothing to the left the text stays as it is, yet the snapshot is still asked for.
    if (caret == 0) {
        line.PutCaret(0);
        return {line, true, false};
    }
    line.text.erase(caret - 1, 1);
    line.PutCaret(caret - 1);
    return {line, true, false};
}

LineState WrapInBrackets(LineState line)
{
    if (line.HasSelection()) {
        line.ReplaceSelection(Concat({u"(", line.Selected(), u")"}));
        return line;
    }
    if (IsInsert(line.text)) {
        line.SetText(line.text + u"()");
        line.PutCaret(line.text.size() - 1);
        return line;
    }
    line.SetText(Concat({u"(", line.text, u")"}));
    return line;
}

bool EvaluatesSelection(const LineState& line)
{
    return line.HasSelection() && !line.SelectsAll();
}

FactorResult InsertFactor(LineState line, std::u16string_view value)
{
    if (line.text.empty()) {
        line.SetText(value);
        return {line, true};
    }
    if (line.HasSelection()) {
        // The outer brackets keep the product together inside the rest of the line: "3" selected
        // in "2^3" with value "5" gives "2^((3)*5)", where "2^(3)*5" would multiply the power
        // instead.
        line.ReplaceSelection(Concat({u"((", line.Selected(), u")*", value, u")"}));
        return {line, false};
    }
    if (IsInsert(line.text)) {
        line.SetText(line.text + std::u16string(value));
        return {line, true};
    }
    line.SetText(Concat({u"(", line.text, u")*", value}));
    return {line, true};
}

LineState DropNumber(LineState line, std::u16string_view number)
{
    if (IsInsert(line.text))
        line.SetText(line.text + std::u16string(number));
    else
        line.SetText(number);
    return line;
}

std::optional<LineState> DropFunction(LineState line, std::u16string_view function)
{
    if (!IsInsert(line.text))
        return std::nullopt;
    return AppendEmptyCall(line, function);
}

LineState InsertFunction(LineState line, std::u16string_view function)
{
    if (!EvaluatesSelection(line))
        return InsertWithoutSelection(line, function);
    line.ReplaceSelection(Concat({function, u"(", line.Selected(), u")"}));
    return line;
}

LineState InsertFunctionFromList(LineState line, std::u16string_view function)
{
    if (!line.HasSelection())
        return InsertWithoutSelection(line, function);
    // Here the line's ending outranks the selection, unlike in InsertFunction: with "1" selected
    // in "12+", this gives "12+F()", while InsertFunction gives "F(1)2+".
    if (IsInsert(line.text))
        return AppendEmptyCall(line, function);
    line.ReplaceSelection(Concat({function, u"(", line.Selected(), u")"}));
    return line;
}

std::u16string QuickFunctionText(std::u16string_view prefix, std::u16string_view argument)
{
    return Concat({prefix, argument, u")"});
}

std::string LineToCp1251(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t unit : text) {
        // A surrogate half is no character of its own; the page holds none.
        const int code = unit >= 0xD800 && unit <= 0xDFFF ? -1 : cp1251::FromUnicode(unit);
        // One byte goes out for each unit, so offsets match those in text; a surrogate pair
        // becomes two kUnmappable bytes.
        bytes.push_back(code < 0 ? cp1251::kUnmappable : static_cast<char>(code));
    }
    return bytes;
}
