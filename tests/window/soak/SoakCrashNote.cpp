#include "tests/window/soak/SoakCrashNote.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// The last actions, oldest overwritten first: what led to the fault is
// usually a few actions before it (a paste, then the key that used it).
constexpr int kKept = 16;
char actions[kKept][512] = {"before the first action"};
int newest = 0;
struct sigaction previous[65];

void Write(const char* text)
{
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void OnFatal(int signal)
{
    Write("\nsoak: the last actions, oldest first:\n");
    for (int i = 1; i < kKept; ++i) {
        const char* text = actions[(newest + i) % kKept];
        if (*text) {
            Write("  ");
            Write(text);
            Write("\n");
        }
    }
    Write(signal == SIGALRM ? "soak: an action ran for too long (hang): " : "soak: fatal signal during ");
    Write(actions[newest]);
    Write("\n");
    if (signal == SIGALRM) {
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
    const int next = (newest + 1) % kKept;
    char* slot = actions[next];
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.size()), sizeof actions[0] - 1);
    std::memcpy(slot, text.constData(), length);
    slot[length] = '\0';
    newest = next;
}

void ArmWatchdog(unsigned seconds)
{
    alarm(seconds);
}

} // namespace soak_crash
