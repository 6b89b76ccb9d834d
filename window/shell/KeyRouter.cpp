#include "window/shell/KeyRouter.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

// The item of a menu or its submenus that carries the key: with enabledOnly,
// only one that may run now.
QAction* FindItem(const QMenu* menu, const QKeySequence& key, bool enabledOnly)
{
    for (QAction* action : menu->actions()) {
        // Qt reports a hidden item as disabled; a hidden item exists to carry
        // its key, so only a visible item's state counts here (trigger()
        // still refuses an item that was disabled explicitly).
        if (enabledOnly && action->isVisible() && !action->isEnabled())
            continue;
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindItem(sub, key, enabledOnly))
                return found;
            continue;
        }
        if (!action->isSeparator() && action->shortcut() == key)
            return action;
    }
    return nullptr;
}

} // namespace

QAction* FindShortcut(const QMenu* menu, const QKeySequence& key)
{
    return FindItem(menu, key, true);
}

KeyRouter::KeyRouter(QWidget* window, std::function<void()> helpKey, QObject* parent)
    : QObject(parent)
    , window_(window)
    , helpKey_(std::move(helpKey))
{
}

void KeyRouter::SetContextMenu(QWidget* control, QMenu* menu)
{
    menus_.insert(control, menu);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in its viewport.
    QWidget* origin = control;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        origin = area->viewport();
    connect(control, &QWidget::customContextMenuRequested, menu,
            [menu, origin](const QPoint& point) { menu->popup(origin->mapToGlobal(point)); });
}

QMenu* KeyRouter::ContextMenu(const QWidget* control) const
{
    return menus_.value(control, nullptr);
}

QAction* KeyRouter::Resolve(const QWidget* focus, const QKeySequence& key) const
{
    for (const QWidget* control = focus; control; control = control->parentWidget()) {
        if (const QMenu* menu = ContextMenu(control)) {
            if (QAction* action = FindShortcut(menu, key))
                return action;
        }
        if (control == window_)
            break;
    }
    return nullptr;
}

bool KeyRouter::Holds(const QWidget* focus, const QKeySequence& key) const
{
    for (const QWidget* control = focus; control; control = control->parentWidget()) {
        if (const QMenu* menu = ContextMenu(control)) {
            if (FindItem(menu, key, false))
                return true;
        }
        if (control == window_)
            break;
    }
    return false;
}

QKeySequence KeyRouter::KeyOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(event.key())));
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window_)
        return false;
    // An open menu handles its own keys.
    if (qobject_cast<QMenu*>(widget)) {
        if (type == QEvent::ShortcutOverride)
            event->accept();
        return false;
    }
    if (widget->window() != window_)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QKeySequence key = KeyOf(*keyEvent);
    QAction* action = Resolve(widget, key);
    // A key of a command that is off now does nothing: the control's own
    // meaning of it (the edit field's paste for Shift+Insert, its copy for
    // Ctrl+Insert) is no command of the program's.
    const bool held = action || Holds(widget, key);
    if (type == QEvent::ShortcutOverride) {
        // Keep the key a key press, so that it reaches this filter and no
        // shortcut of Qt's own takes it first.
        if (held || keyEvent->key() == Qt::Key_F1)
            event->accept();
        return false;
    }
    if (action) {
        action->trigger();
        return true;
    }
    if (held)
        return true;
    if (keyEvent->key() == Qt::Key_F1 && keyEvent->modifiers() == Qt::NoModifier) {
        if (helpKey_)
            helpKey_();
        return true;
    }
    return false;
}
