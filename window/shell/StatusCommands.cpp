// The status bar's own commands.
#include "window/shell/UnCalc.h"

#include "window/shell/DateText.h"
#include "window/shell/StatusBar.h"

#include <QCheckBox>
#include <QPlainTextEdit>

void TForm1::SBarMouseMove()
{
    // Asked anew on every mouse move, so the hint follows a date change while the window stays
    // open.
    SetHint(SBar, TodayHintText(Today()));
}

void TForm1::SBarClick()
{
    if (ChB3->isChecked()) {
        // The lines below are appended even while the protocol is hidden.
        if (M1->isVisible())
            M1->setFocus(Qt::OtherFocusReason);
        AppendProtocolLine(QStringLiteral(" "));
        AppendProtocolLine(CalculationStampText(Today()));
    }
    IsBtnClick();
}
