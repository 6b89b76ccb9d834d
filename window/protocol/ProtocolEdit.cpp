#include "window/protocol/ProtocolEdit.h"

#include "window/platform/RichTextClipboard.h"
#include "window/protocol/DocumentConversion.h"
#include "window/protocol/ProtocolClipboard.h"
#include "window/protocol/ProtocolLongLines.h"
#include "window/protocol/ProtocolTextDocument.h"

#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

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

QMimeData* ProtocolEdit::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    return protocol::ToMimeData(
        protocol::FromTextRange(*document(), selection.selectionStart(), selection.selectionEnd()));
}

bool ProtocolEdit::canInsertFromMimeData(const QMimeData* source) const
{
    if (!source)
        return false;
    if (source->hasText() || source->hasHtml())
        return true;
    const QStringList rtf = PastedRichTextFormats();
    return std::any_of(rtf.begin(), rtf.end(), [source](const QString& format) { return source->hasFormat(format); });
}

void ProtocolEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    QTextCursor cursor = textCursor();
    if (std::optional<protocol::Document> lines = protocol::FromMimeData(*source)) {
        // Rich text goes in as the lines the protocol holds, so that it
        // shows, prints and saves as one; the paste is one step of the undo.
        WrapForLines(*this, *lines);
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        protocol::InsertDocument(cursor, *lines);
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
