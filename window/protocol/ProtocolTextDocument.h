#pragma once

#include <QTextDocument>

// A document of the protocol window.
//
// It is laid out as a plain-text document: line by line and only as far as
// the window shows, so that neither the number of lines nor the height of the
// text (the rich-text layout stops working past about eight million pixels)
// makes the window slow. Characters keep their formats: face, size, style and
// colour.
//
// It never reads what rich text names outside itself (pictures, style
// sheets, backgrounds; by file name or any other address): HTML from the
// clipboard, which is read into a document of this kind before its lines go
// into the protocol, may name any file, /dev/zero included. Copies made
// with clone(this) ask this document and read nothing either.
class ProtocolTextDocument : public QTextDocument {
public:
    explicit ProtocolTextDocument(QObject* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
