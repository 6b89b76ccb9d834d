// The memory list at the scale of a million numbers through the window's own
// commands, offscreen: loading a data file into CB2 (read, number test, fill
// the list model, select the first item), a statistics command over the
// million items (each evaluated once), saving the list, and opening the
// drop-down. Prints the resident memory before and with the list loaded.
//
//   QT_QPA_PLATFORM=offscreen quillar_memory_window_bench

#include "DataFileGenerator.h"

#include "window/memory/MemoryListModel.h"
#include "bench/OffscreenWarnings.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets only how many lines the generated file gets; the counters and rates below take the item
// count from the loaded list itself.
constexpr std::size_t kLines = 1000000;

// One window and its files, shared by main and every benchmark. The form is built on a reference
// to platform, so platform is declared first and outlives it.
struct Fixture {
    FakePlatform platform;
    std::unique_ptr<TForm1> form;
    fs::path dir;
    QString dataFile;
    QString savedFile;
};

// Made on the first call, which main makes after the QApplication exists. Being static, it is
// destroyed only after main returns.
Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

// Resident memory now, from /proc (KiB).
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // For a line such as "VmRSS:   204800 kB", substr(6) drops the key, and stol skips the blanks
    // and stops before the unit, giving 204800. Without such a line the result is -1.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

void Load()
{
    Fixture& f = Data();
    // The answers must be in place before the click, and are set afresh for each load.
    f.platform.yesNoAnswers = {true};
    f.platform.fileAnswers = {f.dataFile};
    f.form->RxSpeedButton28Click();
}

void BM_LoadIntoList(benchmark::State& state)
{
    for (auto _ : state)
        Load();
    state.counters["items"] = static_cast<double>(Data().form->MemoryItems->Size());
}

void BM_StatisticsCommand(benchmark::State& state)
{
    TForm1& form = *Data().form;
    const char selector = static_cast<char>(state.range(0));
    // Taken before the loop, so that errors reported by earlier commands don't fail this run.
    const int errors = Data().platform.Count(FakePlatform::Kind::Error);
    for (auto _ : state) {
        form.Dispatch([&] { form.State(selector); });
        // Empties M1 outside the timing, so its text doesn't build up from one pass to the next.
        state.PauseTiming();
        form.M1->clear();
        state.ResumeTiming();
    }
    if (Data().platform.Count(FakePlatform::Kind::Error) != errors)
        state.SkipWithError(Data().platform.shown.back().text.toStdString().c_str());
    state.SetLabel(form.CB1->lineEdit()->text().toStdString());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * form.MemoryItems->Size()));
}

void BM_SaveList(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state) {
        f.platform.fileAnswers = {f.savedFile};
        f.form->RxSpeedButton29Click();
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(f.savedFile.toStdString()));
}

void BM_OpenDropDown(benchmark::State& state)
{
    QComboBox* list = Data().form->CB2;
    // With 1000000 items this selects index 500000, so the popup opens in the middle of the list
    // rather than at its top.
    list->setCurrentIndex(static_cast<int>(Data().form->MemoryItems->Size() / 2));
    for (auto _ : state) {
        list->showPopup();
        QApplication::processEvents();
        list->hidePopup();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_LoadIntoList)->Unit(benchmark::kMillisecond)->UseRealTime();
// Arg carries the selector as its character code, '9' as 57 and 'D' as 68; the benchmark casts it
// back to char.
BENCHMARK(BM_StatisticsCommand)->Arg('9')->Arg('D')->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenDropDown)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    UseQuietOffscreenPlatform();
    QApplication app(argc, argv);
    // The data file writes some fractions with ",": a locale whose decimal
    // separator is "," reads them all.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    benchmark::Initialize(&argc, argv);

    Fixture& f = Data();
    // The process id keeps runs going at the same time out of each other's files.
    f.dir = fs::temp_directory_path() / ("quillar-memory-window-bench-" + std::to_string(::getpid()));
    fs::create_directories(f.dir);
    f.dataFile = QString::fromStdString((f.dir / "data.txt").string());
    f.savedFile = QString::fromStdString((f.dir / "saved.txt").string());
    {
        // The block closes the stream, so the file is complete before it is loaded, and frees the
        // generated bytes before the first memory reading.
        const std::string bytes = GenerateDataFileBytes(kLines);
        std::ofstream out(f.dataFile.toStdString(), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    TForm1::Options options;
    options.singleInstance = false;
    f.form = std::make_unique<TForm1>(f.platform, options);
    f.form->show();
    QApplication::processEvents();
    f.form->ChB3->setChecked(true);
    f.form->ChB1->setChecked(true);

    const long before = ResidentKiB();
    // Loaded here as well as in its own benchmark, so a filter that picks only one of the others
    // still finds the list filled.
    Load();
    QApplication::processEvents();
    std::printf("data file: %zu lines, %ju bytes; list: %zu items; resident memory %ld KiB with the "
                "window alone, %ld KiB with the list loaded\n",
                kLines, static_cast<std::uintmax_t>(fs::file_size(f.dataFile.toStdString())),
                f.form->MemoryItems->Size(), before, ResidentKiB());
    std::fflush(stdout);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("resident memory at the end: %ld KiB\n", ResidentKiB());
    // The window has to go while app still exists; left to the static fixture, it would be
    // destroyed after the QApplication.
    f.form.reset();
    fs::remove_all(f.dir);
    return 0;
}
