#pragma once

#include <thread>

// The font configuration read ahead. The first time the window asks for a
// font, fontconfig reads its configuration and caches (some forty files
// under /etc/fonts and the cache folder), which takes longer than building
// all the other controls. Begun on its own thread before the application
// connects to the display, that reading is done by the time the first
// control asks for a font. Nothing where fontconfig is not the font source
// (Windows).
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits until the configuration is read: a font asked for earlier would
    // have fontconfig read it a second time on the asking thread.
    void Wait();

private:
    std::thread reader_;
};
