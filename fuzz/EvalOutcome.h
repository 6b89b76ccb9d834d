/*
 * Runs one evaluation and records how it ended, by return or by throw, as a plain struct that can
 * be compared and printed. EvaluateOutcome turns exceptions into a kind and a message, so callers
 * need no handlers of their own. Floating-point fault flags are shared state: they are read after
 * a value returns and cleared before the outcome is handed back.
 */
#pragma once

#include "FuzzCheck.h"

#include "core/engine/FloatFault.h"
#include "core/engine/Funct.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <typeinfo>

// What one evaluation gave: a value, one of the engine's two exception types,
// or something else (which no caller of Evaluate is prepared for).
struct EvalOutcome {
    enum class Kind { Value,
                      ParserError,
                      Fault,
                      Other } kind = Kind::Other;
    Extended value = 0;
    std::string message;
    // Meaningful only when kind is Fault; otherwise it keeps this default.
    FloatFaultKind fault = FloatFaultKind::Invalid;
    int hookCalls = 0;
    // Fault flags still raised after a value came back: a fault nobody
    // reported.
    unsigned pendingFaults = 0;

    std::string Describe() const
    {
        switch (kind) {
        case Kind::Value: return "value " + LongDoubleText(value);
        case Kind::ParserError: return "ERxParserError " + Quoted(message);
        case Kind::Fault: return "EFloatFault " + Quoted(message);
        case Kind::Other: return "other exception " + message;
        }
        return "?";
    }

    // Values are compared by bits, so 0 and -0 differ while identical NaNs match. Only ten bytes
    // count, the size of an 80-bit extended; the rest is padding with no defined content.
    bool SameAs(const EvalOutcome& other) const
    {
        if (kind != other.kind || message != other.message || hookCalls != other.hookCalls)
            return false;
        return kind != Kind::Value || std::memcmp(&value, &other.value, 10) == 0;
    }
};

inline EvalOutcome EvaluateOutcome(std::string_view text, bool degrees, char separator)
{
    EvalOutcome out;
    EvalContext context;
    context.degreeMode = degrees;
    context.decimalSeparator = separator;
    // Counts on the outcome itself, so calls made before a throw are kept.
    context.beforeParserError = [&out] { ++out.hookCalls; };
    try {
        out.value = Evaluate(text, context);
        out.kind = EvalOutcome::Kind::Value;
        // Must come before the ClearFaults below, which would wipe the flags.
        out.pendingFaults = fpu::FaultsAfter(out.value);
    } catch (const ERxParserError& e) {
        out.kind = EvalOutcome::Kind::ParserError;
        out.message = e.Message();
    } catch (const EFloatFault& e) {
        out.kind = EvalOutcome::Kind::Fault;
        out.message = e.Message();
        out.fault = e.Kind();
    } catch (const std::exception& e) {
        out.kind = EvalOutcome::Kind::Other;
        out.message = std::string(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        out.kind = EvalOutcome::Kind::Other;
        out.message = "(not a std::exception)";
    }
    // Reached on every path, so flags from this run cannot leak into the next.
    fpu::ClearFaults();
    return out;
}
