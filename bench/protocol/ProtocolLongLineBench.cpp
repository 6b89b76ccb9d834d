// One long line into a visible protocol, through the real window on the
// offscreen platform: a sum of a million characters pasted into the
// expression line and evaluated with "=", which writes it and its result as
// one protocol line, into a protocol of 1, 10 and 10,000 short lines. Each
// figure runs from the command to the window having answered (what the
// command posted handled, what shows laid out and painted). long_lines.sh
// runs it and judges the figures.
//
//   evaluate/N     "=" on the long sum after N short lines
//   append/N       the same line written straight into the protocol
//
// Besides the time each reports end_shown, whether the end of the new line
// (its result) is in view afterwards, and the process's peak memory.
//
//   QT_QPA_PLATFORM=offscreen quillar_protocol_long_line_bench [benchmark options]

#include "bench/OffscreenWarnings.h"
#include "tests/window/platform/FakePlatform.h"
#include "tests/window/shell/QtTestApp.h"
#include "window/shell/UnCalc.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>
#include <sys/resource.h>

namespace {

// "10+1+2+…+9+0+1…", a million characters of a sum that evaluates.
const QString& LongSum()
{
    static const QString sum = [] {
        QString text = QStringLiteral("10");
        for (int i = 1; text.size() < 1000000; ++i)
            text += QLatin1Char('+') + QString::number(i % 10);
        return text;
    }();
    return sum;
}

void Answer()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Window {
    FakePlatform platform;
    std::unique_ptr<TForm1> form;

    explicit Window(int shortLines)
    {
        TestApplication();
        TForm1::Options options;
        options.singleInstance = false;
        form = std::make_unique<TForm1>(platform, options);
        form->show();
        form->RSB19Click(); // the maximum size, the protocol in view
        for (int i = 0; i < shortLines; ++i)
            form->AppendProtocolLine(QStringLiteral("%1+1 = %2").arg(i).arg(i + 1));
        Answer();
    }

    ~Window() { form->SaveSettings = false; }

    // The end of the protocol's last line in view.
    bool EndShown() const
    {
        QPlainTextEdit& protocol = *form->M1;
        QTextCursor end(protocol.document());
        end.movePosition(QTextCursor::End);
        const QRect caret = protocol.cursorRect(end);
        return protocol.viewport()->rect().contains(caret);
    }
};

void Report(benchmark::State& state, const Window& window)
{
    state.counters["end_shown"] = window.EndShown();
    state.counters["lines"] = window.form->M1->document()->blockCount();
    state.counters["last_line_chars"] = window.form->M1->document()->lastBlock().length() - 1;
    state.counters["peak_mb"] = PeakMegabytes();
}

void BM_evaluate(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>(static_cast<int>(state.range(0)));
        window->form->CB1->lineEdit()->setText(LongSum());
        Answer();
        state.ResumeTiming();
        window->form->SB6Click();
        Answer();
        state.PauseTiming();
        Report(state, *window);
        window.reset();
        state.ResumeTiming();
    }
}

void BM_append(benchmark::State& state)
{
    const QString line = LongSum() + QStringLiteral(" = 4500000");
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<Window>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        window->form->AppendProtocolLine(line);
        Answer();
        state.PauseTiming();
        Report(state, *window);
        window.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_evaluate)->Arg(1)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_append)->Arg(1)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietPlatformWarnings);
    TestApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
