#pragma once

#include <cstdint>

// 128-bit unsigned arithmetic for the decimal conversion. GCC and Clang (the
// compilers that give long double its 80-bit x87 form) provide it natively.
__extension__ typedef unsigned __int128 UInt128;
