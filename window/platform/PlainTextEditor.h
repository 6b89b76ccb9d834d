#pragma once

#include <QString>

// The plain-text editor that creating a data file starts: Notepad on
// Windows, elsewhere the first graphical plain-text editor of a short fixed
// list found on the search path. Its full path, or empty when there is none.
// It is started directly, never through a shell.
QString PlainTextEditor();
