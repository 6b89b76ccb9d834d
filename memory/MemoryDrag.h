#pragma once

#include <QString>

class QComboBox;
class QMimeData;

// The format that names the list a drag comes from ("CB2" for the memory
// list); the text itself travels as plain text. Within the program the drop
// also sees the list as the drag's source.
inline constexpr char kDragSourceFormat[] = "application/x-quillar-drag-source";

// What dragging the memory list carries: its memory text as plain text and
// the list's name in kDragSourceFormat.
QMimeData* MemoryDragData(const QString& memoryText);

// Drags the memory text of the list (the drag's source) until the mouse is
// released; the drop target decides what it does with it.
void StartMemoryDrag(QComboBox* list);
