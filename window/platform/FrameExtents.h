#pragma once

#include <QMargins>

#include <cstdint>
#include <optional>

class QWidget;

// The frame the window manager will put around a top-level window that is
// not mapped yet, as it estimates it when asked (the desktop standard's
// _NET_REQUEST_FRAME_EXTENTS). Nothing where the window system is not X11, or
// the window manager does not answer: the window then learns its frame only
// once it is on the screen.
//
// The question is sent as soon as the window has its size and flags, and the
// answer read at the first show: the window manager answers while the
// controls are built, and the show does not wait for it.
class FrameExtentsQuestion {
public:
    // Sends the question; the window gets its native window now.
    void Ask(QWidget& window);
    // The window manager's answer, waited for a moment at most. Asks first
    // when the question was not sent yet.
    std::optional<QMargins> Answer(QWidget& window);

private:
    bool asked_ = false;
    // The atom of the answer's property; none when no question went out.
    std::uint32_t extentsAtom_ = 0;
};
