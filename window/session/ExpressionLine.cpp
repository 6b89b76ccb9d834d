// The expression line CB1 as a text with a caret and a selection.
#include "window/shell/UnCalc.h"

#include "window/shell/TextCodec.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

LineState TForm1::Line() const
{
    const QLineEdit* edit = CB1->lineEdit();
    LineState line;
    line.text = edit->text().toStdU16String();
    if (edit->hasSelectedText()) {
        line.selStart = static_cast<std::size_t>(edit->selectionStart());
        line.selLength = static_cast<std::size_t>(edit->selectionLength());
    } else {
        line.selStart = static_cast<std::size_t>(edit->cursorPosition());
    }
    return line;
}

bool TForm1::SetLine(const LineState& line)
{
    QLineEdit* edit = CB1->lineEdit();
    // A longer text would make the line slow to edit, evaluate and log; the
    // line is left as it was instead, and the user told why.
    if (line.text.size() > kMaxLineLength) {
        platform().ShowMessage(this, QStringLiteral("Текст не помещается в строку выражения: в ней не более %1 знаков.")
                                         .arg(kMaxLineLength));
        return false;
    }
    const QString text = Utf16ToQString(line.text);
    if (edit->text() != text)
        edit->setText(text);
    const int start = static_cast<int>(std::min(line.selStart, line.text.size()));
    const int length = static_cast<int>(std::min(line.selLength, line.text.size() - static_cast<std::size_t>(start)));
    if (length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(start);
    return true;
}

bool TForm1::SetLineText(const QString& text)
{
    LineState line;
    line.SetText(text.toStdU16String());
    return SetLine(line);
}

bool TForm1::IsInsert() const
{
    return ::IsInsert(CB1->lineEdit()->text().toStdU16String());
}

// Keeps the expression line's selection while another control has the focus:
// an edit field drops its selection when it loses the focus, but the commands
// of the other controls work on what the user selected in the line. The
// combo box holds the focus and hands its focus events to its edit field, so
// the filter sits on the combo box.
class SelectionKeeper : public QObject {
public:
    explicit SelectionKeeper(QComboBox* line)
        : QObject(line)
    {
        line->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        // A combo box being destroyed with the focus gets its focus-out as a
        // bare widget, when its edit field is already gone.
        const auto* line = qobject_cast<QComboBox*>(watched);
        QLineEdit* edit = line ? line->lineEdit() : nullptr;
        if (!edit)
            return false;
        const int start = edit->selectionStart();
        const int length = edit->selectionLength();
        const int caret = edit->cursorPosition();
        static_cast<QObject*>(watched)->event(event);
        if (length > 0) {
            // Qt also drops the selection in a queued call after the focus
            // change, so it is put back once now and once after that.
            auto restore = [edit, start, length, caret, text = edit->text()] {
                if (edit->hasFocus() || edit->text() != text)
                    return;
                // The caret stays at the end of the selection where it was.
                if (caret == start)
                    edit->setSelection(start + length, -length);
                else
                    edit->setSelection(start, length);
            };
            restore();
            QMetaObject::invokeMethod(edit, restore, Qt::QueuedConnection);
        }
        return true;
    }
};

void TForm1::KeepLineSelection()
{
    new SelectionKeeper(CB1);
}
