// The expression line and the protocol holding a line of 1,048,575
// characters, through the real window (offscreen unless QT_QPA_PLATFORM
// says otherwise): one undo swap (Ctrl+Z in the line, with the repaint that
// follows), and toggling the protocol's word wrap with such a line in the
// protocol (the switch ChB4, with the repaint).
//
//   quillar_long_line_bench

#include "bench/OffscreenWarnings.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kLength = 1048575;

struct Fixture {
    FakePlatform platform;
    std::unique_ptr<TForm1> form;
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

// A long sum, as a pasted or grown expression looks: digits and operators,
// no blank to break at.
QString LongExpression(QChar digit)
{
    QString text;
    text.reserve(kLength);
    while (text.size() + 2 <= kLength) {
        text += digit;
        text += QLatin1Char('+');
    }
    text += digit;
    return text.left(kLength);
}

void BM_UndoSwap(benchmark::State& state)
{
    TForm1& form = *Data().form;
    form.CB1->setFocus(Qt::OtherFocusReason);
    form.SetLineText(LongExpression(QLatin1Char('1')));
    form.UndoText = LongExpression(QLatin1Char('2'));
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(form.CB1, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    if (form.CB1->lineEdit()->text().size() != kLength)
        state.SkipWithError("the line did not keep its text");
}

// Each iteration is one toggle: the first turns the wrap off, the second on
// again (the one that lays the long line out in rows).
void BM_WrapToggle(benchmark::State& state)
{
    TForm1& form = *Data().form;
    form.M1->clear();
    form.AppendProtocolLine(LongExpression(QLatin1Char('3')));
    QApplication::processEvents();
    for (auto _ : state) {
        form.ChB4->click();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_UndoSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_WrapToggle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    UseQuietOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    Fixture& f = Data();
    TForm1::Options options;
    options.singleInstance = false;
    f.form = std::make_unique<TForm1>(f.platform, options);
    f.form->show();
    QApplication::processEvents();
    // The maximum size mode shows the protocol.
    f.form->CB1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.form->CB1, Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    if (!f.form->M1->isVisible())
        std::fprintf(stderr, "the protocol is not shown\n");

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    f.form.reset();
    return 0;
}
