// The memory list at the scale of a million numbers: loading a data file
// (read, split, number test), the statistics over the values, the statistics
// with each item evaluated once as the statistics command does, and saving.

#include "DataFileGenerator.h"

#include "core/engine/FloatFault.h"
#include "core/engine/Funct.h"
#include "core/memory/DataFile.h"
#include "core/memory/Statistics.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLines = 1000000;

// Filled by main before the benchmarks run and only read by them afterwards. The values are the
// items evaluated, in the same order.
struct Fixture {
    fs::path dir;
    fs::path dataFile;
    TextList items;
    std::vector<Extended> values;
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

EvalContext Context()
{
    EvalContext context;
    // The data file writes some fractions as "0,25", so evaluation has to accept the comma.
    context.decimalSeparator = ',';
    return context;
}

void BM_LoadDataFile(benchmark::State& state)
{
    std::size_t count = 0;
    for (auto _ : state) {
        // The loaded data goes out of scope at the end of each pass, so releasing it is timed
        // along with reading it.
        LoadedData data = LoadDataFile(Data().dataFile);
        count = data.items.size();
        benchmark::DoNotOptimize(data);
    }
    state.counters["items"] = static_cast<double>(count);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

void BM_StatisticsOverValues(benchmark::State& state)
{
    for (auto _ : state) {
        // The numbers are already evaluated, so this is the arithmetic alone; the next benchmark
        // adds the cost of evaluating the text.
        StatisticsResult r = ComputeStatistics(Data().values);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Data().values.size()));
}

void BM_StatisticsEvaluatingItems(benchmark::State& state)
{
    const EvalContext context = Context();
    for (auto _ : state) {
        StatisticsAccumulator sums;
        // Each value goes straight into the running sums, without a list of a million values in
        // between.
        for (std::string_view item : Data().items)
            sums.Add(Evaluate(item, context));
        StatisticsResult r = sums.Result();
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Data().items.size()));
}

void BM_SaveDataFile(benchmark::State& state)
{
    // Each pass writes the same path, in the folder main removes at the end.
    const fs::path target = Data().dir / "saved.txt";
    for (auto _ : state)
        SaveDataFile(target, Data().items);
    state.counters["bytes"] = static_cast<double>(fs::file_size(target));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Data().items.size()));
}

// Rates use wall-clock time, which includes waiting for the disk; processor time would leave that
// out.
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatisticsOverValues)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StatisticsEvaluatingItems)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

long PeakResidentKiB()
{
    // A high-water mark in KiB on Linux: it does not fall when memory is released.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    fpu::InitFloatingPoint();
    benchmark::Initialize(&argc, argv);

    Fixture& f = Data();
    // The process number keeps two runs at the same time out of each other's folder.
    f.dir = fs::temp_directory_path() / ("quillar-memory-bench-" + std::to_string(::getpid()));
    fs::create_directories(f.dir);
    f.dataFile = f.dir / "data.txt";
    {
        // The scope releases the generated text before loading. As the figure is a peak, "before"
        // already includes this buffer.
        const std::string bytes = GenerateDataFileBytes(kLines);
        std::FILE* out = std::fopen(f.dataFile.c_str(), "wb");
        // The null test comes first, so nothing is written through a failed open; a short write
        // also ends the run.
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", f.dataFile.c_str());
            return 1;
        }
        // Closing flushes the last buffered bytes, so it must come before the load reads the file.
        std::fclose(out);
    }
    const long before = PeakResidentKiB();
    LoadedData loaded = LoadDataFile(f.dataFile);
    std::printf("data file: %zu lines, %ju bytes; %zu numbers kept; peak RSS %ld KiB before, "
                "%ld KiB after loading\n",
                kLines, static_cast<std::uintmax_t>(fs::file_size(f.dataFile)), loaded.items.size(),
                before, PeakResidentKiB());
    // Moved only after the size has been printed above; the benchmarks use the fixture's copy from
    // here on.
    f.items = std::move(loaded.items);
    const EvalContext context = Context();
    f.values.reserve(f.items.size());
    for (std::string_view item : f.items)
        f.values.push_back(Evaluate(item, context));
    const StatisticsResult r = ComputeStatistics(f.values);
    std::printf("statistics: N %.0Lf, Mx %.6Lg, Dx %.6Lg, a %.6Lg, E %.6Lg, P %.3Lg\n", r.N, r.Mx, r.Dx,
                r.a, r.E, r.P);

    // Runs last because the benchmarks rely on the file, the items and the values prepared above.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(f.dir);
    return 0;
}
