// Size modes, the shrinking while another application is active, centring
// and minimizing. The first show's restore is in SettingsRestore.cpp.
#include "window/shell/UnCalc.h"

#include "window/protocol/ClipboardView.h"
#include "window/shell/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace {

// Client sizes of the modes: outer sizes of 289 x 124, 289 x 479 and
// 626 x 479 less a frame of 8 by 27 pixels, so that the layout's pixel
// positions fit exactly; an inactive window shows the expression line only.
constexpr QSize kMinimumClient(281, 97);
constexpr QSize kMediumClient(281, 452);
constexpr QSize kMaximumClient(618, 452);
constexpr QSize kInactiveClient(281, 41);

} // namespace

QSize TForm1::ModeClientSize(SizeMode mode) const
{
    switch (mode) {
    case SizeMode::Minimum: return kMinimumClient;
    case SizeMode::Medium: return kMediumClient;
    case SizeMode::Maximum: return kMaximumClient;
    }
    return kMediumClient;
}

TForm1::SizeMode TForm1::CurrentSizeMode() const
{
    if (RSB20->isChecked())
        return SizeMode::Minimum;
    if (RSB19->isChecked())
        return SizeMode::Maximum;
    return SizeMode::Medium;
}

void TForm1::SetSizeMode(SizeMode mode)
{
    const bool minimum = mode == SizeMode::Minimum;
    const bool maximum = mode == SizeMode::Maximum;

    // 1. The mode's button down, the others up.
    (minimum ? RSB20 : (maximum ? RSB19 : RSB18))->setChecked(true);
    // 2. The outer size.
    setFixedSize(ModeClientSize(mode));
    // 3. Centring when the user wants it.
    if (ChB6->isChecked())
        CentreWindow();
    // 4. The memory list leaves room for the button that brings the rest back.
    CB2->resize(minimum ? 233 : 265, CB2->height());
    RxSB8->setVisible(minimum);
    // 5. Status bar, settings and the view the view buttons choose.
    SBar->setVisible(!minimum);
    GB2->setVisible(maximum);
    M1->setVisible(maximum && RB3->isChecked());
    CV1->setVisible(maximum && !RB3->isChecked() && RB4->isChecked());
    P5->setVisible(maximum && !RB3->isChecked() && !RB4->isChecked() && RB7->isChecked());
    // 6. The function list works only where it can be seen.
    CB3->setEnabled(!minimum);
    // 7. Back to the expression line.
    CB1->setFocus(Qt::OtherFocusReason);
}

void TForm1::RSB20Click()
{
    SetSizeMode(SizeMode::Minimum);
}

void TForm1::RSB18Click()
{
    SetSizeMode(SizeMode::Medium);
}

void TForm1::RSB19Click()
{
    SetSizeMode(SizeMode::Maximum);
}

void TForm1::AppDeactive()
{
    SBar->hide();
    // Minimizing deactivates too. A minimized window keeps its size: under
    // X11 window managers such as openbox a window resized while minimized
    // comes back on the screen, and activation sets the mode's size anyway.
    if (!isMinimized())
        setFixedSize(kInactiveClient);
}

void TForm1::AppActive()
{
    const SizeMode mode = CurrentSizeMode();
    setFixedSize(ModeClientSize(mode));
    if (mode != SizeMode::Minimum)
        SBar->show();
    SetHint(CB2, QStringLiteral("Список чисел в памяти ( элементов: %1 )").arg(CB2->count()));
    IsBtnClick();
}

void TForm1::Panel1DblClick()
{
    if (CurrentSizeMode() == SizeMode::Minimum)
        RSB18Click();
    else
        RSB20Click();
}

QPoint TForm1::CentredTopLeft(const QRect& screen, const QSize& outer)
{
    // Integer division halves toward zero; a window larger than the screen
    // keeps its edge on the screen.
    const int left = std::max(0, (screen.width() - outer.width()) / 2);
    const int top = std::max(0, (screen.height() - outer.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

void TForm1::CentreWindow()
{
    QScreen* screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    MoveFrameTo(CentredTopLeft(screen->geometry(), size().grownBy(FrameMargins())));
    lastPlacement_.centred = true;
}

void TForm1::N129Click()
{
    CentreWindow();
}

void TForm1::N23Click()
{
    showMinimized();
}
