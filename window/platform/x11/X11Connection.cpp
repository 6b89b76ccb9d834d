#include "window/platform/x11/X11Connection.h"
#include "window/platform/WindowSystem.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

void FlushWindowSystemRequests()
{
    if (xcb_connection_t* connection = X11Connection())
        xcb_flush(connection);
}
