#pragma once

#include <string_view>

// One section of a number picture such as "0.######", ",0.00" or "0.###E-0".
struct PictureSection {
    std::string_view prefix; // literal text written before the number ("-" in "-,0.00")
    bool grouping = false;   // a "," among the integer placeholders
    bool exponent = false;   // "E-0" after the placeholders
    int minFraction = 0;     // "0" placeholders after the point
    int maxFraction = 0;     // "0" and "#" placeholders after the point
};

// A picture of one section, or two separated by ";" where the second is used
// for negative values and writes no sign of its own beyond its literal text.
// The views point into the picture text, which must outlive the result.
struct FormatPicture {
    PictureSection positive;
    PictureSection negative;
    bool hasNegativeSection = false;
};

// Accepts pictures made of: a short literal prefix, integer placeholders
// "#" and "," around exactly one "0", optionally "." with fraction
// placeholders ("0"s before "#"s, at most kMaxPictureFraction), optionally
// "E-0". Throws std::invalid_argument for anything else.
FormatPicture ParseFormatPicture(std::string_view picture);

inline constexpr int kMaxPictureFraction = 64;
inline constexpr int kMaxPicturePrefix = 8;
