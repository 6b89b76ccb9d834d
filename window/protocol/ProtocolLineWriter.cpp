#include "window/protocol/ProtocolLineWriter.h"

#include "window/protocol/ProtocolLongLines.h"

#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextDocument>

ProtocolLineWriter::ProtocolLineWriter(QPlainTextEdit* protocol)
    : QObject(protocol)
    , protocol_(protocol)
{
}

void ProtocolLineWriter::Append(const QString& line)
{
    WrapForLine(*protocol_, line);
    QTextDocument* document = protocol_->document();
    if (!open_) {
        cursor_ = QTextCursor(document);
        cursor_.beginEditBlock();
        open_ = true;
        QMetaObject::invokeMethod(this, &ProtocolLineWriter::Flush, Qt::QueuedConnection);
    }
    // Put at the end without a move: moving asks the window to lay out the
    // paragraph the cursor is in, and the lines are laid out later, at once.
    cursor_.setPosition(document->characterCount() - 1);
    // The line is plain, whatever format the user gave the text before it.
    if (!document->isEmpty())
        cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor_.insertText(line, QTextCharFormat());
}

void ProtocolLineWriter::Flush()
{
    if (!open_)
        return;
    open_ = false;
    // The step ends with a mark on the last paragraph's format rather than
    // with text, so that typing right after the lines stays a step of its
    // own instead of merging into theirs.
    QTextBlockFormat mark;
    mark.setProperty(QTextFormat::UserProperty, true);
    cursor_.setBlockFormat(mark);
    cursor_.endEditBlock();
    protocol_->setTextCursor(cursor_);
}
