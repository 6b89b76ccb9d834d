#pragma once

#include <QByteArray>

// What the soak run tells when it dies: the action it was running, printed
// by the handlers of the fatal signals before the previous handler (the
// sanitizers' report, or the default) takes over, and by a watchdog alarm
// when one action runs far too long (a hang, or a loop that never returns).
namespace soak_crash {

void Install();
// The action now running (UTF-8); the last few are kept in fixed buffers the
// handlers read.
void SetCurrent(const QByteArray& text);
// Restarts the watchdog: the process is stopped when the next call does not
// come within the given seconds; 0 switches it off.
void ArmWatchdog(unsigned seconds);

} // namespace soak_crash
