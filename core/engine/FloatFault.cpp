/*
 * Sets up the floating-point state at program start and turns recorded faults into exceptions.
 * Both RaiseFault forms clear the sticky flags before they throw, or the next check after the
 * handler would report the same fault again.
 */
#include "core/engine/FloatFault.h"

namespace {

const char* FaultMessage(FloatFaultKind kind)
{
    switch (kind) {
    case FloatFaultKind::Invalid: return "Invalid floating point operation";
    case FloatFaultKind::DivideByZero: return "Floating point division by zero";
    case FloatFaultKind::Overflow: return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

} // namespace

EFloatFault::EFloatFault(FloatFaultKind kind)
    : Exception(FaultMessage(kind)), kind_(kind) { }

namespace fpu {

void InitFloatingPoint()
{
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    // Precision control 64 bits, round to nearest, all exceptions masked.
    unsigned short cw = 0x037F;
    __asm__ __volatile__("fldcw %0"
                         :
                         : "m"(cw));
#endif
    std::fesetround(FE_TONEAREST);
    ClearFaults();
}

void RaiseFault(unsigned flags)
{
    ClearFaults();
    if (flags & kInvalid)
        throw EFloatFault(FloatFaultKind::Invalid);
    if (flags & kDivideByZero)
        throw EFloatFault(FloatFaultKind::DivideByZero);
    // Overflow is what remains once the first two bits are ruled out, so the caller must pass at
    // least one fault bit.
    throw EFloatFault(FloatFaultKind::Overflow);
}

void RaiseFault(FloatFaultKind kind)
{
    ClearFaults();
    throw EFloatFault(kind);
}

} // namespace fpu
