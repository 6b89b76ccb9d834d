// The status bar's own commands.
#include "shell/UnCalc.h"

#include "shell/DateText.h"
#include "shell/StatusBar.h"

#include <QCheckBox>
#include <QPlainTextEdit>

void TForm1::SBarMouseMove()
{
    SetHint(SBar, TodayHintText(Today()));
}

// With ChB3 checked, a click adds a spacer line and the dated stamp to the protocol. IsBtnClick
// comes last, so focus ends on the expression line.
void TForm1::SBarClick()
{
    if (ChB3->isChecked()) {
        if (M1->isVisible())
            M1->setFocus(Qt::OtherFocusReason);
        AppendProtocolLine(QStringLiteral(" "));
        AppendProtocolLine(CalculationStampText(Today()));
    }
    IsBtnClick();
}
