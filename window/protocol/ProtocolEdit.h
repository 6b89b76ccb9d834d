#pragma once

#include <QPlainTextEdit>

// The protocol's edit field M1: a plain-text edit whose characters keep their
// own formats, over a ProtocolTextDocument. It lays out and scrolls by lines,
// so that a protocol of a million lines, or of lines in large type, answers
// as quickly as a short one.
//
// Pasting (and dropping) takes rich text (HTML) with its formatting, tamed
// (TameInsertedRichText), and anything else as plain text.
class ProtocolEdit : public QPlainTextEdit {
public:
    explicit ProtocolEdit(QWidget* parent = nullptr);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void resizeEvent(QResizeEvent* event) override;
};
