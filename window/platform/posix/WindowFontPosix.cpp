/*
 * Tries Liberation Sans first, then DejaVu Sans; a pixel size ignores the font DPI.
 */
#include "window/platform/WindowFont.h"

QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}
