/*
 * Reaches Qt's own XCB connection and flushes its output buffer; builds without XCB get stubs, so
 * callers need no #if.
 */
#include "window/shell/X11Connection.h"

#include <QGuiApplication>

#if defined(QUILLAR_HAVE_XCB) && QT_CONFIG(xcb)
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

xcb_connection_t* X11Connection()
{
    // Null before the application object exists or on another platform plugin, such as Wayland.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void FlushWindowSystemRequests()
{
    if (xcb_connection_t* connection = X11Connection())
        xcb_flush(connection);
}

#else

xcb_connection_t* X11Connection()
{
    return nullptr;
}

void FlushWindowSystemRequests()
{
}

#endif
