/*
 * Offers the memory list's current text as a copy-only drag.
 */
#include "memory/MemoryDrag.h"

#include <QComboBox>
#include <QDrag>
#include <QMimeData>

QMimeData* MemoryDragData(const QString& memoryText)
{
    // Created without a parent: the caller owns it until QDrag::setMimeData takes it over.
    auto* data = new QMimeData;
    data->setText(memoryText);
    data->setData(QString::fromLatin1(kDragSourceFormat), QByteArrayLiteral("CB2"));
    return data;
}

void StartMemoryDrag(QComboBox* list)
{
    auto* drag = new QDrag(list);
    drag->setMimeData(MemoryDragData(list->currentText()));
    drag->exec(Qt::CopyAction);
    drag->deleteLater();
}
