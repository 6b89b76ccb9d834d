#pragma once

#include <string>
#include <string_view>

// The one codec between Windows-1251, the program's 8-bit text, and Unicode.
namespace cp1251 {

// Byte that stands for a character Windows-1251 cannot hold. It is the one
// unassigned code of the page, so the expression engine rejects it as it
// rejects any other stray character.
inline constexpr char kUnmappable = '\x98';

// Unicode code point of a Windows-1251 byte (0x98 maps to U+FFFD).
char32_t ToUnicode(unsigned char byte);

// Windows-1251 byte of a code point, or -1 when the page has none.
int FromUnicode(char32_t codePoint);

// UTF-8 to Windows-1251. Characters without a code, and malformed UTF-8
// sequences, become kUnmappable.
std::string FromUtf8(std::string_view utf8);

// Windows-1251 to UTF-8.
std::string ToUtf8(std::string_view text);

} // namespace cp1251
