/*
 * Paints lines of text over a picture and moves them up on a timer. Each tick calls Step, which
 * changes the offset and asks for a repaint; paintEvent then places the lines afresh from that
 * offset. Start and Stop touch the timer alone, so stopped text resumes where it stood.
 */
#include "window/help/ScrollingText.h"

#include <QPainter>
#include <QTimer>

ScrollingText::ScrollingText(QWidget* parent)
    : QFrame(parent)
    , timer_(new QTimer(this))
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(1);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, &ScrollingText::Step);
}

void ScrollingText::SetLines(const QStringList& lines)
{
    lines_ = lines;
    // The first lines show at once; later rounds come in from the bottom.
    offset_ = 0;
    update();
}

void ScrollingText::SetBackground(const QPixmap& picture)
{
    background_ = picture;
    update();
}

void ScrollingText::Start()
{
    timer_->start();
}

void ScrollingText::Stop()
{
    timer_->stop();
}

bool ScrollingText::IsRunning() const
{
    return timer_->isActive();
}

int ScrollingText::LineHeight() const
{
    return fontMetrics().height() + 2;
}

void ScrollingText::Step()
{
    --offset_;
    // With 11 lines of height 16 the text is 176 pixels tall: offset -176 is kept, -177 wraps to
    // the height of the area. With no lines it wraps at -1.
    if (offset_ + LineHeight() * lines_.size() < 0)
        offset_ = contentsRect().height();
    update();
}

void ScrollingText::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    // Lines partly outside the area are still drawn, so the clip keeps them off the frame.
    painter.setClipRect(area);
    if (!background_.isNull())
        painter.drawPixmap(area, background_);
    painter.setFont(font());
    const QColor face = palette().color(QPalette::WindowText);
    int y = area.top() + offset_;
    for (const QString& line : lines_) {
        const QRect box(area.left(), y, area.width(), LineHeight());
        if (box.bottom() >= area.top() && box.top() <= area.bottom()) {
            // Raised text: a light edge above left, a dark one below right.
            painter.setPen(Qt::white);
            painter.drawText(box.translated(-1, -1), Qt::AlignHCenter | Qt::AlignVCenter, line);
            painter.setPen(face.darker(250));
            painter.drawText(box.translated(1, 1), Qt::AlignHCenter | Qt::AlignVCenter, line);
            painter.setPen(face);
            painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, line);
        }
        // Skipped lines advance y too, or later ones would shift up.
        y += LineHeight();
    }
}
