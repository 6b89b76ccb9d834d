#include "window/session/HistoryWalk.h"

#include "window/session/HistoryList.h"
#include "window/shell/UnCalc.h"

#include <QComboBox>
#include <QLineEdit>

HistoryWalk::HistoryWalk(TForm1& form)
    : QObject(form.CB1)
    , form_(form)
{
}

bool HistoryWalk::Walking() const
{
    return row_ >= 0 && row_ < form_.History->Count() && form_.CB1->lineEdit()->text() == shown_;
}

void HistoryWalk::Older()
{
    const int count = form_.History->Count();
    if (count == 0)
        return;
    if (!Walking()) {
        typed_ = form_.CB1->lineEdit()->text();
        form_.UndoText = typed_;
        row_ = count;
    }
    if (row_ > 0)
        Show(row_ - 1);
}

void HistoryWalk::Newer()
{
    if (!Walking())
        return;
    if (row_ + 1 < form_.History->Count()) {
        Show(row_ + 1);
        return;
    }
    row_ = -1;
    LineState line;
    line.SetText(typed_.toStdU16String());
    form_.SetLine(line);
}

void HistoryWalk::Show(int row)
{
    row_ = row;
    LineState line;
    line.SetText(form_.History->At(row).toStdU16String());
    // An entry longer than the line's bound is refused by the setter with its
    // message; the walk stays on it, so the next key steps past it.
    form_.SetLine(line);
    shown_ = form_.CB1->lineEdit()->text();
}
