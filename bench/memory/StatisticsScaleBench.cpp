// The statistics command over millions of memory items, through the window
// (offscreen): for each size, the generated data file is loaded into the
// list (core reader, as F3 reads it), and then the command of each selector
// runs RUNS times (default 5); printed are the median, smallest and largest
// wall and CPU times, the memory the list holds, and the resident memory the
// command takes above what the window held before it (peak during the
// command, read from VmHWM after resetting it).
//
//   QT_QPA_PLATFORM=offscreen quillar_statistics_bench [LINES...] [-s SELECTORS]
//
// Default sizes 1000000 and 8400000 lines; default selectors "9" (the excess:
// every statistic of the spread). The machine is shared: alternate runs of
// the trees compared, and read the CPU times beside the wall times.

#include "DataFileGenerator.h"

#include "bench/OffscreenWarnings.h"
#include "core/memory/DataFile.h"
#include "tests/window/platform/FakePlatform.h"
#include "window/memory/MemoryListModel.h"
#include "window/shell/UnCalc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

// Resets the peak resident memory (VmHWM) to the present (Linux 4.0 on).
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1E-9;
}

struct Figures {
    std::vector<double> wall, cpu;
    long extraKiB = 0; // the largest over the runs
};

// The error reports shown so far. (FakePlatform::Count, inlined here at -O3
// by GCC 12, came out with figures like 538976265 for an empty record.)
int ErrorCount(const FakePlatform& platform)
{
    int count = 0;
    for (const FakePlatform::Shown& shown : platform.shown)
        count += shown.kind == FakePlatform::Kind::Error;
    return count;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    UseQuietOffscreenPlatform();
    QApplication app(argc, argv);
    // The data file writes some fractions with ",": a locale whose decimal
    // separator is "," reads them all.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    std::vector<std::size_t> sizes;
    std::string selectors = "9";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-s" && i + 1 < argc)
            selectors = argv[++i];
        else
            sizes.push_back(std::strtoull(arg.c_str(), nullptr, 10));
    }
    if (sizes.empty())
        sizes = {1000000, 8400000};
    const int runs = std::getenv("RUNS") ? std::atoi(std::getenv("RUNS")) : 5;

    const fs::path dir = fs::temp_directory_path() / ("quillar-statistics-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);

    FakePlatform platform;
    TForm1::Options options;
    options.singleInstance = false;
    auto form = std::make_unique<TForm1>(platform, options);
    form->show();
    QApplication::processEvents();
    form->ChB3->setChecked(true);

    for (std::size_t lines : sizes) {
        const fs::path file = dir / "data.txt";
        {
            const std::string bytes = GenerateDataFileBytes(lines);
            std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        form->MemoryItems->Replace(TextList());
        form->MemoryItems->Replace(LoadDataFile(file).items);
        const std::size_t held = form->MemoryItems->Items().HeldBytes();
        std::printf("%zu lines (%ju bytes of file): %zu items, the list holds %zu KiB\n", lines,
                    static_cast<std::uintmax_t>(fs::file_size(file)), form->MemoryItems->Size(), held / 1024);
        fs::remove(file);
        for (char selector : selectors) {
            Figures figures;
            const int errors = ErrorCount(platform);
            for (int run = 0; run < runs; ++run) {
                form->M1->clear();
                QApplication::processEvents();
                const long before = StatusKiB("VmRSS");
                ResetPeak();
                const double cpu = CpuSeconds();
                const auto start = std::chrono::steady_clock::now();
                form->Dispatch([&] { form->State(selector); });
                const auto end = std::chrono::steady_clock::now();
                figures.cpu.push_back(CpuSeconds() - cpu);
                figures.wall.push_back(std::chrono::duration<double>(end - start).count());
                figures.extraKiB = std::max(figures.extraKiB, StatusKiB("VmHWM") - before);
            }
            if (ErrorCount(platform) != errors) {
                std::printf("  selector %c: %s\n", selector, platform.shown.back().text.toStdString().c_str());
                continue;
            }
            const auto [wmin, wmax] = std::minmax_element(figures.wall.begin(), figures.wall.end());
            const auto [cmin, cmax] = std::minmax_element(figures.cpu.begin(), figures.cpu.end());
            std::printf("  selector %c = %s: wall median %.0f ms (%.0f-%.0f), CPU median %.0f ms (%.0f-%.0f), "
                        "%d runs; memory above the window's %ld KiB at most (the list holds %zu KiB)\n",
                        selector, form->CB1->lineEdit()->text().toStdString().c_str(), Median(figures.wall) * 1000,
                        *wmin * 1000, *wmax * 1000, Median(figures.cpu) * 1000, *cmin * 1000, *cmax * 1000, runs,
                        figures.extraKiB, held / 1024);
            std::fflush(stdout);
        }
    }
    form.reset();
    fs::remove_all(dir);
    return 0;
}
