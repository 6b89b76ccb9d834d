#pragma once

#include <QString>

#include <cstddef>
#include <memory>

class FakePlatform;
class TForm1;

// Windows for the settings benchmark and the sample files: each is the real
// main window on the offscreen platform, its program file <folder>/quillar,
// so that its settings file is <folder>/quillar.INI.

struct SettingsScale {
    std::size_t history = 100000;
    std::size_t memory = 1000000;
    std::size_t protocol = 100000;
};

// The one application object; the offscreen platform unless one was chosen.
void StartApplication();

// A shown window; its first show has run the restore.
std::unique_ptr<TForm1> OpenWindow(FakePlatform& platform, const QString& folder);

// Saving on, the maximum mode with the protocol in view, and the three lists
// at the given scale.
void FillAtScale(TForm1& form, const SettingsScale& scale);

// Saving on and every switch away from the form's own value; texts and list
// items that an initialization-file reader can trip over: "=", ";", "#",
// "[", "%", quotes, blanks at either end, empty items, Cyrillic, characters
// without a Windows-1251 code, a value of several thousand characters.
void FillSample(TForm1& form);
