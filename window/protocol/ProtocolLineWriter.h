#pragma once

#include <QObject>
#include <QTextCursor>

class QPlainTextEdit;

// Writes the program's lines at the end of the protocol. The lines written in
// one turn of the event loop go in as one edit: the text is in the document
// at once, but the window lays out what it shows once when the turn ends
// (laying out after every single line costs more than the line itself), and
// the lines are one step of the protocol's undo. The user's own
// edits, before and after, stay undoable.
class ProtocolLineWriter : public QObject {
public:
    explicit ProtocolLineWriter(QPlainTextEdit* protocol);

    void Append(const QString& line);
    // Ends the pending edit now: the new lines are laid out and the caret
    // goes to the end. A command that changes the protocol or its caret
    // itself calls it first.
    void Flush();

private:
    QPlainTextEdit* protocol_;
    QTextCursor cursor_;
    bool open_ = false;
};
