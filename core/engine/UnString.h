#pragma once

#include <string>
#include <string_view>

// The text without blanks (code 32) and no-break spaces (code 160).
std::string StripSpaces(std::string_view text);

// The text with every `from` replaced by `to`.
std::string ReplaceChar(std::string_view text, char from, char to);
