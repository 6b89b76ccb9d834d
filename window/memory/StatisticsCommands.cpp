// The statistics menu PM8 and the statistics over the memory list.
#include "window/shell/UnCalc.h"

#include "core/engine/Funct.h"
#include "window/memory/BusyCursor.h"
#include "window/memory/MemoryListModel.h"
#include "window/session/ProtocolHeadScope.h"
#include "core/memory/Statistics.h"
#include "window/shell/StatusBar.h"
#include "window/shell/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

void TForm1::RxSpeedButton6Click()
{
    PM8->popup(frameGeometry().topLeft() + QPoint(15, 130));
}

void TForm1::N105Click()
{
    PM8->popup(frameGeometry().topLeft() + QPoint(15, 115));
}

void TForm1::RxSpeedButton27Click() { State('0'); }
void TForm1::N89Click() { State('D'); }
void TForm1::RxSpeedButton26Click() { State('1'); }
void TForm1::N95Click() { State('2'); }
void TForm1::N96Click() { State('3'); }
void TForm1::N411Click() { State('4'); }
void TForm1::Dx1Click() { State('6'); }
void TForm1::N91Click() { State('5'); }
void TForm1::N92Click() { State('7'); }
void TForm1::N111Click() { State('A'); }
void TForm1::N112Click() { State('B'); }
void TForm1::N113Click() { State('C'); }
void TForm1::N99Click() { State('8'); }
void TForm1::E3Click() { State('9'); }
void TForm1::N135Click() { State('E'); }
void TForm1::N136Click() { State('F'); }
void TForm1::N137Click() { State('G'); }
void TForm1::N138Click() { State('H'); }
void TForm1::N139Click() { State('I'); }

namespace {

// The status bar's note on an item of the memory list that does not
// evaluate: its place in the list (from 1) and its text, cut short when it
// is long.
QString FailedItemNote(std::size_t index, std::string_view item)
{
    constexpr std::size_t kShown = 24; // characters, one byte each in Windows-1251
    QString text = ToQString(item.substr(0, kShown));
    if (item.size() > kShown)
        text += QChar(u'…');
    return QStringLiteral("Ошибка в элементе %1 списка памяти: %2").arg(index + 1).arg(text);
}

} // namespace

void TForm1::State(char selector)
{
    const TextList& items = MemoryItems->Items();
    if (items.size() < 2) {
        platform().ShowMessage(this, items.size() == 1
                                         ? QStringLiteral("К сожалению нельзя проводить статистические\n"
                                                          " операции с одним элементом памяти")
                                         : QStringLiteral("К сожалению список памяти пуст"));
        IsBtnClick();
        return;
    }

    // An item that does not evaluate fails this statistic: the protocol's
    // error line carries the statistic's own label, not the head of whatever
    // was calculated before, and the status bar names the item. The head is
    // this command's alone: it is given back when the command ends.
    const StatisticSelector* statistic = FindStatisticSelector(selector);
    const ProtocolHeadScope head(ProtocolHead, statistic ? ToQString(statistic->label) : ProtocolHead);

    // Each item is evaluated once (the engine gives the same value however
    // often it is asked), with the context the window evaluates every text
    // with, built once for the whole list; the values are kept for the
    // statistics that take a second pass over them.
    const EvalContext context = EngineContext();
    StatisticsAccumulator sums(items.size());
    StatisticsResult result;
    {
        BusyCursor busy;
        for (std::size_t i = 0; i < items.size(); ++i) {
            try {
                sums.Add(Evaluate(items[i], context));
            } catch (...) {
                SBar->SetText(FailedItemNote(i, items[i]));
                throw;
            }
        }
        result = sums.Result(statistic && statistic->needsMedian);
    }
    // A statistic whose sums left the range fails alone; the others have
    // their values.
    const StatisticOutput output = SelectStatistic(result, selector);

    Beep();
    UndoText = CB1->lineEdit()->text();
    const QString value = FormatValue(output.value);
    LineState line = Line();
    line.SetText(value.toStdU16String());
    SetLine(line);
    if (ChB3->isChecked()) {
        if (M1->isVisible())
            M1->setFocus(Qt::OtherFocusReason);
        // The zero-spread note ends in a carriage return: it stands on a line
        // of its own above the labelled value.
        const QStringList lines = (ToQString(output.protocolText) + value).split(QChar(u'\r'));
        for (const QString& text : lines)
            AppendProtocolLine(text);
    }
    IsBtnClick();
}
