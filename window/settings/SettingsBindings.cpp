// Connects the settings file: restore at first show, save at close and when
// the session manager asks.
#include "window/shell/UnCalc.h"

#include <QGuiApplication>
#include <QSessionManager>

// The settings group's switches are connected with the expression line's
// handlers; the restore and the save hang on the window's own show, close
// and destruction (UnCalc.cpp).
void TForm1::ConnectSettingsHandlers()
{
#if QT_CONFIG(sessionmanager)
    // The session manager asks for the state before the session ends (a
    // logout, a shutdown); the window stays open, as the logout may still
    // be cancelled.
    const auto save = [this](QSessionManager&) { SaveWithoutClose(); };
    connect(qApp, &QGuiApplication::commitDataRequest, this, save, Qt::DirectConnection);
    connect(qApp, &QGuiApplication::saveStateRequest, this, save, Qt::DirectConnection);
#endif
}
