/*
 * Turns an error identifier into its Windows-1251 message and raises it as an exception. The texts
 * are kept in UTF-8 and converted together on the first lookup. ParserError picks the exception
 * type from the identifier.
 */
#include "core/engine/ParserError.h"

#include "core/text/Cp1251.h"

#include <array>

namespace {

struct MessageEntry {
    ParserErrorId id;
    const char* utf8;
};

constexpr std::array<MessageEntry, 7> kMessages = {{
    {ParserErrorId::ErrFloat, "Ошибка в операции с плавающей точкой"},
    {ParserErrorId::ErrLogArg, "Выражение под логарифмом меньне нуля"},
    {ParserErrorId::ErrSqrtArg, "Выражение под корнем меньне нуля"},
    {ParserErrorId::ErrDivZero, "Деление на нуль"},
    {ParserErrorId::ErrBracket, "Не хватает скобочки"},
    {ParserErrorId::ErrSyntax, "Синтаксическая ошибка"},
    {ParserErrorId::ErrNesting, "Слишком глубокая вложенность выражения"},
}};

} // namespace

const std::string& ParserErrorMessage(ParserErrorId id)
{
    // Built once, in the order of kMessages, and kept until the program exits, so the returned
    // references stay valid.
    static const auto table = [] {
        std::array<std::string, kMessages.size()> texts;
        for (std::size_t i = 0; i < kMessages.size(); ++i)
            texts[i] = cp1251::FromUtf8(kMessages[i].utf8);
        return texts;
    }();
    for (std::size_t i = 0; i < kMessages.size(); ++i)
        if (kMessages[i].id == id)
            return table[i];
    // An unknown identifier gets the syntax message: 61155 - 61150 = 5, its index only while
    // kMessages follows the enum's order.
    return table[static_cast<std::size_t>(ParserErrorId::ErrSyntax) - static_cast<std::size_t>(ParserErrorId::ErrFloat)];
}

void ParserError(ParserErrorId id, const EvalContext& context)
{
    // Calling an empty std::function would throw bad_function_call.
    if (context.beforeParserError)
        context.beforeParserError();
    if (id == ParserErrorId::ErrNesting)
        throw ERxNestingError(ParserErrorMessage(id));
    throw ERxParserError(ParserErrorMessage(id));
}
