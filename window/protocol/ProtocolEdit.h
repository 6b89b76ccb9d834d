#pragma once

#include <QPlainTextEdit>

// The protocol's edit field M1: a plain-text edit whose characters keep their
// own formats, over a ProtocolTextDocument. It lays out and scrolls by lines,
// so that a protocol of a million lines, or of lines in large type, answers
// as quickly as a short one.
//
// Copying (and dragging) gives the selection as plain text, RTF and HTML;
// pasting (and dropping) takes RTF, else HTML, as the lines in character
// formats the protocol holds (ProtocolClipboard.h), and plain text in the
// format at the caret.
class ProtocolEdit : public QPlainTextEdit {
public:
    explicit ProtocolEdit(QWidget* parent = nullptr);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;
};
