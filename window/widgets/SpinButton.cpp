#include "window/widgets/SpinButton.h"

#include <QEvent>
#include <QToolButton>

namespace {

QToolButton* MakeHalf(QWidget* parent, Qt::ArrowType arrow)
{
    auto* half = new QToolButton(parent);
    half->setArrowType(arrow);
    half->setFocusPolicy(Qt::NoFocus);
    half->setAutoRaise(false);
    half->setAutoRepeat(true);
    half->setAutoRepeatDelay(400);
    half->setAutoRepeatInterval(100);
    half->setIconSize(QSize(7, 5));
    return half;
}

} // namespace

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent)
    , top_(MakeHalf(this, Qt::UpArrow))
    , bottom_(MakeHalf(this, Qt::DownArrow))
{
    top_->setObjectName(QStringLiteral("Top"));
    bottom_->setObjectName(QStringLiteral("Bottom"));
    // A step is taken when a half goes down and again at every repeat while
    // it is held (the repeat reports a new press each time); letting go
    // takes none.
    connect(top_, &QToolButton::pressed, this, &SpinButton::topClicked);
    connect(bottom_, &QToolButton::pressed, this, &SpinButton::bottomClicked);
}

void SpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    top_->setGeometry(0, 0, width(), upper);
    bottom_->setGeometry(0, upper, width(), height() - upper);
}

void SpinButton::changeEvent(QEvent* event)
{
    // The halves share the cursor the program gives the whole button.
    if (event->type() == QEvent::CursorChange) {
        top_->setCursor(cursor());
        bottom_->setCursor(cursor());
    }
    QWidget::changeEvent(event);
}
