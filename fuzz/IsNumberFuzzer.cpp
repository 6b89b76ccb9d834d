// IsNumber on any text, and what it promises about the text.
//
// Property: a text IsNumber accepts evaluates, to the number it reads as.
// The number test and the expression reader differ in three ways the program
// is built on, so the property is stated as far as they allow:
// - IsNumber takes "," as a decimal point whatever the locale, Evaluate only
//   with "," as the locale's separator: the text is evaluated with ",";
// - a number beyond the Extended range ("1E5000", a hexadecimal literal of
//   thousands of digits) is a number to the test but overflows when it is
//   evaluated: the overflow fault is accepted when the number is that large;
// - a sign directly before the exponent letter ("-E5", "+e-3") is a number
//   to the test (a mantissa without digits is zero), but at the start of an
//   expression the sign becomes a subtraction from zero and "E5" is no
//   operand: such texts are left out.
// A decimal text evaluates to exactly its conversion; a prefixed one to the
// exact value of its digits while they fit 64 bits.
#include "EvalOutcome.h"

#include "core/engine/DecimalText.h"
#include "core/engine/UnString.h"

#include <cstdint>

namespace {

// The exact value of a prefixed literal's digits, when they fit 64 bits.
bool SmallPrefixedValue(std::string_view digits, int base, Extended& value)
{
    std::uint64_t v = 0;
    for (char c : digits) {
        int d = c >= '0' && c <= '9' ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : c - 'A' + 10);
        if (v > (UINT64_MAX - static_cast<unsigned>(d)) / static_cast<unsigned>(base))
            return false;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    value = static_cast<Extended>(v);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fpu::InitFloatingPoint();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool number = IsNumber(text);
    FUZZ_CHECK(IsNumber(text) == number, Quoted(text));
    if (!number)
        return 0;

    const std::string t = StripSpaces(text);
    const Detail detail = [&] { return "text " + Quoted(text); };
    FUZZ_CHECK(!t.empty(), detail());
    if (t.size() >= 2 && (t[0] == '+' || t[0] == '-') && (t[1] == 'E' || t[1] == 'e'))
        return 0;

    const EvalOutcome outcome = EvaluateOutcome(text, true, ',');
    const Detail described = [&] { return detail() + "\n" + outcome.Describe(); };

    const char first = t[0];
    const bool prefixed = first == '$' || first == 'B' || first == 'b' || first == 'O' || first == 'o';
    if (prefixed) {
        if (outcome.kind == EvalOutcome::Kind::Fault) {
            // Only a literal as long as the largest value of the range
            // overflows: from 4096 hexadecimal, 5462 octal or 16384 binary
            // digits on (leading zeros count: the place of every digit is
            // formed).
            const std::size_t digits = t.size() - 1;
            const std::size_t limit = first == '$' ? 4096 : (first == 'B' || first == 'b' ? 16384 : 5462);
            FUZZ_CHECK(outcome.fault == FloatFaultKind::Overflow && digits >= limit, described());
            return 0;
        }
        FUZZ_CHECK(outcome.kind == EvalOutcome::Kind::Value, described());
        const int base = first == '$' ? 16 : (first == 'B' || first == 'b' ? 2 : 8);
        Extended expected;
        if (SmallPrefixedValue(std::string_view(t).substr(1), base, expected))
            FUZZ_CHECK(outcome.value == expected, described() + "\nexpected " + LongDoubleText(expected));
        return 0;
    }

    Extended expected = 0;
    const DecimalStatus status = ParseDecimal(ReplaceChar(t, ',', '.'), expected);
    FUZZ_CHECK(status != DecimalStatus::NotANumber, described());
    if (status == DecimalStatus::Overflow) {
        FUZZ_CHECK(outcome.kind == EvalOutcome::Kind::Fault && outcome.fault == FloatFaultKind::Overflow, described());
        return 0;
    }
    FUZZ_CHECK(outcome.kind == EvalOutcome::Kind::Value, described());
    FUZZ_CHECK(outcome.value == expected, described() + "\nexpected " + LongDoubleText(expected));
    return 0;
}
