/*
 * Draws a label's text cut in the middle when it is too wide, and offers the whole text as a
 * tooltip. Painting and tooltip both compare ShownText() with text(), so the hint appears just
 * when the text is cut.
 */
#include "window/widgets/ElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

QRect ElidingLabel::TextRect() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QString ElidingLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextRect().width());
}

QString ElidingLabel::Hint() const
{
    return ShownText() == text() ? QString() : text();
}

bool ElidingLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString hint = Hint();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, this);
        // Consumed even without a hint, so QLabel's own tooltip handling never runs.
        return true;
    }
    return QLabel::event(event);
}

void ElidingLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = ShownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel would paint the uncut text, so frame and text are drawn here.
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, TextRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}
