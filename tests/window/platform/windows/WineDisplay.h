#pragma once

#include <QByteArray>

#include <windows.h>

// Whether this process can create windows of the system's own: under Wine
// only with an X display (scripts/windows-check.sh runs the tests on one).
// Tests of what reaches a real window (a broadcast, the session's end) need
// it.
inline bool CanCreateWindows()
{
    const HWND probe =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!probe)
        return false;
    ::DestroyWindow(probe);
    return true;
}

// Puts the test program on the windows platform where it can create windows
// (else it stays offscreen); called before the application object is made.
inline bool UseTheWindowsPlatform()
{
    if (!CanCreateWindows())
        return false;
    qputenv("QT_QPA_PLATFORM", "windows");
    return true;
}
