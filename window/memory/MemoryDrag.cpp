/*
 * Packs the list's object name and current text into a copy-only drag and waits for its end.
 */
#include "window/memory/MemoryDrag.h"

#include "window/session/ListDrag.h"

#include <QComboBox>
#include <QDrag>

void StartMemoryDrag(QComboBox* list)
{
    auto* drag = new QDrag(list);
    drag->setMimeData(ListDragData(list->objectName(), list->currentText()));
    drag->exec(Qt::CopyAction);
    drag->deleteLater();
}
