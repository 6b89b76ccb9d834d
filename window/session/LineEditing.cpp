// The editing buttons of the expression line, undo, factors and drops.
#include "window/shell/UnCalc.h"

#include "window/shell/TextCodec.h"

#include "core/format/IncomingText.h"
#include "core/format/LineRules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Whether the control, or the control it belongs to, is one of the given.
bool IsOrInside(const QWidget* control, std::initializer_list<const QWidget*> owners)
{
    // The climb starts at the control itself and goes up through its parents, so the edit field
    // inside a combo box counts as that combo box. A null control skips the loop and gives false.
    for (const QWidget* w = control; w; w = w->parentWidget())
        for (const QWidget* owner : owners)
            if (w == owner)
                return true;
    return false;
}

} // namespace

// Takes no undo snapshot, unlike the bracket and clear commands: after keypad input UndoText still
// holds what an earlier command put there.
void TForm1::TypeKeypad(char16_t key)
{
    SetLine(TypeKey(Line(), key));
}

void TForm1::SB1Click() { TypeKeypad(u'^'); }
void TForm1::SB2Click() { TypeKeypad(u'/'); }
void TForm1::SB3Click() { TypeKeypad(u'*'); }
void TForm1::SB4Click() { TypeKeypad(u'-'); }
void TForm1::SB5Click() { TypeKeypad(u'+'); }
void TForm1::SB7Click() { TypeKeypad(u'.'); }
void TForm1::SB8Click() { TypeKeypad(u'0'); }
void TForm1::SB9Click() { TypeKeypad(u'1'); }
void TForm1::SB10Click() { TypeKeypad(u'2'); }
void TForm1::SB11Click() { TypeKeypad(u'3'); }
void TForm1::SB12Click() { TypeKeypad(u'4'); }
void TForm1::SB13Click() { TypeKeypad(u'5'); }
void TForm1::SB14Click() { TypeKeypad(u'6'); }
void TForm1::SB15Click() { TypeKeypad(u'7'); }
void TForm1::SB16Click() { TypeKeypad(u'8'); }
void TForm1::SB17Click() { TypeKeypad(u'9'); }
void TForm1::RS20Click() { TypeKeypad(u'('); }
void TForm1::RS34Click() { TypeKeypad(u')'); }

void TForm1::RS16Click()
{
    const LineState line = Line();
    // Taken from the state read before ClearLine, so undo brings back the text as it was.
    UndoText = Utf16ToQString(line.text);
    const ClearResult result = ClearLine(line);
    SetLine(result.line);
    if (result.focusLine)
        CB1->setFocus(Qt::OtherFocusReason);
}

void TForm1::RS15Click()
{
    const LineState line = Line();
    const DeleteLeftResult result = DeleteLeft(line);
    // In this case neither the line nor UndoText is touched.
    if (result.refocus) {
        IsBtnClick();
        return;
    }
    if (result.snapshot)
        UndoText = Utf16ToQString(line.text);
    SetLine(result.line);
}

void TForm1::RxSB9Click()
{
    const LineState line = Line();
    UndoText = Utf16ToQString(line.text);
    SetLine(WrapInBrackets(line));
}

void TForm1::RxSB7Click()
{
    const QWidget* focus = focusWidget();
    // Undo acts by focus: in the line or either list it restores the line, in M1 it runs
    // N114Click, and elsewhere it does nothing.
    if (IsOrInside(focus, {CB1, CB2, CB3})) {
        const QString shown = CB1->lineEdit()->text();
        // The two texts are swapped, so a second undo redoes: with "2+3" shown and "2" in
        // UndoText, the line becomes "2" and UndoText "2+3". If the setter refuses the text,
        // UndoText stays as it was.
        if (!SetLineText(UndoText))
            return;
        UndoText = shown;
        IsBtnClick();
    } else if (IsOrInside(focus, {M1})) {
        N114Click();
    }
}

void TForm1::InsertFactor(const QString& value)
{
    // The leading :: is needed, as the member's own name hides the free function here.
    const FactorResult result = ::InsertFactor(Line(), value.toStdU16String());
    SetLine(result.line);
    if (result.btnClick)
        IsBtnClick();
}

bool TForm1::CB1DragOver(const QWidget* Source) const
{
    return Source && IsOrInside(Source, {CB2, CB3});
}

void TForm1::CB1DragDrop(const QString& S)
{
    const LineState line = Line();
    UndoText = Utf16ToQString(line.text);
    // A drag carries its text as plain text, which another program can
    // offer too: it reaches the line as any text from outside does.
    const std::u16string dropped = IncomingText(S.toStdU16String());
    // Only a text equal to CB3's current one is treated as a function; any other goes in as a
    // number.
    if (Utf16ToQString(dropped) != CB3->currentText()) {
        SetLine(DropNumber(line, dropped));
        IsBtnClick();
        return;
    }
    CB1->setFocus(Qt::OtherFocusReason);
    // The state is read afresh because the focus has been set since the first reading. With no
    // value returned, the drop acts as a double click on CB3.
    if (const std::optional<LineState> call = DropFunction(Line(), dropped))
        SetLine(*call);
    else
        CB3DblClick();
}
