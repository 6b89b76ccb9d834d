#include "window/protocol/ProtocolEdit.h"

#include "window/protocol/ProtocolTextDocument.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

ProtocolEdit::ProtocolEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setDocument(new ProtocolTextDocument(this));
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
