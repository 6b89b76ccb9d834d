#pragma once

#include <QString>

// The complex panel's field names and sign are drawn in the Symbol font,
// whose Latin letters are Greek ones: "r" shows as ρ (modulus) and "j" as φ
// (argument); "A", "B" and the signs stay as they are.
inline QString SymbolFaceText(QString caption)
{
    caption.replace(QLatin1Char('r'), QChar(0x03C1));
    caption.replace(QLatin1Char('j'), QChar(0x03C6));
    return caption;
}
