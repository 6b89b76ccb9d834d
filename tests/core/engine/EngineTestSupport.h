/*
 * Runs one expression through Evaluate and turns whatever happens into an Outcome that tests can
 * compare. Attempt does the run and catches both kinds of exception; ValueOf builds on it for
 * expressions that must succeed, with Describe wording the failure message. The functions are
 * inline so that several test sources can include the header.
 */
#pragma once

#include "core/text/Cp1251.h"
#include "core/engine/FloatFault.h"
#include "core/engine/Funct.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

// Outcome of one evaluation: a value, a parser error (by its message) or a
// floating-point fault, plus how often the error hook ran (the protocol's
// error lines).
struct Outcome {
    // Attempt sets at most one of the three; all stay empty when a parser error has an unknown
    // message.
    std::optional<Extended> value;
    std::optional<ParserErrorId> parserError;
    std::optional<FloatFaultKind> fault;
    int hookCalls = 0;
};

// The error is recognised by its text. The walk needs ErrFloat to stay the first id and ErrNesting
// the last, with no gaps between; an id added outside that range would not be found.
inline std::optional<ParserErrorId> IdOfMessage(const std::string& message)
{
    for (int id = static_cast<int>(ParserErrorId::ErrFloat); id <= static_cast<int>(ParserErrorId::ErrNesting); ++id)
        if (ParserErrorMessage(static_cast<ParserErrorId>(id)) == message)
            return static_cast<ParserErrorId>(id);
    return std::nullopt;
}

inline Outcome Attempt(const std::string& utf8, bool degrees = true, char separator = '.')
{
    Outcome out;
    EvalContext context;
    context.degreeMode = degrees;
    context.decimalSeparator = separator;
    // out is captured by reference, so calls made before an exception is thrown are still counted.
    context.beforeParserError = [&out] { ++out.hookCalls; };
    try {
        out.value = Evaluate(cp1251::FromUtf8(utf8), context);
    } catch (const ERxParserError& e) {
        out.parserError = IdOfMessage(e.Message());
        EXPECT_TRUE(out.parserError.has_value()) << "unknown message for " << utf8;
    } catch (const EFloatFault& e) {
        out.fault = e.Kind();
    }
    return out;
}

inline const char* IdName(ParserErrorId id)
{
    switch (id) {
    case ParserErrorId::ErrFloat: return "ErrFloat";
    case ParserErrorId::ErrLogArg: return "ErrLogArg";
    case ParserErrorId::ErrSqrtArg: return "ErrSqrtArg";
    case ParserErrorId::ErrDivZero: return "ErrDivZero";
    case ParserErrorId::ErrBracket: return "ErrBracket";
    case ParserErrorId::ErrSyntax: return "ErrSyntax";
    case ParserErrorId::ErrNesting: return "ErrNesting";
    }
    return "?";
}

inline std::string Describe(const Outcome& o)
{
    if (o.value) {
        char buf[64];
        // 21 significant digits are enough to tell any two 80-bit values apart.
        std::snprintf(buf, sizeof buf, "value %.21Lg", *o.value);
        return buf;
    }
    if (o.parserError)
        return std::string("parser error ") + IdName(*o.parserError);
    if (o.fault)
        return "fault " + std::to_string(static_cast<int>(*o.fault));
    return "nothing";
}

// The value of an expression that must evaluate.
inline Extended ValueOf(const std::string& utf8, bool degrees = true, char separator = '.')
{
    Outcome o = Attempt(utf8, degrees, separator);
    EXPECT_TRUE(o.value.has_value()) << utf8 << ": " << Describe(o);
    return o.value.value_or(-999999);
}
