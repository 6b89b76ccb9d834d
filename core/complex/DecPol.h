#pragma once

#include "core/engine/Extended.h"

// Complex arithmetic of the complex-number panel. A number travels as two
// separate Extended values: rectangular (re, im) = re + j*im, or polar
// (r, phi) = r * e^(j*phi) with phi in degrees. Nothing here normalises a
// number: a negative modulus or an argument outside (-180, 180] passes
// through "*" and "/" unchanged.
//
// Every routine takes its inputs by value, so the outputs may be the very
// variables that hold an input. Floating-point faults (division by a zero
// modulus, 0/0, overflow) throw EFloatFault right after the operation that
// raised them; outputs written before that keep their new values, the others
// their old ones. The fault flags are cleared on entry, so a flag left behind
// by earlier code is never blamed on this arithmetic.

// (re, im) -> (r, phi); phi lies in (-180, 180], and 0 + j0 gives (0, 90).
void RectToPolar(Extended re, Extended im, Extended& r, Extended& phi);

// (r, phi) -> (re, im), with no special case for right angles: (1, 90) gives
// an re of the order of 1E-20.
void PolarToRect(Extended r, Extended phi, Extended& re, Extended& im);

// op is '+', '-', '*' or '/'; "*" and "/" go through polar form. The result is
// rectangular, or polar when ConvertResult is true. Any other op leaves the
// outputs as they were (the conversion still runs on them).
void RectOperation(char op, bool ConvertResult, Extended re1, Extended im1, Extended re2,
                   Extended im2, Extended& result1, Extended& result2);

// op is '+', '-', '*' or '/'; "+" and "-" go through rectangular form, "*" and
// "/" work on the polar parts directly (170 + 170 stays 340). The result is
// polar, or rectangular when ConvertResult is true. Any other op leaves the
// outputs as they were (the conversion still runs on them).
void PolarOperation(char op, bool ConvertResult, Extended r1, Extended phi1, Extended r2,
                    Extended phi2, Extended& result1, Extended& result2);
