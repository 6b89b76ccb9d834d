#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

// Small event hooks for the bindings: a handler called for each event of one
// kind that reaches an object, before the object sees it. The handler returns
// true when it has used the event up; the object then never sees it. A hook
// belongs to the object it watches and goes with it.

void OnEvent(QObject* watched, QEvent::Type type, std::function<bool(QEvent&)> handler);

// A key pressed in the object.
void OnKey(QObject* watched, std::function<bool(QKeyEvent&)> handler);

// A double click on the control itself (not on one of its children).
void OnDoubleClick(QWidget* control, std::function<bool(QMouseEvent&)> handler);

// Either Enter key: the key commands take both as the carriage return.
bool IsEnterKey(const QKeyEvent& key);
