#include "window/protocol/ProtocolEdit.h"

#include "window/protocol/ProtocolTextDocument.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

ProtocolEdit::ProtocolEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setDocument(new ProtocolTextDocument(this));
    // The vertical scroll bar stays, so the text keeps its width when the
    // protocol outgrows its box. A new width makes the edit lay out every
    // line again and gives each one a layout object of its own that it
    // keeps for good: a third of a gigabyte at a million lines, as a file
    // or the settings fill the protocol and the bar comes up.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void ProtocolEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    if (source->hasHtml()) {
        // The document is the parser's source of resources, which reads
        // nothing outside; the paste is one step of the undo.
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        const int start = cursor.position();
        cursor.insertFragment(QTextDocumentFragment::fromHtml(source->html(), document()));
        TameInsertedRichText(*document(), start, cursor.position());
        cursor.endEditBlock();
    } else if (source->hasText()) {
        // Straight in, without a fragment built first: a column of a
        // million lines goes in once instead of twice. In the format at the
        // caret, as typed text would be.
        cursor.insertText(source->text());
    } else {
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

void ProtocolEdit::resizeEvent(QResizeEvent* event)
{
    // A new width wraps the lines again, and the edit keeps its top line
    // where it was: a caret at the end that was in view would fall out of
    // it when the lines above it take more rows (the scroll bar coming up
    // beside a long line that has just gone in narrows the text).
    const bool endShown = textCursor().atEnd() && viewport()->rect().intersects(cursorRect());
    QPlainTextEdit::resizeEvent(event);
    if (endShown)
        ensureCursorVisible();
}
