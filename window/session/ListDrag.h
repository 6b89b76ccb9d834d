#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QDropEvent;
class QMimeData;
class QWidget;
class TForm1;

// What a drag from one of the window's lists (the memory list CB2, the
// function list CB3) carries: the list's text as plain text, and the list's
// name in this format. Within the program the drop also sees the list as the
// drag's source; the name lets a drop be recognised without one.
inline constexpr char kListDragFormat[] = "application/x-quillar-drag-source";

QMimeData* ListDragData(const QString& listName, const QString& text);

// The list a drag comes from (CB2 or CB3, by its source or by the name it
// carries), or null for anything else.
QWidget* DraggedList(const TForm1& form, const QDropEvent& event);
// The dragged text: what the drag carries, else the list's current text.
QString DraggedText(const TForm1& form, const QDropEvent& event);

// Lets the function list be dragged: a press on its text and a move start a
// drag of the current function; a click opens the list once the double-click
// time has passed, and a double click runs the given command instead.
void MakeFunctionListDraggable(QComboBox* list, std::function<void()> doubleClick);
