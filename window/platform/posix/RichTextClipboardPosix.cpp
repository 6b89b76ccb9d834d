/*
 * Copies offer RTF under one MIME type; pastes accept two more types.
 */
#include "window/platform/RichTextClipboard.h"

QString OfferedRichTextFormat()
{
    return QStringLiteral("text/rtf");
}

QStringList PastedRichTextFormats()
{
    return {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"), QStringLiteral("text/richtext")};
}
