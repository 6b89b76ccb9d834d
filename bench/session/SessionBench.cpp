// "=" a hundred thousand times through SB6Click on the real window
// (offscreen), each time a new expression, so the history and the protocol
// grow by one entry per evaluation.
//
// Figures: items_per_second (evaluations per second); rss_per_entry and
// heap_per_entry, the growth of resident memory and of the heap in use per
// evaluation (run one variant per process, --benchmark_filter, for the
// resident figure: freed memory of an earlier variant is reused by the
// next); protocol_text_per_entry, the
// UTF-16 bytes of one protocol line's text, to set against it; and the cost
// of one evaluation at the start and at the end of the run, and of opening
// the history's drop-down once it is full.
#include "window/session/HistoryList.h"
#include "window/platform/Platform.h"
#include "window/shell/UnCalc.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace {

// QUILLAR_SESSION_EVALUATIONS sets another count (for profiling).
int kEvaluations = 100000;
// Events are handled this often, as between a user's key presses.
constexpr int kEventsEvery = 100;

class QuietPlatform : public Platform {
public:
    void ShowMessage(QWidget*, const QString&) override { }
    void ShowError(QWidget*, const QString& text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
    bool AskYesNo(QWidget*, const QString&) override { return false; }
    std::optional<QString> OpenFileName(QWidget*, const FileDialogOptions&) override { return {}; }
    std::optional<QString> SaveFileName(QWidget*, const FileDialogOptions&) override { return {}; }
    bool Print(QWidget*, QTextDocument&, const QString&) override { return false; }
    std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return {}; }
    void Beep() override { }
    int RunAndWait(const QString&, const QStringList&, const QString&) override { return -1; }
    bool ShowHelpAndWait(const QString&) override { return false; }
    void ShowHelp(const QString&, int) override { }
    void ShowAbout(QWidget*, const QString&, const QString&) override { }
    int ShowModal(QDialog&) override { return 0; }
};

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Bytes the program holds on its heap now.
double HeapBytes()
{
    return static_cast<double>(mallinfo2().uordblks);
}

QString Expression(int i)
{
    return QString::number(i) + QStringLiteral("*3/7+1");
}

// history, protocol, protocol visible
void Equals(benchmark::State& state)
{
    const bool history = state.range(0) != 0;
    const bool protocol = state.range(1) != 0;
    const bool visible = state.range(2) != 0;

    QuietPlatform platform;
    TForm1::Options options;
    options.singleInstance = false;
    TForm1 form(platform, options);
    form.show();
    QApplication::processEvents();
    if (visible)
        form.RSB19Click();
    form.ChB2->setChecked(history);
    form.ChB3->setChecked(protocol);
    QApplication::processEvents();

    QLineEdit* line = form.CB1->lineEdit();
    double protocolText = 0;
    double firstMs = 0, lastMs = 0;
    int i = 0;
    QElapsedTimer slice;
    const long before = ResidentBytes();
    const double heapBefore = HeapBytes();
    for (auto _ : state) {
        if (i == 0 || i == kEvaluations - 1000)
            slice.start();
        const QString expression = Expression(i);
        line->setText(expression);
        form.SB6Click();
        protocolText += 2.0 * (expression.size() + 3 + line->text().size());
        ++i;
        if (i == 1000)
            firstMs = slice.nsecsElapsed() / 1e6;
        if (i == kEvaluations)
            lastMs = slice.nsecsElapsed() / 1e6;
        if (i % kEventsEvery == 0)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    const long after = ResidentBytes();
    const double heapAfter = HeapBytes();

    QElapsedTimer dropDown;
    dropDown.start();
    form.CB1->showPopup();
    QApplication::processEvents();
    form.CB1->hidePopup();
    QApplication::processEvents();
    const double dropDownMs = dropDown.nsecsElapsed() / 1e6;

    if (history && form.History->Count() != kEvaluations)
        state.SkipWithError("the history did not grow by one entry per evaluation");
    if (protocol && form.M1->document()->blockCount() != kEvaluations)
        state.SkipWithError("the protocol did not grow by one line per evaluation");

    state.SetItemsProcessed(state.iterations());
    state.counters["rss_per_entry"] = double(after - before) / kEvaluations;
    state.counters["heap_per_entry"] = (heapAfter - heapBefore) / kEvaluations;
    state.counters["protocol_text_per_entry"] = protocol ? protocolText / kEvaluations : 0;
    state.counters["first_1000_us_each"] = firstMs;
    state.counters["last_1000_us_each"] = lastMs;
    state.counters["drop_down_ms"] = dropDownMs;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (const int count = qEnvironmentVariableIntValue("QUILLAR_SESSION_EVALUATIONS"); count >= 1000)
        kEvaluations = count;
    benchmark::RegisterBenchmark("Equals", Equals)
        ->ArgNames({"history", "protocol", "visible"})
        ->Args({1, 1, 0})
        ->Args({1, 1, 1})
        ->Args({1, 0, 0})
        ->Args({0, 1, 0})
        ->Iterations(kEvaluations)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
