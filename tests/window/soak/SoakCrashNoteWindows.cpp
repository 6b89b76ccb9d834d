#include "tests/window/soak/SoakCrashNote.h"

#include "tests/window/soak/SoakLastActions.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

// Windows has neither the fatal signals of a fault nor an alarm: a fault
// reaches the unhandled-exception filter, abort() the SIGABRT handler of the
// C run time, and the watchdog is a thread that waits for the next action.

namespace {

void Write(const char* text)
{
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

void TellActions(const char* what)
{
    soak_crash::TellLastActions(Write, what);
}

LONG WINAPI OnFault(EXCEPTION_POINTERS*)
{
    TellActions("soak: fatal exception during ");
    // The system's own report (and the exit status) follows.
    return EXCEPTION_CONTINUE_SEARCH;
}

void OnAbort(int)
{
    TellActions("soak: aborted during ");
}

// Stops the process when it is not re-armed in time.
class Watchdog {
public:
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    void Arm(unsigned seconds)
    {
        {
            std::lock_guard lock(mutex_);
            armed_ = seconds > 0;
            deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            if (!thread_.joinable())
                thread_ = std::thread([this] { Watch(); });
        }
        changed_.notify_all();
    }

private:
    void Watch()
    {
        std::unique_lock lock(mutex_);
        while (!ending_) {
            if (!armed_) {
                changed_.wait(lock);
                continue;
            }
            if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ &&
                std::chrono::steady_clock::now() >= deadline_) {
                TellActions("soak: an action ran for too long (hang): ");
                std::signal(SIGABRT, SIG_DFL);
                std::abort();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool ending_ = false;
};

Watchdog watchdog;

} // namespace

namespace soak_crash {

void Install()
{
    ::SetUnhandledExceptionFilter(OnFault);
    std::signal(SIGABRT, OnAbort);
}

void ArmWatchdog(unsigned seconds)
{
    watchdog.Arm(seconds);
}

} // namespace soak_crash
