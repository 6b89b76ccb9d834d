#include "window/shell/StatusBar.h"

#include "window/widgets/ElidingLabel.h"

#include <QLabel>
#include <QMouseEvent>

StatusBar::StatusBar(QWidget* parent)
    : QFrame(parent)
    // A text wider than the panel (a long result under the mouse) shows its
    // start and its end.
    , panel_(new ElidingLabel(this))
{
    setMouseTracking(true);
    panel_->setObjectName(QStringLiteral("SBarPanel"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setMouseTracking(true);
    // Mouse events over the panel belong to the bar.
    panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusBar::SetText(const QString& text)
{
    panel_->setText(text);
}

QString StatusBar::Text() const
{
    return panel_->text();
}

void StatusBar::mouseMoveEvent(QMouseEvent* event)
{
    QFrame::mouseMoveEvent(event);
    emit mouseMoved();
}

void StatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    panel_->setGeometry(0, 1, 250, height() - 1);
}
