#include "window/platform/RegionalSettings.h"

#include <QCoreApplication>
#include <QThread>

#include <windows.h>

#include <cwchar>
#include <optional>

// The settings are read once and kept; a hidden top-level window of the
// program's own hears the system's broadcast that they changed (a
// message-only window would not receive broadcasts) and drops what was
// kept, so the next question reads them anew. The window is the program's
// own rather than Qt's, so that it hears the change on every Qt platform.

namespace {

std::optional<Separators> g_kept;
HWND g_listener = nullptr;

LRESULT CALLBACK ListenerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTINGCHANGE && lParam &&
        std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0)
        g_kept.reset();
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void ListenForChanges()
{
    if (g_listener || !QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    const HINSTANCE module = ::GetModuleHandleW(nullptr);
    const wchar_t* const className = L"QuillarRegionalSettings";
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ListenerProc;
    windowClass.hInstance = module;
    windowClass.lpszClassName = className;
    ::RegisterClassW(&windowClass);
    // Never shown; WS_POPUP keeps it off the taskbar.
    g_listener = ::CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, module,
                                   nullptr);
}

} // namespace

Separators UserSeparators()
{
    ListenForChanges();
    // Without the window no change would be heard: read them each time.
    if (!g_listener)
        return SeparatorsOfUserLocale();
    if (!g_kept)
        g_kept = SeparatorsOfUserLocale();
    return *g_kept;
}
