#include "window/platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kSignals)];
bool g_installed[std::size(kSignals)] = {};
struct sigaction g_previousBrokenPipe;
bool g_brokenPipeIgnored = false;

extern "C" void OnTerminationSignal(int signal)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a request to end; nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    // A pipe or socket whose other end went away (a named pipe chosen as
    // the file to save, whose reader stopped early) fails the write that
    // meets it; it never ends the program. Programs the window starts get
    // the default back from Qt.
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    g_brokenPipeIgnored = ::sigaction(SIGPIPE, &ignore, &g_previousBrokenPipe) == 0;

    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);

    struct sigaction action { };
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on: the signal is handled in the event loop.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current { };
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        g_installed[i] = ::sigaction(kSignals[i], &action, &g_previous[i]) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    if (g_brokenPipeIgnored)
        ::sigaction(SIGPIPE, &g_previousBrokenPipe, nullptr);
    g_brokenPipeIgnored = false;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (g_installed[i])
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
        g_installed[i] = false;
    }
    if (g_pipe[0] >= 0) {
        delete notifier_;
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
    }
}

void TerminationSignals::Drain()
{
    unsigned char bytes[64];
    int last = 0;
    for (ssize_t count; (count = ::read(g_pipe[0], bytes, sizeof bytes)) > 0;)
        last = bytes[count - 1];
    if (last != 0)
        emit received(last);
}
