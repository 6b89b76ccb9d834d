#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// Resolves every key typed in the main window against the menus: first the
// context menu of the focused control, then those of its parents, ending with
// the window's own menu. A match runs the menu item (hidden items too) and
// the key goes no further; a key that only disabled items carry does nothing
// at all; other keys reach the control as usual. F1 that no item takes asks
// for context help. Installed on the application so that it sees keys before
// the controls' own shortcuts.
class KeyRouter : public QObject {
    Q_OBJECT
public:
    KeyRouter(QWidget* window, std::function<void()> helpKey, QObject* parent = nullptr);

    // The context menu a control owns; it also pops up on a right click.
    void SetContextMenu(QWidget* control, QMenu* menu);
    QMenu* ContextMenu(const QWidget* control) const;

    // What a key means in a control: the enabled menu item it runs (or
    // null), and whether a menu item, enabled or not, carries it.
    struct Match {
        QAction* action = nullptr;
        bool held = false;
    };
    Match Find(const QWidget* focus, const QKeySequence& key) const;
    // The enabled menu item that a key means in a control, or null.
    QAction* Resolve(const QWidget* focus, const QKeySequence& key) const;

    static QKeySequence KeyOf(const class QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> helpKey_;
    QHash<const QWidget*, QMenu*> menus_;
};

// The enabled item of a menu or its submenus, visible or hidden, that carries
// the key; null when none does.
QAction* FindShortcut(const QMenu* menu, const QKeySequence& key);
