// Evaluate on any text, in either angle mode and with any decimal separator.
//
// Input: the first byte chooses the angle mode (bit 0) and the separator
// (bits 1-2: ".", ",", or the next byte of the input); the rest is the
// expression (Windows-1251).
//
// Properties:
// - a value comes back, or ERxParserError or EFloatFault is raised; anything
//   else aborts;
// - a value is never a NaN and leaves no fault flag behind (a fault that
//   nobody reported);
// - a parser error carries one of the engine's messages and wrote at least
//   one protocol line through the hook; a value or a floating-point fault
//   wrote none;
// - evaluating the same text again gives the same outcome (no state
//   survives an evaluation).
#include "EvalOutcome.h"

#include "core/engine/ParserError.h"

#include <cstdint>

namespace {

bool IsEngineMessage(const std::string& message)
{
    for (int id = static_cast<int>(ParserErrorId::ErrFloat); id <= static_cast<int>(ParserErrorId::ErrNesting); ++id)
        if (ParserErrorMessage(static_cast<ParserErrorId>(id)) == message)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fpu::InitFloatingPoint();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned mode = data[0];
    const bool degrees = (mode & 1) != 0;
    std::size_t start = 1;
    char separator = '.';
    switch ((mode >> 1) & 3) {
    case 0: separator = '.'; break;
    case 1: separator = ','; break;
    default:
        // Any character a locale could name; a NUL is none.
        if (size < 2 || data[1] == 0)
            return 0;
        separator = static_cast<char>(data[1]);
        start = 2;
        break;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + start, size - start);
    const Detail context = [&] {
        return "text " + Quoted(text) + ", degrees " + std::to_string(degrees) + ", separator " +
               Quoted(std::string_view(&separator, 1));
    };

    const EvalOutcome first = EvaluateOutcome(text, degrees, separator);
    const Detail detail = [&] { return context() + "\n" + first.Describe(); };
    FUZZ_CHECK(first.kind != EvalOutcome::Kind::Other, detail());
    if (first.kind == EvalOutcome::Kind::Value) {
        FUZZ_CHECK(!std::isnan(first.value), detail());
        FUZZ_CHECK(first.pendingFaults == 0, detail() + "\npending fault flags " + std::to_string(first.pendingFaults));
        FUZZ_CHECK(first.hookCalls == 0, detail() + "\nprotocol lines " + std::to_string(first.hookCalls));
    } else if (first.kind == EvalOutcome::Kind::ParserError) {
        FUZZ_CHECK(IsEngineMessage(first.message), detail());
        FUZZ_CHECK(first.hookCalls >= 1, detail());
    } else {
        FUZZ_CHECK(first.hookCalls == 0, detail() + "\nprotocol lines " + std::to_string(first.hookCalls));
    }

    const EvalOutcome second = EvaluateOutcome(text, degrees, separator);
    FUZZ_CHECK(second.SameAs(first), detail() + "\nagain: " + second.Describe());
    return 0;
}
