/*
 * Finds the decimal and thousands separators of the locale and reduces each to one Windows-1251
 * character. Both sources, the C library and the Windows regional settings, go through
 * SeparatorFromUtf8, which supplies the fallback for an unset or unusable text.
 */
#include "core/engine/Separators.h"

#include "core/text/Cp1251.h"

#include <clocale>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

char SeparatorFromUtf8(std::string_view utf8, char fallback)
{
    if (utf8.empty())
        return fallback;
    std::string text = cp1251::FromUtf8(utf8);
    // A separator of several characters does not fit in one char.
    if (text.size() != 1)
        return fallback;
    if (text[0] != cp1251::kUnmappable)
        return text[0];
    // U+2000..U+200A and U+202F are spaces Windows-1251 cannot hold.
    if (utf8.size() == 3 && static_cast<unsigned char>(utf8[0]) == 0xE2 &&
        static_cast<unsigned char>(utf8[1]) == 0x80) {
        // U+202F, for example, is E2 80 AF in UTF-8, so the third byte alone tells these spaces
        // apart.
        unsigned char c = static_cast<unsigned char>(utf8[2]);
        if ((c >= 0x80 && c <= 0x8A) || c == 0xAF)
            return '\xA0';
    }
    return fallback;
}

Separators SeparatorsFromCLocale()
{
    Separators seps;
    if (const std::lconv* lc = std::localeconv()) {
        seps.decimal = SeparatorFromUtf8(lc->decimal_point ? lc->decimal_point : "", '.');
        seps.thousands = SeparatorFromUtf8(lc->thousands_sep ? lc->thousands_sep : "", ',');
    }
    return seps;
}

#if defined(_WIN32)

namespace {

// One separator of the user's regional settings, as UTF-8 ("" when unset).
std::string LocaleText(LCTYPE item)
{
    wchar_t wide[8] = {};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, wide, 8);
    // The length includes the terminating null: 0 means failure and 1 an empty text.
    if (length <= 1)
        return {};
    char utf8[32] = {};
    // Passing length - 1 keeps the terminator out of the converted bytes.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide, length - 1, utf8, sizeof utf8, nullptr, nullptr);
    return std::string(utf8, bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
}

} // namespace

Separators SeparatorsOfUserLocale()
{
    Separators seps;
    seps.decimal = SeparatorFromUtf8(LocaleText(LOCALE_SDECIMAL), '.');
    seps.thousands = SeparatorFromUtf8(LocaleText(LOCALE_STHOUSAND), ',');
    return seps;
}

#else

Separators SeparatorsOfUserLocale()
{
    return SeparatorsFromCLocale();
}

#endif
