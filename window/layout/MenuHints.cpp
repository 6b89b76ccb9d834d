/*
 * Connects a menu and its present submenus to a window, which is sent the status tip of a hovered
 * item as an event.
 */
#include "window/layout/MenuHints.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStatusTipEvent>

void ForwardMenuHints(QWidget* window, QMenu* menu)
{
    auto report = [window](const QString& hint) {
        QStatusTipEvent tip(hint);
        QApplication::sendEvent(window, &tip);
    };
    QObject::connect(menu, &QMenu::hovered, window, [report](QAction* item) { report(item->statusTip()); });
    QObject::connect(menu, &QMenu::aboutToHide, window, [report] { report(QString()); });
    // Walks the items present now, so fill the menu first.
    for (QAction* item : menu->actions())
        if (QMenu* sub = item->menu())
            ForwardMenuHints(window, sub);
}
