#include "window/widgets/Cursors.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace {

// The drawings are XPM images, which are C source: compiled in, they are
// read without an image reader, which would look through every image plugin
// while the window starts.
#include "window/resources/cursors/CURSOR_1.xpm"
#include "window/resources/cursors/CURSOR_2.xpm"

} // namespace

QPixmap CursorPicture(CursorId id, qreal ratio)
{
    QPixmap picture;
    switch (id) {
    case CursorId::Hand13: picture = QPixmap(cursor_1); break;
    case CursorId::Hand14: picture = QPixmap(cursor_2); break;
    case CursorId::Standard: break;
    }
    if (ratio <= 1.0 || picture.isNull())
        return picture;
    // The window system shows a cursor's picture pixel for pixel, so a
    // scaled screen gets one drawn at its scale. The drawings are
    // monochrome: each pixel is repeated, never blended, and the edges stay
    // as sharp as at the normal scale.
    QPixmap scaled = picture.scaled(picture.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

QCursor ProgramCursor(CursorId id)
{
    return ProgramCursor(id, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QCursor ProgramCursor(CursorId id, qreal ratio)
{
    // The hot spot is a pixel of the picture as shown: the drawing's spot
    // at the screen's scale.
    const auto cursor = [id, ratio](int x, int y) {
        return QCursor(CursorPicture(id, ratio), qRound(x * std::max(ratio, 1.0)), qRound(y * std::max(ratio, 1.0)));
    };
    switch (id) {
    case CursorId::Hand13:
        return cursor(0, 0);
    case CursorId::Hand14:
        return cursor(4, 1);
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
        if (!id.isValid())
            continue;
        switch (static_cast<CursorId>(id.toInt())) {
        case CursorId::Hand13: control->setCursor(cursor13); break;
        case CursorId::Hand14: control->setCursor(cursor14); break;
        case CursorId::Standard: break;
        }
    }
}
