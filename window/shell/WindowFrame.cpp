// The window is placed by its frame, the rectangle the user sees and the
// settings file stores: centred, or back where it was left.
#include "window/shell/UnCalc.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

// How long after the first show a frame that turns out other than expected
// still makes the window place itself again, and how often it is looked at:
// the window learns its frame without an event of its own.
constexpr int kFirstPlacementMs = 3000;
constexpr int kFramePollMs = 25;

} // namespace

QMargins TForm1::FrameMargins() const
{
    const QMargins reported = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (!reported.isNull() || !estimatedFrame_)
        return reported;
    return *estimatedFrame_;
}

void TForm1::MoveFrameTo(const QPoint& topLeft)
{
    // move() places the frame as far as the window system has reported it;
    // before the first map it knows none yet, and the client area is placed
    // below and right of the corner by the frame the window will get.
    const QMargins frame = FrameMargins();
    const QPoint known = geometry().topLeft() - pos();
    move(topLeft + QPoint(frame.left(), frame.top()) - known);
    lastPlacement_ = {false, topLeft};
}

bool TForm1::TitleBarReachable(const QRect& frame) const
{
    // The middle 100 pixels of the line through the middle of the title bar
    // must lie on one screen, clear of its panels.
    const QRect line(frame.left() + frame.width() / 2 - 50, frame.top() + FrameMargins().top() / 2, 100, 1);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(line))
            return true;
    }
    return false;
}

void TForm1::PlaceAtFirstShow()
{
    // The window is not mapped yet: the frame it will get, so that it is
    // placed by its frame at once, without a jump.
    estimatedFrame_ = frameQuestion_.Answer(*this);
    CentreWindow();
    RestoreSettings();
    // A window manager that did not say in advance: once the frame is known,
    // the window is placed once more.
    firstPlacement_ = lastPlacement_;
    firstPlacementMargins_ = FrameMargins();
    auto* watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this, watch, waited = 0]() mutable {
        FollowFirstPlacement();
        waited += kFramePollMs;
        if (!firstPlacement_ || waited >= kFirstPlacementMs) {
            firstPlacement_.reset();
            watch->deleteLater();
        }
    });
    watch->start(kFramePollMs);
}

void TForm1::FollowFirstPlacement()
{
    const QMargins reported = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (!firstPlacement_ || reported.isNull())
        return;
    const Placement placement = *firstPlacement_;
    firstPlacement_.reset();
    if (reported == firstPlacementMargins_)
        return;
    if (placement.centred)
        CentreWindow();
    else
        MoveFrameTo(placement.frameTopLeft);
}
