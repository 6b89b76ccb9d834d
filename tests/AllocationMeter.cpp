#include "tests/AllocationMeter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// Each block carries a small header with a mark and its size, so that only
// the blocks this operator new gave out are counted when they are freed.
// Where the program's libraries have an operator new of their own (Qt's
// DLLs on Windows, with their own C++ run time), a block one of them
// allocated may be freed here; it is freed without being counted, so the
// counts never go below what was seen.

namespace {

struct alignas(std::max_align_t) Header {
    std::uint64_t mark;
    std::size_t size;
};
constexpr std::uint64_t kMark = 0x51554C4C41524D54; // "QULLARMT"

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

void Count(std::size_t size)
{
    const std::size_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed))
        ;
}

void* Allocate(std::size_t size)
{
    auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (header == nullptr)
        return nullptr;
    header->mark = kMark;
    header->size = size;
    Count(size);
    return header + 1;
}

void Release(void* p)
{
    if (p == nullptr)
        return;
    Header* header = static_cast<Header*>(p) - 1;
    if (header->mark != kMark) {
        std::free(p);
        return;
    }
    header->mark = 0;
    live.fetch_sub(header->size, std::memory_order_relaxed);
    std::free(header);
}

} // namespace

namespace allocation_meter {

bool Available()
{
    return true;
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
    Release(p);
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
