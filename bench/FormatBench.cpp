// Cost of writing a result into the expression line, for the pictures the
// settings produce, over values like those typical expressions give.

#include "core/format/DecimalDigits.h"
#include "core/format/ResultFormat.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<Extended> TypicalResults()
{
    std::vector<Extended> values = {
        4.0L,
        42.0L,
        -17.0L,
        1000.0L,
        123456.0L,
        2.0L / 3.0L,
        1.0L / 3.0L,
        -1.0L / 7.0L,
        1234.5L,
        -0.5L,
        1e-7L,
        1e25L,
        -2.5e-10L,
        0.1L + 0.2L,
        std::sqrt(2.0L),
        3.14159265358979323846L * 25.0L,
        6.02214076e23L,
        1.602176634e-19L,
        9.81L * 3.5L,
        std::exp(1.0L),
        std::sin(0.5L),
        100.0L / 3.0L,
        -273.15L,
        1e18L,
        0.0L,
        999.999L,
        1234567.891L,
        -1234.5L,
        5e-324L,
        std::log(10.0L),
        362880.0L,
        1.0L / 1024.0L,
    };
    // More of the same scaled by powers of ten, as chains of results are.
    const std::size_t base = values.size();
    // The inner loop stops at the size taken before the list grows; with the live size it would
    // chase its own end. The factors run from 1e-6 to 1e6 in steps of 100, and scale 0 repeats the
    // values unchanged: 32 values and seven scaled copies make 256.
    for (int scale = -3; scale <= 3; ++scale)
        for (std::size_t i = 0; i < base; ++i)
            values.push_back(values[i] * std::pow(10.0L, 2 * scale));
    return values;
}

const std::vector<Extended>& Values()
{
    // Made once and shared, so the benchmarks that use it work on the same numbers in the same
    // order.
    static const std::vector<Extended> values = TypicalResults();
    return values;
}

// Callers build the picture beforehand, so only the formatting is timed. The separators are the
// same for each picture, which leaves the picture as the one difference between the figures.
void RunFormatResult(benchmark::State& state, const std::string& picture)
{
    const std::vector<Extended>& values = Values();
    const Separators seps{',', ' '};
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = FormatResult(values[i], picture, seps);
        benchmark::DoNotOptimize(text);
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FormatResult_Default(benchmark::State& state)
{
    // The baseline: each of the three benchmarks below changes one argument of this call.
    RunFormatResult(state, BuildResultFormat(false, 6, false));
}
BENCHMARK(BM_FormatResult_Default);

void BM_FormatResult_Money(benchmark::State& state)
{
    RunFormatResult(state, BuildResultFormat(true, 6, false));
}
BENCHMARK(BM_FormatResult_Money);

void BM_FormatResult_Exponent(benchmark::State& state)
{
    RunFormatResult(state, BuildResultFormat(false, 6, true));
}
BENCHMARK(BM_FormatResult_Exponent);

void BM_FormatResult_Precision32(benchmark::State& state)
{
    RunFormatResult(state, BuildResultFormat(false, 32, false));
}
BENCHMARK(BM_FormatResult_Precision32);

// The 18-digit conversion alone, and the C library's for comparison.
void BM_DecimalDigits(benchmark::State& state)
{
    // The values are split before timing starts, and only those of kind Normal are kept, since the
    // conversion is fed a significand and a binary exponent directly.
    std::vector<ExtendedParts> parts;
    for (Extended v : Values())
        if (Decompose(v).kind == ExtendedParts::Kind::Normal)
            parts.push_back(Decompose(v));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ToDecimalDigits(parts[i].significand, parts[i].binaryExponent));
        if (++i == parts.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecimalDigits);

void BM_SnprintfDigits(benchmark::State& state)
{
    // Takes the full list, not just the Normal values, and hands over whole numbers, so the
    // library's own splitting is part of its time.
    const std::vector<Extended>& values = Values();
    std::size_t i = 0;
    // Ample room: a sign, a digit, the point, 17 digits, an exponent such as "e-4951" and the
    // final zero take 27 bytes.
    char text[64];
    for (auto _ : state) {
        // One digit before the point and 17 after make 18, matching the conversion above. The L
        // modifier requires Extended to be long double.
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.17Le", values[i]));
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfDigits);

} // namespace
