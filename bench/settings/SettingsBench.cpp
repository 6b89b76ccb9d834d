// The settings file at scale through the real window, offscreen: a
// 100,000-entry history, a 1,000,000-item memory list and a 100,000-line
// protocol in view (the maximum mode).
//
//   BM_SaveAtClose       what the close runs: the window's state collected
//                        and the file written through a temporary file
//   BM_RestoreAtFirstShow the first show of a new window over that file: the
//                        restore, the post-restore step and the first layout
//
//   QT_QPA_PLATFORM=offscreen quillar_settings_bench

#include "SettingsFill.h"

#include "window/memory/MemoryListModel.h"
#include "window/session/HistoryList.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

const SettingsScale kScale;

struct Fixture {
    QTemporaryDir folder;
    FakePlatform platform;
    std::unique_ptr<TForm1> form;
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void BM_SaveAtClose(benchmark::State& state)
{
    Fixture& f = Data();
    for (auto _ : state)
        f.form->WriteSettingsFile(false);
    state.counters["file_MB"] = static_cast<double>(QFileInfo(f.form->IniFileName).size()) / 1e6;
}

void BM_RestoreAtFirstShow(benchmark::State& state)
{
    Fixture& f = Data();
    TForm1::Options options;
    options.singleInstance = false;
    options.programFile = f.folder.filePath(QStringLiteral("quillar"));
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>(f.platform, options);
        state.ResumeTiming();
        form->show();
        QApplication::processEvents();
        state.PauseTiming();
        const bool complete = form->History->Count() == static_cast<int>(kScale.history) &&
                              form->MemoryItems->Size() == kScale.memory &&
                              form->M1->document()->blockCount() == static_cast<int>(kScale.protocol) &&
                              form->M1->isVisible();
        // Nothing is written when this copy goes.
        form->SaveSettings = false;
        form.reset();
        state.ResumeTiming();
        if (!complete) {
            state.SkipWithError("the restore did not bring the lists back");
            break;
        }
    }
}

BENCHMARK(BM_SaveAtClose)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_RestoreAtFirstShow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    StartApplication();
    Fixture& f = Data();
    f.form = OpenWindow(f.platform, f.folder.path());
    FillAtScale(*f.form, kScale);
    // The file the restore reads, whichever benchmarks run.
    f.form->WriteSettingsFile(false);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    f.form->SaveSettings = false;
    f.form.reset();
    return 0;
}
