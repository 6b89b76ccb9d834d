/*
 * Turns the Enter and Leave events of one window's widgets into hint text: eventFilter works out
 * the control under the mouse, Hover stores it, and Refresh passes its hint to the callback.
 */
#include "window/shell/HintTracker.h"

#include "window/layout/ControlProperties.h"

#include <QEvent>
#include <QWidget>

HintTracker::HintTracker(QWidget* window, std::function<void(const QString&)> show, QObject* parent)
    : QObject(parent)
    , window_(window)
    , show_(std::move(show))
{
}

void HintTracker::Refresh()
{
    // The guarded pointer turns null when its control is destroyed, so a later call shows an empty
    // hint.
    show_(hovered_ ? EffectiveHint(hovered_) : QString());
}

void HintTracker::Hover(QWidget* control)
{
    hovered_ = control;
    Refresh();
}

bool HintTracker::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::Leave)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window_ || widget->window() != window_)
        return false;
    // Leaving a control means being over its parent again, until the Enter
    // of whatever the mouse moved into arrives.
    if (type == QEvent::Enter)
        Hover(widget);
    else if (widget == hovered_)
        Hover(widget == window_ ? nullptr : widget->parentWidget());
    // The event is only observed; the control still receives it.
    return false;
}
