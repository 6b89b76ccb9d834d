/*
 * Splits a number picture at its first ";" and reads each section from left to right with a single
 * index: literal prefix, integer placeholders, optional fraction, optional exponent. A section is
 * accepted only when the index reaches its end, so leftover text is rejected. Each rejection
 * quotes the whole picture, whichever section failed.
 */
#include "core/format/FormatPicture.h"

#include <stdexcept>
#include <string>

namespace {

bool IsPlaceholder(char c)
{
    return c == '0' || c == '#' || c == ',' || c == '.';
}

[[noreturn]] void Reject(std::string_view picture)
{
    throw std::invalid_argument("Unsupported number picture \"" + std::string(picture) + "\"");
}

PictureSection ParseSection(std::string_view text, std::string_view picture)
{
    PictureSection section;
    std::size_t i = 0;
    while (i < text.size() && !IsPlaceholder(text[i]))
        ++i;
    if (i > static_cast<std::size_t>(kMaxPicturePrefix))
        Reject(picture);
    section.prefix = text.substr(0, i);

    // One "0" among the integer placeholders: a single integer digit is
    // always written, and no picture asks for more.
    int integerZeros = 0;
    // Only the presence of a comma counts, not its place: "#,##0" and ",0" give the same section.
    for (; i < text.size() && (text[i] == '0' || text[i] == '#' || text[i] == ','); ++i) {
        if (text[i] == ',')
            section.grouping = true;
        else if (text[i] == '0')
            ++integerZeros;
    }
    // Also rejects an empty section or one of literal text alone, where the count is 0.
    if (integerZeros != 1)
        Reject(picture);

    if (i < text.size() && text[i] == '.') {
        ++i;
        bool optionalSeen = false;
        for (; i < text.size() && (text[i] == '0' || text[i] == '#'); ++i) {
            // ".00##" gives minFraction 2 and maxFraction 4, while ".0#0" is rejected.
            if (text[i] == '#') {
                optionalSeen = true;
            } else {
                if (optionalSeen)
                    Reject(picture);
                ++section.minFraction;
            }
            ++section.maxFraction;
        }
        if (section.maxFraction > kMaxPictureFraction)
            Reject(picture);
    }

    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        // The length test comes first so that text[i + 1] and text[i + 2] exist. "E-00" passes
        // here but fails the end check below.
        if (i + 2 >= text.size() || text[i + 1] != '-')
            Reject(picture);
        if (text[i + 2] != '0')
            Reject(picture);
        i += 3;
        section.exponent = true;
    }

    if (i != text.size())
        Reject(picture);
    return section;
}

} // namespace

FormatPicture ParseFormatPicture(std::string_view picture)
{
    FormatPicture result;
    const std::size_t split = picture.find(';');
    // Without a ";" split is npos, and substr then takes the whole picture.
    result.positive = ParseSection(picture.substr(0, split), picture);
    if (split != std::string_view::npos) {
        result.negative = ParseSection(picture.substr(split + 1), picture);
        result.hasNegativeSection = true;
    }
    return result;
}
