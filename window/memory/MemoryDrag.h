#pragma once

class QComboBox;

// Drags the memory text of the list (the drag's source, named in the drag as
// the expression line's drop expects) until the mouse is released; the drop
// target decides what it does with it.
void StartMemoryDrag(QComboBox* list);
