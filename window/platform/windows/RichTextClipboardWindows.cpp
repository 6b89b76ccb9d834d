#include "window/platform/RichTextClipboard.h"

// Qt's windows platform puts data under a type it has no converter for into
// the clipboard format of the type's own name, and gives a format of another
// program it has no converter for the x-qt-windows-mime type. So the copy
// offers RTF under the plain name "Rich Text Format", the format WordPad and
// Word read; the x-qt-windows-mime spelling of it would reach the clipboard
// as a format of that long name, which no other program knows.
QString OfferedRichTextFormat()
{
    return QStringLiteral("Rich Text Format");
}

QStringList PastedRichTextFormats()
{
    return {OfferedRichTextFormat(), QStringLiteral("application/x-qt-windows-mime;value=\"Rich Text Format\""),
            QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};
}
