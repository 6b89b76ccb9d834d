// Inserting functions from the function list CB3 and the function menu PM9.
#include "shell/UnCalc.h"

#include "session/LineRules.h"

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
