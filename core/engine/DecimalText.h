#pragma once

#include "core/engine/Extended.h"

#include <string_view>

// Decimal number text as the program reads it: an optional sign, digits with
// at most one "." where the digits before or after it may be missing, then
// optionally "E" or "e", an optional sign and at least one digit. The mantissa
// may lack digits altogether when a point or an exponent is there ("-.",
// "-E5"); it then counts as zero. A lone sign and the empty text are no number.
bool IsDecimalText(std::string_view text);

enum class DecimalStatus { Converted,
                           NotANumber,
                           Overflow };

// Converts such a text to the nearest Extended, without raising anything:
// NotANumber for another shape, Overflow beyond the Extended range (value
// untouched in both cases). point is a second character taken as the decimal
// point besides ".".
DecimalStatus ParseDecimal(std::string_view text, Extended& value, char point = '.');

// Converts such a text to the nearest Extended. Returns false, leaving value
// alone, when the text has another shape. A number beyond the Extended range
// raises the overflow fault; one too small for it becomes a denormal or zero.
// point is a second character taken as the decimal point besides ".".
bool ConvertDecimal(std::string_view text, Extended& value, char point = '.');
