#pragma once

#include "core/engine/Extended.h"

// The C library's exponential, logarithms and square root, with the floating-point flags
// that IEEE 754 gives their results. The engine reads its faults from those
// flags, and not every C library raises them: MinGW-w64's long double
// functions return an infinity or a NaN without a flag. Raising a flag the
// library has raised already changes nothing.
namespace fpu {

// Overflow when a finite argument gives an infinity.
Extended Exp(Extended x);

// Division by zero at 0 (the pole, giving -infinity), invalid operation below.
Extended Log(Extended x);
Extended Log2(Extended x);

// The same at -1 and below -1.
Extended Log1p(Extended x);

// Invalid operation below 0.
Extended Sqrt(Extended x);

} // namespace fpu
