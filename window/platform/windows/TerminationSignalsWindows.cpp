#include "window/platform/TerminationSignals.h"

// Windows has no such signals: nothing is received.

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::Drain()
{
}
