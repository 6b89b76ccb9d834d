#pragma once

#include <limits>

// Every value the calculator computes is an 80-bit x87 extended number.
using Extended = long double;

// A compiler whose long double is narrower (MSVC's is the 64-bit double)
// cannot build the program: results would lose three digits and the range
// would end at 1.8E+308 instead of 1.1E+4932.
static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the 80-bit x87 extended-precision type");
