#pragma once

#include "core/engine/Extended.h"

#include <cstring>

// An Extended value in the ten bytes that hold it. A long double takes
// sixteen bytes in memory, six of them padding; the statistics keep the
// values of a list of millions for a second pass in this form.
struct PackedExtended {
    unsigned char bytes[10];
};

static_assert(sizeof(PackedExtended) == 10 && alignof(PackedExtended) == 1);

// On x86 the value goes between the ten bytes and the floating-point unit in
// one instruction each way: a copy through a long double on the stack would
// load ten bytes just stored as eight and two, which the processor cannot
// forward, and stall every value of a pass.
inline PackedExtended Pack(Extended x)
{
    PackedExtended packed;
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    __asm__("fstpt %0"
            : "=m"(packed.bytes)
            : "t"(x)
            : "st");
#else
    std::memcpy(packed.bytes, &x, sizeof packed.bytes);
#endif
    return packed;
}

inline Extended Unpack(const PackedExtended& packed)
{
    Extended x;
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    __asm__("fldt %1"
            : "=t"(x)
            : "m"(packed.bytes));
#else
    x = 0;
    std::memcpy(&x, packed.bytes, sizeof packed.bytes);
#endif
    return x;
}
