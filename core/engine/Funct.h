#pragma once

#include "core/engine/Extended.h"
#include "core/engine/ParserError.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The expression engine. Texts are Windows-1251.

// Evaluates one expression: removes blanks and no-break spaces, parses the
// rest with a fresh parser and returns its value. Raises ERxParserError for a
// bad expression and EFloatFault for a floating-point fault outside the
// division and function guards.
Extended Evaluate(std::string_view text, const EvalContext& context);

// Deepest nesting of brackets and function calls that evaluates.
inline constexpr int kMaxNesting = 10000;
// Nesting the parser follows on the caller's own stack; deeper expressions
// are parsed on a helper thread with a large stack.
inline constexpr int kNestingOnCallerStack = 200;

// Recursive-descent parser over the prepared text, one per evaluation.
//
// An error does not unwind the recursion: the level that finds it calls the
// error hook at once (so the protocol's lines come in the order the errors
// happen), records the error, and every level above returns straight away;
// Run raises the recorded error once at the top. The division and function
// guards replace a recorded error exactly where an exception would have been
// caught.
class TRxMathParser {
public:
    explicit TRxMathParser(const EvalContext& context)
        : FContext(context) { }

    // Prepares the text (upper case, no control characters, blanks or
    // no-break spaces, a "0" before a leading sign, a closing NUL) and
    // returns the value of the sum it starts with; whatever follows a
    // top-level ")", ",", "<", "=" or ">" is ignored.
    Extended Run(std::string_view text);

    // Values of the prefixed literals' digit strings, formed from the lowest
    // digit upwards with exact integer powers of the base. An overflow is
    // left in the floating-point status flags.
    static Extended BinToValue(std::string_view digits);
    static Extended OctToValue(std::string_view digits);
    static Extended HexToValue(std::string_view digits);

private:
    enum class Failure { None,
                         Parser,
                         Fault };

    Extended ParseSum();
    Extended ParseProduct();
    Extended ParsePower();
    Extended ParseOperand();
    bool ReadNumber(Extended& value);
    bool ReadConstant(Extended& value);
    bool ReadFunctionName(int& index);

    unsigned char Current() const { return static_cast<unsigned char>(FText[FPos]); }
    unsigned char At(std::size_t pos) const { return static_cast<unsigned char>(FText[pos]); }

    bool Failed() const { return FFailure != Failure::None; }
    // Records a parser error after the hook has written its protocol line.
    void Fail(ParserErrorId id);
    // Records a floating-point fault if computing x raised one; the second
    // form for values of plain long double arithmetic.
    bool FaultAfter(Extended x);
    bool ArithmeticFaultAfter(Extended x);
    // Throws the recorded error.
    [[noreturn]] void RaiseFailure() const;
    Extended ParseAll();
    void EnterNesting();

    // The parser's fields all carry the prefix F, after its two oldest,
    // FText and FPos.
    const EvalContext& FContext;
    // The prepared expression, ending in a NUL that belongs to it. FPos is
    // the index of the current character (0-based here).
    std::string FText;
    std::size_t FPos = 0;
    int FDepth = 0;
    Failure FFailure = Failure::None;
    ParserErrorId FFailedId = ParserErrorId::ErrSyntax;
    unsigned FFaultFlags = 0;
};

// The 34 function names, in the order they are tried.
inline constexpr int kFunctionCount = 34;
extern const std::array<const char*, kFunctionCount> FunctionNames;

// Computes function number index (of FunctionNames) on x. Argument checks
// raise through ParserError; floating-point faults (also the magnitudes that
// no 64-bit integer holds) are left in the status flags for the caller's
// guard, which reads them with fpu::FaultsAfter on the result.
Extended ComputeFunction(int index, Extended x, const EvalContext& context);

// The same without raising: a refused argument sets refusal (the error the
// check would raise) and returns 0.
Extended TryComputeFunction(int index, Extended x, const EvalContext& context, std::optional<ParserErrorId>& refusal);

// FACT: the product 2*3*...*n with n = |x| rounded to the nearest integer;
// 0! is 1. Faults are left in the status flags, as above.
Extended Factorial(Extended x);

// base ^ exponent as the "^" operator computes it.
Extended Power(Extended base, Extended exponent);

// Radix writers: the magnitude of x truncated towards zero, as "b" + binary,
// "o" + octal or "$" + hexadecimal digits (at least two).
std::string ValueToBin(Extended x);
std::string ValueToOct(Extended x);
std::string ValueToHex(Extended x);
std::string HexDigit(int digit);

// Is the text, without blanks and no-break spaces, one number literal:
// decimal (with "." or "," as point) or with a "$", "B"/"b" or "O"/"o" prefix.
bool IsNumber(std::string_view text);
