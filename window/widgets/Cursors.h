#pragma once

#include "window/layout/ControlFactory.h"

#include <QCursor>

class QWidget;

// Which of the program's cursors a control is given; set by the layout table
// and applied by AssignProgramCursors.
inline constexpr const char* kCursorProperty = "cursorId";

// Screen cursor 13 ("CURSOR_1", the open hand, hot spot 0,0) or 14
// ("CURSOR_2", the hand pointing upwards, hot spot at the fingertip 4,1),
// drawn from the pictures compiled into the program.
QCursor ProgramCursor(CursorId id);
// The same for a screen of the given device pixel ratio.
QCursor ProgramCursor(CursorId id, qreal ratio);

// A cursor's picture for a screen of the given device pixel ratio: as drawn
// at 1, its pixels repeated at larger ratios; null for the standard cursor.
QPixmap CursorPicture(CursorId id, qreal ratio);

// Gives every control under root that names a program cursor that cursor.
void AssignProgramCursors(QWidget* root);
