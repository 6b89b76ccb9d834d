/*
 * Replaces the global operator new and delete so that each block's size is added to a running
 * total and taken off again when it is freed. Both directions ask the C library for the usable
 * size of the block, so the two amounts match without a header stored in front of it. The counters
 * are relaxed atomics, so updates from several threads are not lost, but they order no other
 * memory.
 */
#include "tests/AllocationMeter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#define QUILLAR_BLOCK_SIZE(p) malloc_usable_size(p)
#endif

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void Count(void* p)
{
#ifdef QUILLAR_BLOCK_SIZE
    const std::size_t now = live.fetch_add(QUILLAR_BLOCK_SIZE(p), std::memory_order_relaxed) + QUILLAR_BLOCK_SIZE(p);
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once the peak is raised or another thread
    // has stored a higher one.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed))
        ;
#else
    (void)p;
#endif
}

void Uncount(void* p)
{
#ifdef QUILLAR_BLOCK_SIZE
    if (p != nullptr)
        live.fetch_sub(QUILLAR_BLOCK_SIZE(p), std::memory_order_relaxed);
#else
    (void)p;
#endif
}

void* Allocate(std::size_t size)
{
    // operator new must return a non-null pointer even for zero bytes, where malloc(0) may give
    // null.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr)
        Count(p);
    return p;
}

} // namespace

namespace allocation_meter {

bool Available()
{
#ifdef QUILLAR_BLOCK_SIZE
    return true;
#else
    return false;
#endif
}

std::size_t LiveBytes()
{
    return live.load(std::memory_order_relaxed);
}

std::size_t PeakBytes()
{
    return peak.load(std::memory_order_relaxed);
}

void ResetPeak()
{
    // Starting from the live bytes, not from zero, keeps the subtraction in PeakGrowth from
    // wrapping below zero.
    peak.store(live.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace allocation_meter

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    // The size must be read while the block is still allocated, so this comes before free.
    Uncount(p);
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    ::operator delete(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    ::operator delete(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    ::operator delete(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    ::operator delete(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    ::operator delete(p);
}
