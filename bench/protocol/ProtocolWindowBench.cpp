// The protocol window at the scale of 100,000 lines, through the real window
// on the offscreen platform (set QT_QPA_PLATFORM=offscreen, as the script
// does): appending the lines through the call every command uses, then the
// save, open and copy commands on that protocol. Each figure includes the
// window's layout of the text, which runs before the next event is handled.

#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"
#include "tests/window/shell/QtTestApp.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sys/resource.h>

namespace {

constexpr int kLines = 100000;

QString LineText(int i)
{
    return QStringLiteral("%1*1.5+Sqrt(%1) = %2").arg(i).arg(i * 1.5 + std::sqrt(double(i)), 0, 'f', 6);
}

struct Window {
    FakePlatform platform;
    std::unique_ptr<TForm1> form;

    Window()
    {
        TestApplication();
        TForm1::Options options;
        options.singleInstance = false;
        form = std::make_unique<TForm1>(platform, options);
        form->show();
        form->RSB19Click(); // the protocol is visible, so its layout counts
        QApplication::processEvents();
    }

    void Fill()
    {
        for (int i = 0; i < kLines; ++i)
            form->AppendProtocolLine(LineText(i));
        QApplication::processEvents();
    }
};

double ResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One window with the full protocol, shared by the commands' benchmarks.
Window& Filled()
{
    static Window* window = [] {
        auto* w = new Window;
        w->Fill();
        return w;
    }();
    return *window;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

void BM_AppendLines(benchmark::State& state)
{
    double insertMs = 0;
    double layoutMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kLines; ++i)
            window->form->AppendProtocolLine(LineText(i));
        insertMs += timer.nsecsElapsed() / 1e6;
        timer.restart();
        QApplication::processEvents();
        layoutMs += timer.nsecsElapsed() / 1e6;
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    // Where the time goes: putting the lines into the document, and laying
    // them out when the event loop turns.
    state.counters["insert_ms"] = insertMs / static_cast<double>(state.iterations());
    state.counters["layout_ms"] = layoutMs / static_cast<double>(state.iterations());
    state.counters["lines"] = kLines;
    state.counters["lines_per_s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["max_rss_mb"] = ResidentMegabytes();
}

void BM_SaveCommand(benchmark::State& state)
{
    Window& window = Filled();
    const QString file = Folder().filePath(QStringLiteral("protocol.doc"));
    for (auto _ : state) {
        window.platform.fileAnswers = {file};
        window.form->RxSpeedButton2Click();
    }
    window.platform.shown.clear();
    state.counters["file_mb"] = static_cast<double>(QFileInfo(file).size()) / 1e6;
}

void BM_OpenCommand(benchmark::State& state)
{
    Window& window = Filled();
    const QString file = Folder().filePath(QStringLiteral("protocol.doc"));
    window.platform.fileAnswers = {file};
    window.form->RxSpeedButton2Click();
    double commandMs = 0;
    double layoutMs = 0;
    for (auto _ : state) {
        window.platform.yesNoAnswers = {true};
        window.platform.fileAnswers = {file};
        QElapsedTimer timer;
        timer.start();
        window.form->RSPB8Click();
        commandMs += timer.nsecsElapsed() / 1e6;
        // The window lays the rest out while the user works; here the
        // whole layout is waited for.
        timer.restart();
        window.form->M1->document()->documentLayout()->documentSize();
        QApplication::processEvents();
        layoutMs += timer.nsecsElapsed() / 1e6;
    }
    window.platform.shown.clear();
    state.counters["command_ms"] = commandMs / static_cast<double>(state.iterations());
    state.counters["rest_of_layout_ms"] = layoutMs / static_cast<double>(state.iterations());
    state.counters["lines"] = window.form->M1->document()->blockCount();
}

void BM_CopyAllCommand(benchmark::State& state)
{
    Window& window = Filled();
    for (auto _ : state) {
        window.form->M1->moveCursor(QTextCursor::End);
        window.form->RxSpeedButton4Click();
    }
    state.counters["lines"] = window.form->M1->document()->blockCount();
}

BENCHMARK(BM_AppendLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveCommand)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OpenCommand)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CopyAllCommand)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
