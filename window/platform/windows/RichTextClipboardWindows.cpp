#include "window/platform/RichTextClipboard.h"

QString OfferedRichTextFormat()
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"Rich Text Format\"");
}

QStringList PastedRichTextFormats()
{
    return {OfferedRichTextFormat(), QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};
}
