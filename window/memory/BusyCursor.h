#pragma once

#include <QApplication>
#include <QCursor>

// The busy cursor over the whole program while a long command runs; the
// cursor before it comes back on every way out.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
