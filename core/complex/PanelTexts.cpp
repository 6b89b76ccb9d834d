/*
 * Builds the strings of the complex-number panel and keeps no state between calls. ShowNumber
 * formats both parts and hands the finished texts to DisplayText, so the result line shows the
 * same digits as the fields. The algebraic flag chooses the form wherever the two differ.
 */
#include "core/complex/PanelTexts.h"

#include "core/text/Cp1251.h"
#include "core/format/ResultFormat.h"

#include <algorithm>

std::string_view FormSeparator(bool algebraic)
{
    return algebraic ? " + j" : " * Ej";
}

// The parts are joined as text, so a negative second part keeps its own sign: "3" and "-4" give "3
// + j-4".
std::string DisplayText(bool algebraic, std::string_view first, std::string_view second)
{
    std::string text(first);
    text += FormSeparator(algebraic);
    text += second;
    return text;
}

std::string ArgumentText(Extended degrees, const Separators& separators)
{
    // One decimal is all an argument ever shows, so a value read back from
    // the field is only that precise.
    std::string text = FormatByPicture("0.#", degrees, separators);
    // With a comma as the decimal separator the formatted text may hold one; the argument shows
    // "." in either case.
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

ShownNumber ShowNumber(bool algebraic, Extended first, Extended second,
                       const std::string& resultFormat, const Separators& separators)
{
    ShownNumber shown;
    shown.first = FormatResult(first, resultFormat, separators);
    // Only the argument leaves the result picture: however many digits that asks for, 53.13
    // degrees is shown as "53.1".
    shown.second = algebraic ? FormatResult(second, resultFormat, separators)
                             : ArgumentText(second, separators);
    shown.display = DisplayText(algebraic, shown.first, shown.second);
    return shown;
}

std::string OperationLine(std::string_view firstOperand, char operation,
                          std::string_view secondOperand, std::string_view result)
{
    std::string line = "(";
    line += firstOperand;
    line += ") ";
    line += operation;
    line += " (";
    line += secondOperand;
    line += ") = ";
    line += result;
    return line;
}

std::string ConversionLine(std::string_view before, std::string_view after)
{
    std::string line(before);
    line += " = ";
    line += after;
    return line;
}

FieldPair FieldCaptions(bool algebraic, bool pending)
{
    if (algebraic)
        return pending ? FieldPair{"A1 =", "B1 ="} : FieldPair{"A =", "B ="};
    return pending ? FieldPair{"r1 =", "j1 ="} : FieldPair{"r =", "j ="};
}

FieldPair FieldHints(bool algebraic)
{
    // The literals are UTF-8 and the panel's texts Windows-1251, so these need converting; the
    // ASCII captions above are the same in both.
    if (algebraic)
        return {cp1251::FromUtf8("Действительная часть комплексного числа"),
                cp1251::FromUtf8("Мнимая часть комплексного числа")};
    return {cp1251::FromUtf8("Модуль комплексного числа"),
            cp1251::FromUtf8("Аргумент комплексного числа")};
}

FieldPair ClearedFields(bool algebraic)
{
    // Fixed texts, not the outcome of a conversion: RectToPolar gives 90 degrees for zero, while
    // the cleared field shows -90.
    return algebraic ? FieldPair{"0", "0"} : FieldPair{"0", "-90"};
}

std::string OperationPendingMessage()
{
    return cp1251::FromUtf8(
        "Логическая опреация уже произведена. Нажмите \"=\" для вывода результатов");
}
