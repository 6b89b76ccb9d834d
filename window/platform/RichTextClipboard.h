#pragma once

#include <QString>
#include <QStringList>

// The names rich text (RTF) goes by on this system's clipboard: the one the
// protocol's copy offers it under, and every one a paste takes it from, the
// offered one first. X11 programs say "text/rtf"; Windows programs use the
// clipboard format "Rich Text Format", which Qt writes under a type of that
// very name and reads as its x-qt-windows-mime type.
QString OfferedRichTextFormat();
QStringList PastedRichTextFormats();
