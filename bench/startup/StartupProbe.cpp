// startup-probe PROGRAM [ARGS...]
//
// Starts PROGRAM on the X display of $DISPLAY, waits for the first top-level
// window to be mapped, waits two more seconds, reads the program's resident
// memory and ends it. Prints "startup_ms=<ms> cpu_ms=<ms> rss_kb=<kB>", where
// cpu_ms is the user and system time the program had spent when its window
// was mapped. The display must run nothing else (a fresh Xvfb).
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// User plus system time of a running process, from /proc/<pid>/stat.
double CpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name may hold blanks: the fields after it are counted from
    // its closing parenthesis (utime and stime are fields 14 and 15).
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 15)
            stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup-probe PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup-probe: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    double mapped = -1;
    double cpuAtMap = -1;
    const int fd = ConnectionNumber(display);
    while (mapped < 0 && NowMs() - start < 30000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mapped = NowMs();
                cpuAtMap = CpuMs(pid);
                break;
            }
        }
        if (mapped >= 0)
            break;
        fd_set read{};
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval wait{0, 100000};
        select(fd + 1, &read, nullptr, nullptr, &wait);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "startup-probe: %s ended before mapping a window\n", argv[1]);
            return 1;
        }
    }
    if (mapped < 0) {
        std::fprintf(stderr, "startup-probe: no window within 30 s\n");
        kill(pid, SIGKILL);
        return 1;
    }
    sleep(2);
    const long rss = ResidentKb(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::printf("startup_ms=%.1f cpu_ms=%.0f rss_kb=%ld\n", mapped - start, cpuAtMap, rss);
    XCloseDisplay(display);
    return 0;
}
