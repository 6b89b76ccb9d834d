/*
 * Runs a callable on a fresh thread and blocks until that thread ends, so the caller sees an
 * ordinary synchronous call. A Job on the caller's stack carries the callable in and a caught
 * exception out. The platform entry points only unpack the Job and hand it to RunJob.
 */
#include "core/engine/LargeStack.h"

#include "core/engine/FloatFault.h"

#include <exception>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace {

constexpr std::size_t kStackBytes = 64u * 1024u * 1024u;

struct Job {
    const std::function<void()>* work;
    std::exception_ptr error;
};

void RunJob(Job& job)
{
    // The floating-point mode is per thread.
    fpu::InitFloatingPoint();
    // An exception leaving a thread function would end the process, so it is stored in the Job
    // instead.
    try {
        (*job.work)();
    } catch (...) {
        job.error = std::current_exception();
    }
}

#if defined(_WIN32)
DWORD WINAPI ThreadMain(LPVOID arg)
{
    RunJob(*static_cast<Job*>(arg));
    return 0;
}
#else
void* ThreadMain(void* arg)
{
    RunJob(*static_cast<Job*>(arg));
    return nullptr;
}
#endif

} // namespace

void RunWithLargeStack(const std::function<void()>& work)
{
    Job job{&work, nullptr};
#if defined(_WIN32)
    HANDLE thread = CreateThread(nullptr, kStackBytes, ThreadMain, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread)
        throw std::runtime_error("Cannot start the evaluation thread");
    // The thread uses job until it ends, so this wait must come before job is read or destroyed.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
#else
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_t thread;
    int failed = pthread_create(&thread, &attributes, ThreadMain, &job);
    pthread_attr_destroy(&attributes);
    if (failed)
        throw std::runtime_error("Cannot start the evaluation thread");
    pthread_join(thread, nullptr);
#endif
    if (job.error)
        std::rethrow_exception(job.error);
}
