/*
 * Evaluates one expression at a time, converting between the UTF-8 of the command line and the
 * Windows-1251 of the engine. The constructor settles the result picture, the separators and the
 * angle mode once. Each EvaluateLine call builds a fresh EvalContext from them and appends its
 * lines to the caller's string.
 */
#include "cli/CalcRunner.h"

#include "core/text/Cp1251.h"
#include "core/text/Exceptions.h"
#include "core/engine/Funct.h"
#include "core/format/ResultFormat.h"

namespace {

const std::string& ErrorMark()
{
    static const std::string mark = "Ошибка";
    return mark;
}

} // namespace

CalcRunner::CalcRunner(const CalcOptions& options, const Separators& separators)
    : protocol_(options.protocol), separators_(separators), picture_(BuildResultFormat(options.money, options.precision, options.exponent)), degreeMode_(!options.radians)
{
}

bool CalcRunner::EvaluateLine(std::string_view expression, std::string& out)
{
    EvalContext context;
    context.degreeMode = degreeMode_;
    context.decimalSeparator = separators_.decimal;
    if (protocol_) {
        // The protocol's error line: the expression as typed, " = ", the mark.
        context.beforeParserError = [&] {
            out.append(expression);
            out += " = ";
            out += ErrorMark();
            out += '\n';
        };
    }
    try {
        Extended value = Evaluate(cp1251::FromUtf8(expression), context);
        // Formatting comes before the first append, so an Exception thrown by it leaves no
        // half-written "expression = " ahead of the error line.
        std::string result = cp1251::ToUtf8(FormatResult(value, picture_, separators_));
        if (protocol_) {
            out.append(expression);
            out += " = ";
        }
        out += result;
        out += '\n';
        return true;
    } catch (const Exception& e) {
        out += ErrorMark();
        out += ": ";
        out += cp1251::ToUtf8(ErrorReportText(e.Message()));
        out += '\n';
        return false;
    }
}
