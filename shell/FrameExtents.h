#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame the window manager will put around a top-level window that is
// not mapped yet, as it estimates it when asked (the desktop standard's
// _NET_REQUEST_FRAME_EXTENTS). Nothing where the window system is not X11, or
// the window manager does not answer: the window then learns its frame only
// once it is on the screen.
std::optional<QMargins> AskFrameExtents(QWidget& window);
