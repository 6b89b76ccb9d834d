/*
 * Gives a bare file name, not a path, without checking that it exists.
 */
#include "window/platform/PlainTextEditor.h"

QString PlainTextEditor()
{
    return QStringLiteral("NOTEPAD.EXE");
}
