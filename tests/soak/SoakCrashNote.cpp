/*
 * Names the action that was running when a soak run dies or hangs. SetCurrent keeps the text in a
 * fixed buffer, and the handler set by Install writes it to stderr.
 */
#include "tests/soak/SoakCrashNote.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

char current[2048] = "before the first action";
struct sigaction previous[65];

void Write(const char* text)
{
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void OnFatal(int signal)
{
    Write(signal == SIGALRM ? "\nsoak: an action ran for too long (hang): " : "\nsoak: fatal signal during ");
    Write(current);
    Write("\n");
    if (signal == SIGALRM) {
        // Without this, abort would enter OnFatal again and print a second note.
        std::signal(SIGABRT, SIG_DFL);
        ::abort();
    }
    // The previous handler (a sanitizer's, or the default) reports the rest.
    sigaction(signal, &previous[signal], nullptr);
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

void SetCurrent(const QByteArray& text)
{
    // Longer text is cut to 2047 bytes, leaving room for the terminator.
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.size()), sizeof current - 1);
    std::memcpy(current, text.constData(), length);
    current[length] = '\0';
}

void ArmWatchdog(unsigned seconds)
{
    // A new call replaces the pending alarm, and zero cancels it.
    alarm(seconds);
}

} // namespace soak_crash
