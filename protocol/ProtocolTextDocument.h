#pragma once

class QTextDocument;

// What every document of the protocol window needs.
//
// It is laid out as a plain-text document: line by line and only as far as
// the window shows, so that neither the number of lines nor the height of the
// text (the rich-text layout stops working past about eight million pixels)
// makes the window slow. Characters keep their formats: face, size, style and
// colour.
//
// It never reads what rich text names outside itself (ReadNothingOutside).
void PrepareProtocolDocument(QTextDocument& document);

// Whatever the document's rich text names outside itself (pictures, style
// sheets, backgrounds; by file name or any other address) reads as a grey
// placeholder picture, and nothing is read. Rich text of the clipboard may
// name any file, /dev/zero included. A copy of a document (for printing)
// needs this again.
void ReadNothingOutside(QTextDocument& document);

// Rich text has just gone into [from, to) of a protocol document: every
// picture in it becomes the placeholder, of the size of its line's type, and
// type larger than the protocol shows is lowered (ProtocolFontSize.h). Part
// of the caller's edit block, if any.
void TameInsertedRichText(QTextDocument& document, int from, int to);
