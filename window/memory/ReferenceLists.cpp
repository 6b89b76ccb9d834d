// The lists of physical constants, unit factors and decimal prefixes: each
// pops up at its place on the window and inserts its value as a factor.
#include "window/shell/UnCalc.h"

#include "core/memory/ReferenceTables.h"
#include "window/shell/TextCodec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

void TForm1::PopUpAt(QMenu* menu, int dx, int dy)
{
    menu->popup(pos() + QPoint(dx, dy));
}

void TForm1::RS21Click() { PopUpAt(PM5, 2, 60); }
void TForm1::RxSpeedButton25Click() { PopUpAt(PM6, 15, 64); }
void TForm1::N102Click() { PopUpAt(PM6, 15, 60); }
// The button "1EX" (RS35) runs this one.
void TForm1::RS11Click() { PopUpAt(PM7, 4, 129); }
void TForm1::N101Click() { PopUpAt(PM7, 2, 60); }

void TForm1::InsertReference(const ReferenceTable& table, char selector)
{
    const ReferenceEntry* entry = FindReferenceEntry(table, selector);
    if (!entry)
        return;
    UndoText = CB1->lineEdit()->text();
    InsertFactor(ToQString(entry->text));
}

void TForm1::InsertConstant(char selector) { InsertReference(PhysicalConstants(), selector); }
void TForm1::InsertRod(char selector) { InsertReference(UnitFactors(), selector); }
void TForm1::InsertMega(char selector) { InsertReference(DecimalPrefixes(), selector); }
