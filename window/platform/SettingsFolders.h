#pragma once

#include <QString>

// Where the settings file goes when the program's own folder is not the
// place for it (the settings-location rule of window/settings/).

// The folder "Квиллар" in the user's own folder for program settings: on
// Windows the roaming application data (%APPDATA%), elsewhere the
// configuration folder ($XDG_CONFIG_HOME, by default ~/.config).
QString UserSettingsFolder();

// Whether a folder is, or lies below, one of the system's folders for
// installed programs, which a program never writes into even where it may
// (an administrator, or Wine, may write there): Windows' Program Files
// folders. Nothing elsewhere, where such folders cannot be written anyway.
bool IsUnderProgramsFolder(const QString& folder);
