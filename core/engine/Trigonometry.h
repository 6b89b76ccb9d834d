#pragma once

#include "core/engine/Extended.h"

// Sine, cosine and tangent of an argument in radians, reduced by pi/2
// exactly before the C library sees it. The x87 unit's own FSIN, FCOS and
// FPTAN (which MinGW-w64's long double functions are) reduce with a 66-bit
// pi, so that COS(1E12) lost most of its digits on Windows while glibc
// reduced exactly; with the reduction here both libraries evaluate only
// arguments within pi/4, where each is accurate to the last bit or two.
Extended ReducedSin(Extended x);
Extended ReducedCos(Extended x);
Extended ReducedTan(Extended x);
