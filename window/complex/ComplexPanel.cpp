// Commands of the complex-number panel P5: two numbers in algebraic or
// exponential form, combined by "+", "-", "*" or "/". The field texts carry
// the number on screen; every command evaluates them afresh.
#include "window/shell/UnCalc.h"

#include "core/complex/DecPol.h"
#include "core/complex/PanelTexts.h"
#include "window/session/ProtocolHeadScope.h"
#include "window/widgets/SymbolFace.h"
#include "window/shell/TextCodec.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "window/protocol/ClipboardView.h"

namespace {

// The sign panel draws the operation as its button does.
QString SignCaption(char sign)
{
    switch (sign) {
    case '-': return QStringLiteral("−");
    case '*': return QStringLiteral("∗");
    default: return QString(QLatin1Char(sign));
    }
}

// A field evaluated under its own protocol head, so that a field that does
// not evaluate is named by the protocol's error line ("abc = Ошибка"), never
// the expression of an earlier command.
Extended EvaluateField(TForm1& form, const QLineEdit* field)
{
    const ProtocolHeadScope head(form.ProtocolHead, field->text() + QStringLiteral(" = "));
    return form.EvaluateText(field->text());
}

} // namespace

// ---- Shared steps ------------------------------------------------------------

QString TForm1::ComplexDisplayText() const
{
    return ToQString(DisplayText(AlgebraicForm, ToCp1251(E1->text()), ToCp1251(E2->text())));
}

void TForm1::ShowComplexNumber(Extended first, Extended second)
{
    const ShownNumber shown = ShowNumber(AlgebraicForm, first, second, ResultFormat, LocaleSeparators());
    E1->setText(ToQString(shown.first));
    E2->setText(ToQString(shown.second));
    Lb1->setText(ToQString(shown.display));
}

void TForm1::SetComplexCaptions(bool pending)
{
    const FieldPair captions = FieldCaptions(AlgebraicForm, pending);
    RLA->setText(SymbolFaceText(ToQString(captions.first)));
    RLB->setText(SymbolFaceText(ToQString(captions.second)));
}

void TForm1::LogComplexLine(const QString& line)
{
    if (!ChB3->isChecked())
        return;
    AppendProtocolLine(line);
    E1->setFocus(Qt::OtherFocusReason);
}

void TForm1::FocusComplexField(QLineEdit* field)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

// ---- Showing the panel -----------------------------------------------------

void TForm1::RB7Click()
{
    RB7->setChecked(true);
    RL1->setText(QStringLiteral("ОПЕРАЦИИ С КОМПЛЕКСНЫМИ ЧИСЛАМИ"));
    M1->hide();
    CV1->hide();
    P5->show();
    E1->setFocus(Qt::OtherFocusReason);
}

// ---- Operation buttons -----------------------------------------------------

void TForm1::RSp6Click() { ComplexOperation('+'); }
void TForm1::RSp7Click() { ComplexOperation('-'); }
void TForm1::RSp10Click() { ComplexOperation('*'); }
void TForm1::RSp8Click() { ComplexOperation('/'); }

void TForm1::ComplexOperation(char sign)
{
    if (OperationPending) {
        platform().ShowMessage(this, ToQString(OperationPendingMessage()));
        return;
    }
    OperationPending = true;
    LB7->setText(SignCaption(sign));
    PendingOperation = sign;
    Transport();
}

// Takes the fields as the first operand and empties them for the second. A
// field that fails to evaluate leaves the operation pending with the fields
// as typed; "Очистить" starts afresh.
void TForm1::Transport()
{
    SetComplexCaptions(true);
    if (AlgebraicForm) {
        FirstRe = EvaluateField(*this, E1);
        FirstIm = EvaluateField(*this, E2);
    } else {
        FirstModulus = EvaluateField(*this, E1);
        FirstAngle = EvaluateField(*this, E2);
    }
    Lb1->setText(ComplexDisplayText());
    FirstOperandText = Lb1->text();
    E1->setText(QStringLiteral("0"));
    E2->setText(QStringLiteral("0"));
    FocusComplexField(E1);
}

// ---- Compute -------------------------------------------------------------------

void TForm1::RSp12Click()
{
    Beep();
    if (OperationPending) {
        QString secondText;
        if (AlgebraicForm) {
            SecondRe = EvaluateField(*this, E1);
            SecondIm = EvaluateField(*this, E2);
            secondText = ComplexDisplayText();
            RectOperation(PendingOperation, false, FirstRe, FirstIm, SecondRe, SecondIm, FirstRe, FirstIm);
            SetComplexCaptions(false);
            ShowComplexNumber(FirstRe, FirstIm);
        } else {
            SecondModulus = EvaluateField(*this, E1);
            SecondAngle = EvaluateField(*this, E2);
            secondText = ComplexDisplayText();
            PolarOperation(PendingOperation, false, FirstModulus, FirstAngle, SecondModulus,
                           SecondAngle, FirstModulus, FirstAngle);
            SetComplexCaptions(false);
            ShowComplexNumber(FirstModulus, FirstAngle);
        }
        LogComplexLine(ToQString(OperationLine(ToCp1251(FirstOperandText), PendingOperation,
                                               ToCp1251(secondText), ToCp1251(Lb1->text()))));
    }
    OperationPending = false;
    PendingOperation = ' ';
    LB7->setText(QStringLiteral(" "));
}

void TForm1::E2KeyPress(QChar key)
{
    if (key != QLatin1Char('\r'))
        return;
    RSp12Click();
    FocusComplexField(E1);
}

// ---- Form switch ---------------------------------------------------------------

void TForm1::RSp13Click() { ComplexFormSwitch(true); }
void TForm1::RSp14Click() { ComplexFormSwitch(false); }

void TForm1::ComplexFormSwitch(bool algebraic)
{
    Beep();
    (algebraic ? RSp13 : RSp14)->setChecked(true);
    AlgebraicForm = algebraic;
    Perevod();
    const FieldPair hints = FieldHints(AlgebraicForm);
    SetHint(E1, ToQString(hints.first));
    SetHint(E2, ToQString(hints.second));
}

// Reads the fields as the other form and shows them in the new one. It does
// not ask which form they were in: pressing the form on show converts the
// number once more.
void TForm1::Perevod()
{
    const bool toAlgebraic = AlgebraicForm;
    // The fields are read as the form being left.
    Extended& first = OperationPending ? (toAlgebraic ? SecondModulus : SecondRe)
                                       : (toAlgebraic ? FirstModulus : FirstRe);
    Extended& second = OperationPending ? (toAlgebraic ? SecondAngle : SecondIm)
                                        : (toAlgebraic ? FirstAngle : FirstIm);
    first = EvaluateField(*this, E1);
    second = EvaluateField(*this, E2);
    const QString before =
        ToQString(DisplayText(!toAlgebraic, ToCp1251(E1->text()), ToCp1251(E2->text())));
    if (!OperationPending) {
        if (toAlgebraic) {
            PolarToRect(FirstModulus, FirstAngle, FirstRe, FirstIm);
            SetComplexCaptions(false);
            ShowComplexNumber(FirstRe, FirstIm);
        } else {
            RectToPolar(FirstRe, FirstIm, FirstModulus, FirstAngle);
            SetComplexCaptions(false);
            ShowComplexNumber(FirstModulus, FirstAngle);
        }
    } else {
        // Both operands change form; the first keeps the text it was
        // entered with for the protocol.
        if (toAlgebraic) {
            PolarToRect(SecondModulus, SecondAngle, SecondRe, SecondIm);
            PolarToRect(FirstModulus, FirstAngle, FirstRe, FirstIm);
            SetComplexCaptions(true);
            ShowComplexNumber(SecondRe, SecondIm);
        } else {
            RectToPolar(SecondRe, SecondIm, SecondModulus, SecondAngle);
            RectToPolar(FirstRe, FirstIm, FirstModulus, FirstAngle);
            SetComplexCaptions(true);
            ShowComplexNumber(SecondModulus, SecondAngle);
        }
    }
    LogComplexLine(ToQString(ConversionLine(ToCp1251(before), ToCp1251(Lb1->text()))));
}

// ---- Clear and keys ----------------------------------------------------------

void TForm1::RSp11Click()
{
    SetComplexCaptions(false);
    const FieldPair cleared = ClearedFields(AlgebraicForm);
    E1->setText(ToQString(cleared.first));
    E2->setText(ToQString(cleared.second));
    Lb1->setText(ToQString(DisplayText(AlgebraicForm, cleared.first, cleared.second)));
    OperationPending = false;
    PendingOperation = ' ';
    LB7->setText(QStringLiteral(" "));
    FirstOperandText.clear();
    FocusComplexField(E1);
}

void TForm1::E1KeyPress(QChar key)
{
    if (key == QLatin1Char('\r'))
        FocusComplexField(E2);
}

void TForm1::E2KeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Tab && shift.testFlag(Qt::ControlModifier))
        E1->setFocus(Qt::OtherFocusReason);
}
