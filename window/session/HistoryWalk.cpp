#include "window/session/HistoryWalk.h"

#include "window/session/HistoryList.h"
#include "window/shell/EventHooks.h"
#include "window/shell/UnCalc.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

HistoryWalk::HistoryWalk(TForm1& form)
    : QObject(form.CB1)
    , form_(form)
{
    connect(form.CB1->lineEdit(), &QLineEdit::textChanged, this, [this] { LineChanged(); });
    // The combo box reports a choice from its drop-down as an activation
    // right after it has hidden the drop-down. It reports one too whenever
    // the line loses the focus (to the opening drop-down as well) while it
    // holds an entry's text, which is no choice.
    connect(form.CB1, &QComboBox::activated, this, &HistoryWalk::Chosen);
    OnEvent(form.CB1->view()->parentWidget(), QEvent::Hide, [this](QEvent&) {
        justClosed_ = true;
        QMetaObject::invokeMethod(
            this, [this] { justClosed_ = false; }, Qt::QueuedConnection);
        return false;
    });
}

int HistoryWalk::StepOf(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    // With Ctrl the combo box leaves the keys to the edit field; with any
    // other modifier it steps.
    if (modifiers & Qt::ControlModifier)
        return 0;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return 1;
    case Qt::Key_Down:
        return modifiers & Qt::AltModifier ? 0 : -1;
    case Qt::Key_PageDown:
        return -1;
    default:
        return 0;
    }
}

bool HistoryWalk::Walking() const
{
    // The history may have been cleared or evaluated into meanwhile.
    return walking_ && !changed_ && row_ <= form_.History->Count();
}

void HistoryWalk::LineChanged()
{
    if (!writing_)
        changed_ = true;
}

void HistoryWalk::Begin()
{
    if (Walking())
        return;
    typed_ = form_.CB1->lineEdit()->text();
    form_.UndoText = typed_;
    row_ = form_.History->Count();
    walking_ = true;
    changed_ = false;
}

void HistoryWalk::Older()
{
    if (form_.History->Count() == 0)
        return;
    Begin();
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
    Put(typed_);
    Reset();
}

void HistoryWalk::DropDownOpened()
{
    Begin();
    // The snapshot stays the text from before the walk, even where a
    // command that changed nothing took one meanwhile.
    form_.UndoText = typed_;
}

void HistoryWalk::Chosen(int row)
{
    // The drop-down opened before and began the walk; the change of the
    // line that the combo box made for the choice is the walk's own (an
    // entry beyond the line's bound it has put back, with the message).
    if (!justClosed_ || !walking_ || row < 0 || row >= form_.History->Count())
        return;
    justClosed_ = false;
    row_ = row;
    changed_ = false;
    form_.UndoText = typed_;
}

void HistoryWalk::Show(int row)
{
    row_ = row;
    // An entry longer than the line's bound is refused by the setter with
    // its message; the walk stays on it, so the next key steps past it.
    Put(form_.History->At(row));
}

void HistoryWalk::Put(const QString& text)
{
    writing_ = true;
    form_.SetLineText(text);
    writing_ = false;
}
