#pragma once

#include <QTextDocument>

// A document of the protocol window.
//
// It is laid out as a plain-text document: line by line and only as far as
// the window shows, so that neither the number of lines nor the height of the
// text (the rich-text layout stops working past about eight million pixels)
// makes the window slow. Characters keep their formats: face, size, style and
// colour; pictures are drawn as a grey placeholder box.
//
// It never reads what its rich text names outside itself (pictures, style
// sheets, backgrounds; by file name or any other address): rich text from
// the clipboard may name any file, /dev/zero included. Pictures show as the
// placeholder, style sheets and backgrounds are left out. Copies made with
// clone(this) ask this document and read nothing either.
class ProtocolTextDocument : public QTextDocument {
public:
    explicit ProtocolTextDocument(QObject* parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// Rich text has just gone into [from, to) of a protocol document: every
// picture in it becomes the placeholder, of the size of its line's type, and
// type larger than the protocol shows is lowered (ProtocolFontSize.h). Part
// of the caller's edit block, if any.
void TameInsertedRichText(QTextDocument& document, int from, int to);
