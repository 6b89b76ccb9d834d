#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class TForm1;

// Every button, menu item and list through which a command can change the
// memory list: the memory, statistics and data-file commands, the list CB2
// itself and clear-all.
QList<QPointer<QObject>> MemoryCommandControls(TForm1& form);
