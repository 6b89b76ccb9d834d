/*
 * Makes a soak run that crashes or hangs name its last actions on standard error. Install keeps
 * the earlier handlers, and OnFatal hands a fatal signal on to them after its own text.
 */
#include "tests/window/soak/SoakCrashNote.h"

#include "tests/window/soak/SoakLastActions.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

struct sigaction previous[65];

void Write(const char* text)
{
    // Plain write may be called in a signal handler, buffered output may not.
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void OnFatal(int signal)
{
    soak_crash::TellLastActions(Write,
                                signal == SIGALRM ? "soak: an action ran for too long (hang): " : "soak: fatal signal during ");
    // A hang ends by the default abort, so OnFatal does not run again for SIGABRT.
    if (signal == SIGALRM) {
        std::signal(SIGABRT, SIG_DFL);
        ::abort();
    }
    // The previous handler (a sanitizer's, or the default) reports the rest.
    sigaction(signal, &previous[signal], nullptr);
    // The signal is blocked while its handler runs, so the restored handler gets it once OnFatal
    // returns.
    raise(signal);
}

} // namespace

namespace soak_crash {

void Install()
{
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGALRM}) {
        struct sigaction action = {};
        action.sa_handler = OnFatal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, &previous[signal]);
    }
}

void ArmWatchdog(unsigned seconds)
{
    alarm(seconds);
}

} // namespace soak_crash
