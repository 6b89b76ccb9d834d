#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A million-value test list about 1000 with spread 1, the same for the core's
// tests and the window's (and for tests/core/memory/statistics_expected.py,
// which computes its exact statistics): each value is 1000 + K / 4096, K the
// sum of twelve uniform 12-bit numbers of a 64-bit linear congruential
// generator, centred (an Irwin-Hall sample, close to normal). Every value is
// exact in binary and in decimal.
inline std::vector<long> NearNormalSteps(std::size_t count)
{
    std::vector<long> steps;
    steps.reserve(count);
    std::uint64_t state = 20240601;
    for (std::size_t i = 0; i < count; ++i) {
        long k = 0;
        for (int j = 0; j < 12; ++j) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            k += static_cast<long>(state >> 52);
        }
        steps.push_back(k - 6 * 4096);
    }
    return steps;
}

// The value 1000 + k / 4096 written out in full: k / 4096 has at most twelve
// decimals (4096 = 2^12).
inline std::string NearNormalText(long k)
{
    const long units = 1000 * 4096 + k;                                  // positive: |k| <= 6 * 4096
    std::string fraction = std::to_string((units % 4096) * 244140625LL); // / 4096 = * 5^12 / 10^12
    fraction.insert(0, 12 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return std::to_string(units / 4096) + (fraction.empty() ? "" : "." + fraction);
}
