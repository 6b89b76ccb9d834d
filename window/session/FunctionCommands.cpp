// Inserting functions from the function list CB3 and the function menu PM9.
#include "window/shell/UnCalc.h"

#include "core/format/LineRules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

void TForm1::CB3DblClick()
{
    const QString function = CB3->currentText();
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

// The function list is the one table of the functions' names: a menu item
// chooses its function there by name, and the choice stays for Insert.
void TForm1::InsertListedFunction(const QString& name)
{
    const int index = CB3->findText(name);
    if (index < 0)
        return;
    CB3->setCurrentIndex(index);
    CB3DblClick();
}

void TForm1::Abs1Click() { InsertListedFunction(QStringLiteral("Abs")); }
void TForm1::Exp1Click() { InsertListedFunction(QStringLiteral("Exp")); }
void TForm1::Sqr1Click() { InsertListedFunction(QStringLiteral("Sqr")); }
void TForm1::Sqrt1Click() { InsertListedFunction(QStringLiteral("Sqrt")); }
void TForm1::Fact1Click() { InsertListedFunction(QStringLiteral("Fact")); }
void TForm1::Sign1Click() { InsertListedFunction(QStringLiteral("Sign")); }
void TForm1::Cos1Click() { InsertListedFunction(QStringLiteral("Cos")); }
void TForm1::Sin1Click() { InsertListedFunction(QStringLiteral("Sin")); }
void TForm1::Tan1Click() { InsertListedFunction(QStringLiteral("Tan")); }
void TForm1::CoTan1Click() { InsertListedFunction(QStringLiteral("CoTan")); }
void TForm1::Sec1Click() { InsertListedFunction(QStringLiteral("Sec")); }
void TForm1::CoSec1Click() { InsertListedFunction(QStringLiteral("CoSec")); }
void TForm1::ACos1Click() { InsertListedFunction(QStringLiteral("ACos")); }
void TForm1::ASin1Click() { InsertListedFunction(QStringLiteral("ASin")); }
void TForm1::ATan1Click() { InsertListedFunction(QStringLiteral("ATan")); }
void TForm1::Ch1Click() { InsertListedFunction(QStringLiteral("Ch")); }
void TForm1::Sh1Click() { InsertListedFunction(QStringLiteral("Sh")); }
void TForm1::Th1Click() { InsertListedFunction(QStringLiteral("Th")); }
void TForm1::Cth1Click() { InsertListedFunction(QStringLiteral("Cth")); }
void TForm1::ACh1Click() { InsertListedFunction(QStringLiteral("ACh")); }
void TForm1::ASh1Click() { InsertListedFunction(QStringLiteral("ASh")); }
void TForm1::ATh1Click() { InsertListedFunction(QStringLiteral("ATh")); }
void TForm1::Ln1Click() { InsertListedFunction(QStringLiteral("Ln")); }
void TForm1::Log1Click() { InsertListedFunction(QStringLiteral("Log")); }
void TForm1::Log21Click() { InsertListedFunction(QStringLiteral("Log2")); }
void TForm1::Deg1Click() { InsertListedFunction(QStringLiteral("Deg")); }
void TForm1::Rad1Click() { InsertListedFunction(QStringLiteral("Rad")); }
void TForm1::Grad1Click() { InsertListedFunction(QStringLiteral("Grad")); }
void TForm1::Fahr1Click() { InsertListedFunction(QStringLiteral("Fahr")); }
void TForm1::Ceils1Click() { InsertListedFunction(QStringLiteral("Ceils")); }
void TForm1::Round1Click() { InsertListedFunction(QStringLiteral("Round")); }
void TForm1::Int1Click() { InsertListedFunction(QStringLiteral("Int")); }
void TForm1::Trunc1Click() { InsertListedFunction(QStringLiteral("Trunc")); }
void TForm1::Frac1Click() { InsertListedFunction(QStringLiteral("Frac")); }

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

void TForm1::RS7Click() { QuickFunction(QStringLiteral("1/(")); }
void TForm1::RS10Click() { QuickFunction(QStringLiteral("Fact(")); }
void TForm1::RS12Click() { QuickFunction(QStringLiteral("Sqr(")); }
void TForm1::RS14Click() { QuickFunction(QStringLiteral("Sqrt(")); }
void TForm1::RS6Click() { QuickFunction(QStringLiteral("Cos(")); }
void TForm1::RS8Click() { QuickFunction(QStringLiteral("Sin(")); }
// The button "LN" (RS11) runs this one.
void TForm1::RS35Click() { QuickFunction(QStringLiteral("Ln(")); }
void TForm1::RS13Click() { QuickFunction(QStringLiteral("Exp(")); }
