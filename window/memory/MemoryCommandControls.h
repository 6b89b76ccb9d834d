#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class TForm1;

// Every button, menu item and list through which a command can change the
// memory list: the memory, statistics and data-file commands, the list CB2
// itself and clear-all. The reference lists (αλτ, 1EX, Мх->Dx and their keys)
// only insert into the expression line and are not among them.
QList<QPointer<QObject>> MemoryCommandControls(TForm1& form);
