#pragma once

#include <string_view>

// The decimal and thousands separators of the user's locale, as single
// Windows-1251 characters. The engine reads the decimal one inside literals;
// the result formatter writes both.
struct Separators {
    char decimal = '.';
    char thousands = ',';
};

// The Windows-1251 character for a separator the platform reports in UTF-8.
// An empty text gives fallback; a character Windows-1251 lacks gives a
// no-break space when it is a space of some kind (the narrow no-break space
// of several locales), otherwise fallback.
char SeparatorFromUtf8(std::string_view utf8, char fallback);

// Separators of the C library's current LC_NUMERIC locale ("." and "," when
// it gives none), for programs that set their locale from the environment.
Separators SeparatorsFromCLocale();

// Separators of the user's locale as the system keeps it: on Windows the
// regional settings (the C library there gives them in the ANSI code page,
// which is not UTF-8), elsewhere the C library's current locale.
Separators SeparatorsOfUserLocale();
