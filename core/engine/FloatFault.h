#pragma once

#include "core/text/Exceptions.h"
#include "core/engine/Extended.h"

#include <cfenv>

// The three floating-point faults the program treats as errors. Underflow,
// denormal operands and inexact results are never errors.
enum class FloatFaultKind { Invalid,
                            DivideByZero,
                            Overflow };

// A trapped floating-point fault, with the platform's message for its kind.
class EFloatFault : public Exception {
public:
    explicit EFloatFault(FloatFaultKind kind);
    FloatFaultKind Kind() const noexcept { return kind_; }

private:
    FloatFaultKind kind_;
};

namespace fpu {

// Status-flag bits of the three faults, the same in the x87 status word and in
// MXCSR.
inline constexpr unsigned kInvalid = 0x01;
inline constexpr unsigned kDivideByZero = 0x04;
inline constexpr unsigned kOverflow = 0x08;
inline constexpr unsigned kFaults = kInvalid | kDivideByZero | kOverflow;

// Full 64-bit significand, round to nearest, every exception masked (faults
// are read from the flags instead of trapping), flags clear. Called once by
// every program at start.
void InitFloatingPoint();

// Clears the sticky status flags. This runs for every expression and after
// every fault, so on x86 it clears the two flag registers directly instead of
// saving and reloading the whole floating-point environment.
inline void ClearFaults()
{
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__)) && defined(__SSE__)
    __asm__ __volatile__("fnclex");
    unsigned sse;
    __asm__ __volatile__("stmxcsr %0"
                         : "=m"(sse));
    if (sse & 0x3F) {
        sse &= ~0x3Fu;
        __asm__ __volatile__("ldmxcsr %0"
                             :
                             : "m"(sse));
    }
#else
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

// The fault flags raised so far, read only after x has been computed: the
// value is an input of the instruction that reads the flags, so the compiler
// can neither sink the computation below the read nor drop it.
inline unsigned FaultsAfter(Extended x)
{
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    unsigned short x87;
    __asm__ __volatile__("fnstsw %0"
                         : "=a"(x87)
                         : "f"(x));
    unsigned sse = 0;
#if defined(__SSE__)
    __asm__ __volatile__("stmxcsr %0"
                         : "=m"(sse));
#endif
    return (x87 | sse) & kFaults;
#else
    volatile Extended sink = x;
    (void)sink;
    unsigned flags = 0;
    if (std::fetestexcept(FE_INVALID)) flags |= kInvalid;
    if (std::fetestexcept(FE_DIVBYZERO)) flags |= kDivideByZero;
    if (std::fetestexcept(FE_OVERFLOW)) flags |= kOverflow;
    return flags;
#endif
}

// The same for a value computed by long double arithmetic alone (+ - * /),
// which on x86 runs on the x87 unit only: its faults are in the x87 status
// word, and MXCSR need not be read.
inline unsigned ArithmeticFaultsAfter(Extended x)
{
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    unsigned short x87;
    __asm__ __volatile__("fnstsw %0"
                         : "=a"(x87)
                         : "f"(x));
    return x87 & kFaults;
#else
    return FaultsAfter(x);
#endif
}

// Clears the flags and throws EFloatFault for the first fault in flags
// (invalid operation before division by zero before overflow).
[[noreturn]] void RaiseFault(unsigned flags);

// Raises the fault kind directly (for faults detected by a range test).
[[noreturn]] void RaiseFault(FloatFaultKind kind);

// Throws if computing x (or anything before it) raised a fault.
inline Extended Check(Extended x)
{
    if (unsigned flags = FaultsAfter(x)) [[unlikely]]
        RaiseFault(flags);
    return x;
}

} // namespace fpu
