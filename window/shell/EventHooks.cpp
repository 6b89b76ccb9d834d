/*
 * Turns Qt event filters into plain handler calls: OnKey and OnDoubleClick wrap their typed
 * handlers for OnEvent, which attaches one filter object per call. Qt runs the filter installed
 * last first, so a later handler that returns true keeps the event from earlier ones.
 */
#include "window/shell/EventHooks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

class EventHook : public QObject {
public:
    EventHook(QObject* watched, QEvent::Type type, std::function<bool(QEvent&)> handler)
        : QObject(watched)
        , type_(type)
        , handler_(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == type_ && handler_(*event);
    }

private:
    QEvent::Type type_;
    std::function<bool(QEvent&)> handler_;
};

} // namespace

void OnEvent(QObject* watched, QEvent::Type type, std::function<bool(QEvent&)> handler)
{
    new EventHook(watched, type, std::move(handler));
}

void OnKey(QObject* watched, std::function<bool(QKeyEvent&)> handler)
{
    OnEvent(watched, QEvent::KeyPress,
            [handler = std::move(handler)](QEvent& event) { return handler(static_cast<QKeyEvent&>(event)); });
}

void OnDoubleClick(QWidget* control, std::function<bool(QMouseEvent&)> handler)
{
    OnEvent(control, QEvent::MouseButtonDblClick, [control, handler = std::move(handler)](QEvent& event) {
        auto& mouse = static_cast<QMouseEvent&>(event);
        // childAt gives null when no visible child lies at the point. Over a child the handler is
        // not called and the event goes on to the control.
        return !control->childAt(mouse.position().toPoint()) && handler(mouse);
    });
}

bool IsEnterKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}
