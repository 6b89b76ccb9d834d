#pragma once

#include <cstddef>

// Counts the bytes held through operator new, so a test can see the memory a
// piece of code takes at its peak. A program that links AllocationMeter.cpp
// replaces the global operator new and delete with counting ones; what
// libraries allocate with an operator new of their own (Qt's DLLs on
// Windows) is not seen.
namespace allocation_meter {

// Whether the counts are kept (they are wherever this file is linked).
bool Available();

// Bytes allocated and not freed.
std::size_t LiveBytes();

// The most bytes that were live at once since the last ResetPeak.
std::size_t PeakBytes();
void ResetPeak();

// The peak above the live bytes at its start, of what runs inside.
template <typename Work>
std::size_t PeakGrowth(Work&& work)
{
    ResetPeak();
    const std::size_t before = LiveBytes();
    work();
    return PeakBytes() - before;
}

} // namespace allocation_meter
