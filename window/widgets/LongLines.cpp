/*
 * Counts characters since the last line break and stops at the first overlong line.
 */
#include "window/widgets/LongLines.h"

bool HasLongLine(QStringView text)
{
    qsizetype length = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            length = 0;
        } else if (++length > kLongLine) {
            // Reached at a line's 10001st character; exactly 10000 is not long.
            return true;
        }
    }
    return false;
}
