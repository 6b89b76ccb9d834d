/*
 * Calls the C library and raises the fault flags itself, judging by the argument or, for Exp, by
 * the infinite result, so that a later flag check sees the fault.
 */
#include "core/engine/FlaggedMath.h"

#include <cfenv>
#include <cmath>

namespace fpu {

namespace {

// Raises the faults of a logarithm whose pole is at the given argument.
Extended LogarithmFlags(Extended x, Extended pole, Extended result)
{
    if (x == pole)
        std::feraiseexcept(FE_DIVBYZERO);
    else if (x < pole)
        std::feraiseexcept(FE_INVALID);
    return result;
}

} // namespace

Extended Exp(Extended x)
{
    const Extended result = std::exp(x);
    // An infinite argument gives an exact infinity, so only a finite one counts as overflow.
    if (std::isinf(result) && std::isfinite(x))
        std::feraiseexcept(FE_OVERFLOW | FE_INEXACT);
    return result;
}

Extended Log(Extended x) { return LogarithmFlags(x, 0, std::log(x)); }

Extended Log2(Extended x) { return LogarithmFlags(x, 0, std::log2(x)); }

Extended Log1p(Extended x) { return LogarithmFlags(x, -1, std::log1p(x)); }

Extended Sqrt(Extended x)
{
    if (x < 0)
        std::feraiseexcept(FE_INVALID);
    return std::sqrt(x);
}

} // namespace fpu
