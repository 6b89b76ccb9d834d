/*
 * Loads the program's picture cursors and gives them to the controls below a root widget that ask
 * for one through the property kCursorProperty, a CursorId held as a number. The root itself is
 * not visited, nor are controls added later.
 */
#include "window/shell/Cursors.h"

#include "window/shell/PictureIcon.h"

#include <QPixmap>
#include <QWidget>

QCursor ProgramCursor(CursorId id)
{
    switch (id) {
    case CursorId::Hand13:
        return QCursor(ReadOwnPicture(QStringLiteral(":/cursors/CURSOR_1.xpm"), "xpm"), 0, 0);
    case CursorId::Hand14:
        return QCursor(ReadOwnPicture(QStringLiteral(":/cursors/CURSOR_2.xpm"), "xpm"), 4, 1);
    case CursorId::Standard:
        break;
    }
    return QCursor();
}

void AssignProgramCursors(QWidget* root)
{
    const QCursor cursor13 = ProgramCursor(CursorId::Hand13);
    const QCursor cursor14 = ProgramCursor(CursorId::Hand14);
    for (QWidget* control : root->findChildren<QWidget*>()) {
        const QVariant id = control->property(kCursorProperty);
        // Without this test an unset property would convert to 0 and pass for a real id.
        if (!id.isValid())
            continue;
        switch (static_cast<CursorId>(id.toInt())) {
        case CursorId::Hand13: control->setCursor(cursor13); break;
        case CursorId::Hand14: control->setCursor(cursor14); break;
        case CursorId::Standard: break;
        }
    }
}
