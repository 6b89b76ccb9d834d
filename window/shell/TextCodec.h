#pragma once

#include <QString>

#include <string>
#include <string_view>

// The one crossing between the window's QString and the core's 8-bit
// Windows-1251 text. Characters without a Windows-1251 code become
// cp1251::kUnmappable, which the engine rejects like any stray character.
QString ToQString(std::string_view cp1251Text);
std::string ToCp1251(const QString& text);

// The line rules' UTF-16 text as a QString: the same code units, nothing
// converted (not to be confused with ToQString, which reads Windows-1251).
inline QString Utf16ToQString(const std::u16string& utf16Text)
{
    return QString::fromStdU16String(utf16Text);
}
