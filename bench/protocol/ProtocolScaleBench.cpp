// The protocol window at a million lines, through the real window on the
// offscreen platform: each command a user runs on a protocol that long, from
// the command to the window having answered (the events it posted handled,
// what shows laid out and painted). bench/protocol/scale.sh runs each
// benchmark in a process of its own, under a time limit, and judges the
// figures. The protocol the other commands work on is put in at once, as the
// restore of the settings puts it in.
//
//   append        the program's lines, one by one, as the evaluations write them
//   evaluate      "=" writing one more line at the end of the full protocol
//   save          the save command, RTF to a file
//   open          the open command on a file of the lines
//   open_large    the open command on a file of the same lines in 1500-point type
//   paste         a column of a million lines pasted from the clipboard
//   restore       the first show of a window whose settings file holds them
//                 (the protocol in view), then Ctrl+End and an evaluation
//   scroll_end    Ctrl+End from the first line
//   wrap_toggle   "Перенос выражений" switched
//
//   QT_QPA_PLATFORM=offscreen quillar_protocol_scale_bench [--lines=N] [benchmark options]

#include "core/protocol/ProtocolDocument.h"
#include "core/protocol/RtfWriter.h"
#include "window/shell/UnCalc.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsCodec.h"
#include "tests/window/platform/FakePlatform.h"
#include "tests/window/shell/QtTestApp.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

int gLines = 1000000;

QString LineText(int i)
{
    return QStringLiteral("%1*1.5+Sqrt(%1) = %2").arg(i).arg(i * 1.5, 0, 'f', 1);
}

// The lines, made once: the figures are the window's.
const QStringList& AllLines()
{
    static const QStringList lines = [] {
        QStringList all;
        all.reserve(gLines);
        for (int i = 0; i < gLines; ++i)
            all << LineText(i);
        return all;
    }();
    return lines;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The memory the process holds now: what a command started from, the
// lines the benchmark made among it.
double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// Lets the window answer: what the commands posted, the layout of what
// shows and the paint.
void Answer()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

struct Window {
    FakePlatform platform;
    std::unique_ptr<TForm1> form;

    explicit Window(const QString& programFile = QString())
    {
        TestApplication();
        TForm1::Options options;
        options.singleInstance = false;
        options.programFile = programFile;
        form = std::make_unique<TForm1>(platform, options);
        form->show();
        form->RSB19Click(); // the protocol in view
        Answer();
    }

    ~Window()
    {
        form->SaveSettings = false;
    }

    QPlainTextEdit& Protocol() { return *form->M1; }

    // The program's lines, one by one, as the evaluations write them.
    void Append()
    {
        for (const QString& line : AllLines())
            form->AppendProtocolLine(line);
        Answer();
    }

    // The lines all at once, as the restore of the settings puts them in.
    void Fill()
    {
        Protocol().setPlainText(AllLines().join(QLatin1Char('\n')));
        Answer();
    }

    void CtrlEnd()
    {
        Protocol().setFocus();
        QTest::keyClick(&Protocol(), Qt::Key_End, Qt::ControlModifier);
        Answer();
    }

    void Evaluate()
    {
        form->CB1->lineEdit()->setText(QStringLiteral("2+2"));
        form->SB6Click();
        Answer();
    }

    int Lines() { return Protocol().document()->blockCount(); }
};

// What a command left: the protocol's lines and, for a command that ends
// at the protocol's end, whether its last line shows.
void Report(benchmark::State& state, Window& window, bool endsAtTheEnd = true)
{
    QPlainTextEdit& protocol = window.Protocol();
    state.counters["lines"] = window.Lines();
    if (endsAtTheEnd)
        state.counters["end_shown"] =
            protocol.textCursor().atEnd() && protocol.viewport()->rect().contains(protocol.cursorRect());
    state.counters["peak_mb"] = PeakMegabytes();
}

QString WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = Folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void BM_append(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        AllLines();
        auto window = std::make_unique<Window>();
        state.ResumeTiming();
        window->Append();
        state.PauseTiming();
        Report(state, *window);
        window.reset();
        state.ResumeTiming();
    }
}

void BM_evaluate(benchmark::State& state)
{
    Window window;
    window.Fill();
    window.CtrlEnd();
    for (auto _ : state)
        window.Evaluate();
    Report(state, window);
}

void BM_save(benchmark::State& state)
{
    Window window;
    window.Fill();
    const QString file = Folder().filePath(QStringLiteral("saved.doc"));
    for (auto _ : state) {
        window.platform.fileAnswers = {file};
        window.form->RxSpeedButton2Click();
    }
    state.counters["file_mb"] = static_cast<double>(QFile(file).size()) / 1e6;
    Report(state, window, false);
}

void OpenBenchmark(benchmark::State& state, const QString& file)
{
    Window window;
    state.counters["start_mb"] = ResidentMegabytes();
    for (auto _ : state) {
        window.platform.yesNoAnswers = {true};
        window.platform.fileAnswers = {file};
        window.form->RSPB8Click();
        Answer();
        window.CtrlEnd();
    }
    Report(state, window);
}

void BM_open(benchmark::State& state)
{
    // The file as the save command writes it; what made it is gone before
    // the command runs, so the peak is the command's.
    QString file;
    {
        protocol::Document document;
        for (const QString& line : AllLines())
            document.lines.emplace_back().Append(line.toStdString(), protocol::DefaultCharFormat());
        file = WriteFile(QStringLiteral("protocol.doc"), QByteArray::fromStdString(protocol::WriteRtf(document)));
    }
    OpenBenchmark(state, file);
}

void BM_open_large(benchmark::State& state)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs3000 ";
    for (const QString& line : AllLines())
        rtf += line.toLatin1() + "\\par\n";
    OpenBenchmark(state, WriteFile(QStringLiteral("large.doc"), rtf + "}"));
}

void BM_paste(benchmark::State& state)
{
    QString column;
    for (int i = 0; i < gLines; ++i)
        column += QString::number(i * 1.5, 'f', 1) + QLatin1Char('\n');
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        window.Protocol().clear();
        QGuiApplication::clipboard()->setText(column);
        state.ResumeTiming();
        window.form->N29Click();
        Answer();
    }
    Report(state, window);
}

void BM_restore(benchmark::State& state)
{
    // Saving on, the maximum mode with the protocol in view and its lines, as
    // the close writes them; what made the file is gone before the restore
    // runs, so the peak is the restore's.
    const QString programFile = Folder().filePath(QStringLiteral("quillar"));
    {
        IniFile ini;
        settings::PropertyStore store(ini);
        for (const char* on : {"RB1", "RB3"})
            store.WriteBoolean(on, "Checked", true);
        store.WriteBoolean("RB2", "Checked", false);
        store.WriteBoolean("RSB19", "Down", true);
        store.WriteBoolean("M1", "Visible", true);
        std::vector<std::string> lines;
        for (const QString& line : AllLines())
            lines.push_back(line.toStdString());
        store.WriteList("M1", "Lines", lines);
        WriteFile(QStringLiteral("quillar.INI"), QByteArray::fromStdString(ini.ToBytes()));
    }
    state.counters["start_mb"] = ResidentMegabytes();
    for (auto _ : state) {
        auto window = std::make_unique<Window>(programFile); // the restore runs at the first show
        window->CtrlEnd();
        window->Evaluate();
        state.PauseTiming();
        Report(state, *window);
        window.reset();
        state.ResumeTiming();
    }
}

void BM_scroll_end(benchmark::State& state)
{
    Window window;
    window.Fill();
    for (auto _ : state) {
        state.PauseTiming();
        window.Protocol().moveCursor(QTextCursor::Start);
        Answer();
        state.ResumeTiming();
        window.CtrlEnd();
    }
    Report(state, window);
}

void BM_wrap_toggle(benchmark::State& state)
{
    Window window;
    window.Fill();
    window.CtrlEnd();
    for (auto _ : state) {
        window.form->ChB4->click();
        Answer();
    }
    Report(state, window);
}

BENCHMARK(BM_append)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_evaluate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_save)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_open)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_open_large)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_paste)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_restore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_scroll_end)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_wrap_toggle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

} // namespace

int main(int argc, char** argv)
{
    // --lines=N: a protocol of N lines instead of a million.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--lines=", 8) == 0) {
            gLines = std::atoi(argv[i] + 8);
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    }
    TestApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
