#pragma once

#include "core/text/Exceptions.h"

#include <functional>
#include <string>

// Identifiers of the evaluation errors; the numbers are those of the
// program's message table.
enum class ParserErrorId : int {
    ErrFloat = 61150,
    ErrLogArg = 61151,
    ErrSqrtArg = 61152,
    ErrDivZero = 61153,
    ErrBracket = 61154,
    ErrSyntax = 61155,
    // The expression nests brackets or function calls deeper than the parser
    // follows; it is reported instead of overrunning the stack.
    ErrNesting = 61156,
};

// The one exception the expression engine raises for a bad expression.
class ERxParserError : public Exception {
public:
    using Exception::Exception;
};

// Raised for ErrNesting. It passes the division and function guards
// unchanged: it is a limit of the parser, not an arithmetic error.
class ERxNestingError : public ERxParserError {
public:
    using ERxParserError::ERxParserError;
};

// What the engine reads from the window for one evaluation.
struct EvalContext {
    // Angle unit of PI and the trigonometric functions: true for degrees.
    bool degreeMode = true;
    // The locale's decimal separator (Windows-1251); "." is accepted too.
    char decimalSeparator = '.';
    // Called by ParserError before it raises: the window writes the
    // protocol's error line there and moves the focus.
    std::function<void()> beforeParserError;
};

// Message text (Windows-1251) of an identifier.
const std::string& ParserErrorMessage(ParserErrorId id);

// Calls the context's hook, then raises ERxParserError with the identifier's
// message.
[[noreturn]] void ParserError(ParserErrorId id, const EvalContext& context);
