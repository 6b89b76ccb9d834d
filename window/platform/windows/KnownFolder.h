#pragma once

#include <QString>

#include <windows.h>

#include <shlobj.h>

// A folder the shell knows by its identifier (Program Files, the roaming
// application data, the documents), with "/" separators; empty when the
// shell has none for this user.
QString KnownFolder(REFKNOWNFOLDERID id);
