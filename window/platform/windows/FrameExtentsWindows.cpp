#include "window/platform/FrameExtents.h"

// Windows gives the window its frame itself, and reports it before the
// first show: there is nothing to ask.

void FrameExtentsQuestion::Ask(QWidget&)
{
    asked_ = true;
}

std::optional<QMargins> FrameExtentsQuestion::Answer(QWidget&)
{
    return std::nullopt;
}
