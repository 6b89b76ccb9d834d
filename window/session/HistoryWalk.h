#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class TForm1;

// The one way through the history of the expression line, as a shell walks
// it: the first step back shows the newest entry, each further one an older
// one; a step forward goes back towards the newest, and a step past the
// newest brings back the text the line held before the walk. The keys that
// step (Up and Down, PageUp and PageDown, with Shift or Alt too) and a
// choice from the drop-down are all steps of this walk, so the text from
// before the walk is never replaced without a way back: the walk takes the
// undo snapshot once, at its start, and undo returns to that text however
// the walk went on. Any other change of the line (typing, Escape, the "С"
// button, an evaluation, undo) ends the walk; the next step back starts
// again at the newest entry.
class HistoryWalk : public QObject {
public:
    // Belongs to the expression line.
    explicit HistoryWalk(TForm1& form);

    void Older();
    void Newer();
    // The history drop-down opens: a walk starts here unless one is on.
    void DropDownOpened();
    // The combo box has put the history entry of the row into the line, on
    // a choice from its drop-down: a step of the walk. (Called by the combo
    // box's activation.)
    void Chosen(int row);
    // The next step back starts again at the newest entry.
    void Reset() { walking_ = false; }

    // +1 for a key that steps back through the history, -1 for one that
    // steps forward, 0 for any other. Alt+Down opens the drop-down, and
    // with Ctrl the keys are the edit field's.
    static int StepOf(const QKeyEvent& key);

private:
    bool Walking() const;
    void Begin();
    void Show(int row);
    void Put(const QString& text);
    void LineChanged();

    TForm1& form_;
    bool walking_ = false;
    // The line has changed since the walk's own last step; a choice from
    // the drop-down is such a change that the walk takes as its own.
    bool changed_ = false;
    bool writing_ = false;    // the walk itself is writing the line
    bool justClosed_ = false; // the drop-down has just been hidden
    int row_ = 0;             // the entry shown; the history's count before the first step
    QString typed_;           // the line's text before the walk
};
