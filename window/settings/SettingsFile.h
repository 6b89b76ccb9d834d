#pragma once

#include "core/settings/IniFile.h"

#include <QString>

#include <string>

class TForm1;

// The settings file of the main window: where it lives, what the window
// writes to it at close and how the window takes it back at its first show.

// The settings file for a program file: its name with ".INI" beside the
// program, or, when the program's folder cannot be written or is one of the
// system's folders for installed programs (an installed program), the same
// name in the user's settings folder (UserSettingsFolder: "Квиллар" in
// $XDG_CONFIG_HOME, by default ~/.config, or in %APPDATA% on Windows).
QString SettingsFileFor(const QString& programFile);

// The folder the file dialogs open in: the program's own folder when the
// settings file lives there (the program's folder can be written), else the
// user's documents folder, or his home folder where there is none.
QString FileDialogFolder(const QString& programFile, const QString& settingsFile);

// Text for the settings file: Windows-1251, with "?" for every character
// that has no code there, so that the file stays readable to any reader of
// that encoding.
std::string SettingsText(const QString& text);

// The screen's pixels per inch at its scale, as the file stores them.
int ScreenPixelsPerInch(const TForm1& form);

// Everything the window stores, in the order of writing: placement keys,
// then the 27 stored properties. A fresh file: nothing of an older file
// (nor its damage) is carried over.
IniFile StoredSettings(const TForm1& form, bool destroyedWithoutClose);

// The restore before the post-restore step: the window's position (only for
// the same pixels per inch), then each stored property through its control,
// so that the controls' handlers run as a user's change would run them.
// What cannot be applied is skipped.
void ApplyStoredPosition(TForm1& form, const IniFile& ini);
void ApplyStoredProperties(TForm1& form, const IniFile& ini);
