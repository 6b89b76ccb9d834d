// The view area to the right of the calculator: the protocol or the
// clipboard view (the complex-number panel is the third view).
#include "window/shell/UnCalc.h"

#include "window/protocol/ProtocolTexts.h"
#include "window/protocol/ClipboardView.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

// The views exist only in the maximum size mode; in the others the chosen
// view stays hidden until the mode comes back, and the protocol inactive.
void TForm1::RB3Click()
{
    RB3->setChecked(true);
    RL1->setText(protocol_texts::ProtocolTitle());
    CV1->hide();
    P5->hide();
    M1->setVisible(CurrentSizeMode() == SizeMode::Maximum);
    IsBtnClick();
}

void TForm1::RB4Click()
{
    RB4->setChecked(true);
    RL1->setText(protocol_texts::ClipboardTitle());
    M1->hide();
    P5->hide();
    CV1->setVisible(CurrentSizeMode() == SizeMode::Maximum);
    IsBtnClick();
}
