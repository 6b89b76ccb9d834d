#include "window/shell/KeyRouter.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

// Walks a menu and its submenus in order for the items that carry the key:
// notes that one does (held) and stops at the first that may run now
// (action), which it returns true for. Qt reports a hidden item as
// disabled; a hidden item exists to carry its key, so only a visible item's
// state counts here (trigger() still refuses an item that was disabled
// explicitly). The items of a disabled submenu carry their keys but none
// may run.
bool FindItem(const QMenu* menu, const QKeySequence& key, bool mayRun, KeyRouter::Match& match)
{
    for (QAction* action : menu->actions()) {
        const bool runs = mayRun && !(action->isVisible() && !action->isEnabled());
        if (QMenu* sub = action->menu()) {
            if (FindItem(sub, key, runs, match))
                return true;
            continue;
        }
        if (!action->isSeparator() && action->shortcut() == key) {
            match.held = true;
            if (runs) {
                match.action = action;
                return true;
            }
        }
    }
    return false;
}

} // namespace

QAction* FindShortcut(const QMenu* menu, const QKeySequence& key)
{
    KeyRouter::Match match;
    FindItem(menu, key, true, match);
    return match.action;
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

KeyRouter::Match KeyRouter::Find(const QWidget* focus, const QKeySequence& key) const
{
    Match match;
    for (const QWidget* control = focus; control; control = control->parentWidget()) {
        if (const QMenu* menu = ContextMenu(control)) {
            if (FindItem(menu, key, true, match))
                return match;
        }
        if (control == window_)
            break;
    }
    return match;
}

QAction* KeyRouter::Resolve(const QWidget* focus, const QKeySequence& key) const
{
    return Find(focus, key).action;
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
    const Match match = Find(widget, key);
    QAction* action = match.action;
    // A key of a command that is off now does nothing: the control's own
    // meaning of it (the edit field's paste for Shift+Insert, its copy for
    // Ctrl+Insert) is no command of the program's.
    const bool held = match.held;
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
