#pragma once

#include "core/engine/Extended.h"
#include "core/engine/Separators.h"

#include <string>
#include <string_view>

// The picture every result is written with, from the money box, the
// precision (0..32; values outside are clamped) and the exponent box:
// money -> ",0.00;-,0.00"; otherwise "0" or "0." + precision * "#", then
// "E-0" when exponent notation is on.
std::string BuildResultFormat(bool money, int precision, bool exponent);

// Renders a value by a picture: "0", "0." + N "#", "0E-0", "0." + N "#" +
// "E-0", ",0.00;-,0.00" or "0.#". At most 18 significant digits are shown;
// fixed pictures switch to "1,23456789012346E20" from 1E18 up. Infinities
// and NaN read "INF", "-INF" and "NAN". Throws std::invalid_argument for a
// picture of another shape.
std::string FormatByPicture(const std::string& picture, Extended value, const Separators& seps);

// How every result is written into the expression line: rendered by the
// picture with "." as the decimal point, so that it reads back as a number.
// A thousands separator of "," or "." is written as a blank, which the
// evaluator skips like the blank and no-break space groups of other locales.
std::string FormatResult(Extended value, const std::string& resultFormat, const Separators& seps);

// The text with every blank (code 32) removed; no-break spaces (160) stay.
std::string RemoveBlanks(std::string_view text);
