/*
 * Converts text both ways between QString and Windows-1251 bytes, one character at a time.
 */
#include "window/shell/TextCodec.h"

#include "core/text/Cp1251.h"

#include <QList>

QString ToQString(std::string_view cp1251Text)
{
    QString result;
    result.reserve(static_cast<qsizetype>(cp1251Text.size()));
    for (char byte : cp1251Text) {
        // Where char is signed, byte 0xC0 holds -64; the cast makes it 192.
        const char32_t codePoint = cp1251::ToUnicode(static_cast<unsigned char>(byte));
        // Every Windows-1251 character lies in the basic multilingual plane.
        result.append(QChar(static_cast<char16_t>(codePoint)));
    }
    return result;
}

std::string ToCp1251(const QString& text)
{
    std::string result;
    result.reserve(static_cast<size_t>(text.size()));
    // UCS-4 joins surrogate pairs, so an emoji of two UTF-16 units yields one kUnmappable, not
    // two.
    for (const char32_t codePoint : text.toUcs4()) {
        const int byte = cp1251::FromUnicode(codePoint);
        result.push_back(byte < 0 ? cp1251::kUnmappable : static_cast<char>(byte));
    }
    return result;
}
