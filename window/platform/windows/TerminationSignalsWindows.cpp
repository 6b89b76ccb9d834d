#include "window/platform/TerminationSignals.h"

// Windows has no such signals: nothing is received. The end of a Windows
// session asks every window first (WM_QUERYENDSESSION), which Qt turns into
// its session manager's commitDataRequest; the settings are saved there
// (window/settings/SettingsBindings.cpp).

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::Drain()
{
}
