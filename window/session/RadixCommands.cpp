// BIN, OCT and HEX: the line, or its selection, replaced by its value in
// another radix.
#include "window/shell/UnCalc.h"

#include "core/engine/Funct.h"
#include "window/shell/TextCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// Evaluates the selection, or else the whole line, and puts back the text that writer makes of the
// value. The three commands below differ only in the writer and in the message for an empty line.
void TForm1::ConvertRadix(std::string (*writer)(Extended), const QString& emptyMessage)
{
    LineState line = Line();
    const QString text = QString::fromStdU16String(line.text);
    // Set before the empty check, so even an empty line replaces the undo text.
    UndoText = text;
    if (text.isEmpty()) {
        platform().ShowMessage(this, emptyMessage);
        return;
    }
    // With "10" selected in "10+5", only "10" is evaluated and replaced and "+5" stays. This path
    // adds nothing to the protocol.
    if (line.HasSelection()) {
        const Extended value = EvaluateSelection(QString::fromStdU16String(line.Selected()));
        line.ReplaceSelection(ToQString(writer(value)).toStdU16String());
        SetLine(line);
        return;
    }
    // For the line "10+5" the head is "10+5 = ", built from the text before it is replaced.
    ProtocolHead = text + QStringLiteral(" = ");
    const QString converted = ToQString(writer(EvaluateText(text)));
    // A refused result leaves no protocol line.
    if (!SetLineText(converted))
        return;
    if (ChB3->isChecked()) {
        if (M1->isVisible())
            M1->setFocus(Qt::OtherFocusReason);
        AppendProtocolLine(ProtocolHead + converted);
    }
    IsBtnClick();
}

void TForm1::RxSpeedButton22Click()
{
    ConvertRadix(&ValueToBin, QStringLiteral("Нет аргумента для перевода в двоичную систему счисления"));
}

void TForm1::RxSpeedButton23Click()
{
    ConvertRadix(&ValueToOct, QStringLiteral("Нет аргумента для перевода в восьмеричную систему счисления"));
}

void TForm1::RxSpeedButton24Click()
{
    ConvertRadix(&ValueToHex, QStringLiteral("Нет аргумента для перевода в шестнадцатеричную систему счисления"));
}
