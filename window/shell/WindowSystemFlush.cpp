/*
 * Flushes the XCB output buffer of Qt's own connection; without XCB support the function is empty.
 */
#include "window/shell/WindowSystemFlush.h"

#include <QGuiApplication>

#if defined(QUILLAR_HAVE_XCB)
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>
#endif

void FlushWindowSystemRequests()
{
#if defined(QUILLAR_HAVE_XCB) && QT_CONFIG(xcb)
    // Null on another platform plugin, such as Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        xcb_flush(connection);
#endif
}
