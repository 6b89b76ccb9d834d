#pragma once

#include <QString>

// The captions the design draws in the Symbol font (the complex panel's field
// names and sign) show its Greek letters: "r" as ρ (modulus) and "j" as φ
// (argument); "A", "B" and the signs stay as they are.
inline QString SymbolFaceText(QString caption)
{
    caption.replace(QLatin1Char('r'), QChar(0x03C1));
    caption.replace(QLatin1Char('j'), QChar(0x03C6));
    return caption;
}
