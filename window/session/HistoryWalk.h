#pragma once

#include <QObject>
#include <QString>

class TForm1;

// Up and Down in the expression line walk the history as a shell does: the
// first Up shows the newest entry, each further Up an older one; Down goes
// back towards the newest, and Down past the newest brings back the text the
// line held before the walk. The walk takes the undo snapshot once, at its
// start, so undo returns to that text. Typing, any other change of the line
// and an evaluation end the walk; the next Up starts again at the newest.
class HistoryWalk : public QObject {
public:
    // Belongs to the expression line.
    explicit HistoryWalk(TForm1& form);

    void Older();
    void Newer();
    // The next Up starts again at the newest entry.
    void Reset() { row_ = -1; }

private:
    // A walk goes on while the line still shows what it put there and its
    // entry is still in the history.
    bool Walking() const;
    void Show(int row);

    TForm1& form_;
    int row_ = -1;  // the entry shown; the history's count when past the newest
    QString typed_; // the line's text before the walk
    QString shown_; // the text the walk put into the line
};
