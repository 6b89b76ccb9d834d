/*
 * Caps point and pixel sizes separately and only where the format sets them, so a format without a
 * size stays without one: 90 points become 72, while 72 stays.
 */
#include "window/protocol/ProtocolFontSize.h"

#include <QTextCharFormat>

bool CapFontSize(QTextCharFormat& format)
{
    bool capped = false;
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > kMaxProtocolPoints) {
        format.setFontPointSize(kMaxProtocolPoints);
        capped = true;
    }
    if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > kMaxProtocolPixels) {
        format.setProperty(QTextFormat::FontPixelSize, kMaxProtocolPixels);
        capped = true;
    }
    return capped;
}
