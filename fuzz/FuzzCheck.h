#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

// A property a harness checks beside "no crash". A failed one prints what
// failed and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] inline void FuzzFailure(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "\n==== property failed: %s\n%s\n", what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(condition, detail)          \
    do {                                       \
        if (!(condition))                      \
            FuzzFailure(#condition, (detail)); \
    } while (0)

// The description of a failure, made only when a check fails: most inputs
// pass, and describing each would cost more than checking it.
using Detail = std::function<std::string()>;

// Bytes as a C string literal, for the failure report.
inline std::string Quoted(std::string_view bytes)
{
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    out += '"';
    return out;
}

inline std::string LongDoubleText(long double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", x);
    return buffer;
}
