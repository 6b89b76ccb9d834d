#pragma once

#include <string>
#include <string_view>

// The protocol's text is UTF-8, so that a character Windows-1251 lacks
// survives the file as RTF's \uN. These two helpers are all it needs.
namespace protocol::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Appends a code point (a surrogate or a value beyond U+10FFFF becomes
// U+FFFD).
void Append(std::string& out, char32_t codePoint);

// The code point that starts at `at`, which moves past it. A malformed or cut
// sequence gives U+FFFD and moves one byte.
char32_t Next(std::string_view text, std::size_t& at);

} // namespace protocol::utf8
