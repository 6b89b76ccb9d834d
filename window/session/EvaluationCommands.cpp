// The "=" command, the history list and clearing.
#include "window/shell/UnCalc.h"

#include "window/shell/TextCodec.h"

#include "window/session/HistoryList.h"
#include "window/session/HistoryWalk.h"
#include "core/format/LineRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

// An empty line stops here. Otherwise either the whole line is evaluated by ExecForm, or just the
// selection is, and its value takes its place: with "2*3" selected in "1+2*3", a value formatted
// as "6" gives "1+6".
void TForm1::SB6Click()
{
    LineState line = Line();
    UndoText = Utf16ToQString(line.text);
    if (line.text.empty()) {
        platform().ShowMessage(this, QStringLiteral("Выражение не введено! Вычисление не возможно."));
        return;
    }
    if (!EvaluatesSelection(line)) {
        Beep();
        ExecForm();
        return;
    }
    const Extended value = EvaluateSelection(Utf16ToQString(line.Selected()));
    line.ReplaceSelection(FormatValue(value).toStdU16String());
    SetLine(line);
}

void TForm1::ExecForm()
{
    Walk->Reset();
    const QString expression = CB1->lineEdit()->text();
    // The expression enters the history before it is evaluated, so one that
    // fails is there to be mended.
    if (ChB2->isChecked() && VerifeCB1()) {
        History->Append(expression);
        RxSpeedButton19->setEnabled(true);
    }
    // Must be set before evaluation: the parser-error callback prints this head, so a rejected
    // "2+" is logged as "2+ = Ошибка".
    if (ChB3->isChecked())
        ProtocolHead = expression + QStringLiteral(" = ");
    const QString result = FormatValue(EvaluateText(expression));
    // A result longer than the line allows is refused: the line keeps the expression and no result
    // is logged, though the history may already hold the expression.
    if (!SetLineText(result))
        return;
    if (ChB3->isChecked()) {
        if (M1->isVisible())
            M1->setFocus(Qt::OtherFocusReason);
        AppendProtocolLine(ProtocolHead + result);
    }
    IsBtnClick();
}

// True while the line's text is not yet in the history, which keeps ExecForm from adding a
// repeated expression twice.
bool TForm1::VerifeCB1() const
{
    return !History->Contains(CB1->lineEdit()->text());
}

void TForm1::CB1DropDown()
{
    // Takes the snapshot, or keeps the one of a walk that is on: a choice
    // from the drop-down is one more step of the walk.
    Walk->DropDownOpened();
}

void TForm1::RxSpeedButton19Click()
{
    Beep();
    // Emptying the list would empty the line with it; the line stays.
    const LineState line = Line();
    History->Clear();
    SetLine(line);
    RxSpeedButton19->setEnabled(false);
    IsBtnClick();
}

void TForm1::RxSpeedButton9Click()
{
    // The second call puts back the line as it finds it, so what this first call leaves there
    // survives the clearing of the history.
    RS16Click();
    RxSpeedButton19Click();
    RxSpeedButton17Click();
}

// Key is a reference: Enter (13), Escape (27) and space (32) are zeroed before their command runs,
// so the caller gets back character 0; other keys return unchanged.
void TForm1::CB1KeyPress(QChar& Key)
{
    switch (Key.unicode()) {
    case 13:
        Key = QChar(0);
        SB6Click();
        break;
    case 27:
        Key = QChar(0);
        RS16Click();
        break;
    case 32:
        Key = QChar(0);
        RxSB9Click();
        break;
    default:
        break;
    }
}
