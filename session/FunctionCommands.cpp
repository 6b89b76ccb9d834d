// Inserting functions from the function list CB3 and the function menu PM9.
#include "shell/UnCalc.h"

#include "session/LineRules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

// Passes the entry selected in CB3 and the current line to InsertFunction, then puts the result
// back. CB3KeyPress and InsertFunctionAt end here too, so a change here reaches Enter and the
// numbered commands below.
void TForm1::CB3DblClick()
{
    const QString function = CB3->currentText();
    // Has to be taken before SetLine, which replaces the text it keeps.
    UndoText = CB1->lineEdit()->text();
    Beep();
    CB1->setFocus(Qt::OtherFocusReason);
    SetLine(InsertFunction(Line(), function.toStdU16String()));
}

void TForm1::N25Click()
{
    const QString function = CB3->currentText();
    Beep();
    CB1->setFocus(Qt::OtherFocusReason);
    SetLine(InsertFunctionFromList(Line(), function.toStdU16String()));
}

void TForm1::CB3KeyPress(QChar& Key)
{
    // 13 is the carriage return that Enter gives. Key is a reference, so the caller finds it
    // zeroed once the key has been used here.
    if (Key.unicode() == 13) {
        Key = QChar(0);
        CB3DblClick();
    }
}

void TForm1::N117Click()
{
    // The function menu opens at a fixed place on the window, wherever the
    // mouse is.
    PM9->popup(pos() + QPoint(3, 120));
}

// The index is a zero-based position in CB3. The selection has to change first, because
// CB3DblClick reads the function's name from it.
void TForm1::InsertFunctionAt(int index)
{
    CB3->setCurrentIndex(index);
    CB3DblClick();
}

// These numbers are tied to the order of the entries in CB3: Cos1Click takes 0, the first one, and
// Ceils1Click takes 33. Together the handlers use 0 to 33 once each, so moving or inserting an
// entry means renumbering here.
void TForm1::Abs1Click() { InsertFunctionAt(26); }
void TForm1::Exp1Click() { InsertFunctionAt(19); }
void TForm1::Sqr1Click() { InsertFunctionAt(24); }
void TForm1::Sqrt1Click() { InsertFunctionAt(25); }
void TForm1::Fact1Click() { InsertFunctionAt(23); }
void TForm1::Sign1Click() { InsertFunctionAt(31); }
void TForm1::Cos1Click() { InsertFunctionAt(0); }
void TForm1::Sin1Click() { InsertFunctionAt(1); }
void TForm1::Tan1Click() { InsertFunctionAt(2); }
void TForm1::CoTan1Click() { InsertFunctionAt(3); }
void TForm1::Sec1Click() { InsertFunctionAt(4); }
void TForm1::CoSec1Click() { InsertFunctionAt(5); }
void TForm1::ACos1Click() { InsertFunctionAt(6); }
void TForm1::ASin1Click() { InsertFunctionAt(7); }
void TForm1::ATan1Click() { InsertFunctionAt(8); }
void TForm1::Ch1Click() { InsertFunctionAt(9); }
void TForm1::Sh1Click() { InsertFunctionAt(10); }
void TForm1::Th1Click() { InsertFunctionAt(11); }
void TForm1::Cth1Click() { InsertFunctionAt(12); }
void TForm1::ACh1Click() { InsertFunctionAt(13); }
void TForm1::ASh1Click() { InsertFunctionAt(14); }
void TForm1::ATh1Click() { InsertFunctionAt(15); }
void TForm1::Ln1Click() { InsertFunctionAt(20); }
void TForm1::Log1Click() { InsertFunctionAt(21); }
void TForm1::Log21Click() { InsertFunctionAt(22); }
void TForm1::Deg1Click() { InsertFunctionAt(16); }
void TForm1::Rad1Click() { InsertFunctionAt(17); }
void TForm1::Grad1Click() { InsertFunctionAt(18); }
void TForm1::Fahr1Click() { InsertFunctionAt(32); }
void TForm1::Ceils1Click() { InsertFunctionAt(33); }
void TForm1::Round1Click() { InsertFunctionAt(27); }
void TForm1::Int1Click() { InsertFunctionAt(28); }
void TForm1::Trunc1Click() { InsertFunctionAt(29); }
void TForm1::Frac1Click() { InsertFunctionAt(30); }

// ---- Quick functions: the line or the selection wrapped in one function
//      and evaluated at once.

void TForm1::QuickFunction(const QString& prefix)
{
    LineState line = Line();
    UndoText = QString::fromStdU16String(line.text);
    if (line.text.empty()) {
        platform().ShowMessage(this, QStringLiteral("Не введен аргумент! Вычисление функции невозможно"));
        return;
    }
    const std::u16string p = prefix.toStdU16String();
    if (line.HasSelection()) {
        // Only the selected part is computed, and the rest of the line stays. With 9 selected in
        // 2+9, RS14Click evaluates the square root and the line becomes 2+3. Evaluation comes
        // first, so an exception from it skips both ReplaceSelection and SetLine.
        const Extended value = EvaluateSelection(QString::fromStdU16String(QuickFunctionText(p, line.Selected())));
        line.ReplaceSelection(FormatValue(value).toStdU16String());
        SetLine(line);
        return;
    }
    // The wrapped line may not fit: then nothing is evaluated, and the
    // history and the protocol stay as they were.
    if (SetLineText(QString::fromStdU16String(QuickFunctionText(p, line.text))))
        ExecForm();
}

// A prefix brings its own opening bracket and becomes part of the expression, so its name must be
// spelled as the evaluator reads it.
void TForm1::RS7Click() { QuickFunction(QStringLiteral("1/(")); }
void TForm1::RS10Click() { QuickFunction(QStringLiteral("Fact(")); }
void TForm1::RS12Click() { QuickFunction(QStringLiteral("Sqr(")); }
void TForm1::RS14Click() { QuickFunction(QStringLiteral("Sqrt(")); }
void TForm1::RS6Click() { QuickFunction(QStringLiteral("Cos(")); }
void TForm1::RS8Click() { QuickFunction(QStringLiteral("Sin(")); }
// The button "LN" (RS11) runs this one.
void TForm1::RS35Click() { QuickFunction(QStringLiteral("Ln(")); }
void TForm1::RS13Click() { QuickFunction(QStringLiteral("Exp(")); }
