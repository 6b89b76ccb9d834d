#pragma once

#include "core/protocol/ProtocolDocument.h"

#include <QTextFormat>

class QTextCursor;
class QTextDocument;

// Between the protocol window's QTextDocument and the protocol document of
// the file. A character format left unset in the window means the protocol's
// own look (the window's font and text colour), which the file calls
// DefaultCharFormat() with the face "System"; only what differs from it is
// set, both ways, so the program's plain lines stay plain. Both directions take time linear in the
// size of the text.
namespace protocol {

// Qt fonts have no character set; the window keeps the file's one on the
// characters under this property.
inline constexpr int kCharsetProperty = QTextFormat::UserProperty + 204;

// The whole content, one line per paragraph (a line separator inside a
// paragraph also ends a line). Embedded objects, such as pictures pasted in,
// are not text and are left out.
Document FromTextDocument(const QTextDocument& source);

// The characters [from, to) in the same way: a range that ends just after
// a paragraph's end (a whole line selected with its end) has an empty last
// line, as the plain text of that selection ends with a line break.
Document FromTextRange(const QTextDocument& source, int from, int to);

// Appends the document's lines at the end of the QTextDocument; into an
// empty one they go from its first, empty paragraph on.
void FillTextDocument(QTextDocument& target, const Document& document);

// Puts the document's lines in at the cursor as a paste does: the first
// joins the line at the cursor, each further one starts a line of its own,
// and the rest of the cursor's line follows the last. Part of the caller's
// edit block, if any.
void InsertDocument(QTextCursor& cursor, const Document& document);

// The format of one run as the window holds it, and back. Type larger than
// the protocol shows comes into the window at the largest size it shows
// (ProtocolFontSize.h).
QTextCharFormat ToCharFormat(const CharFormat& format);
CharFormat FromCharFormat(const QTextCharFormat& format);
// The same for rich text from outside, in which an attribute left unset
// means the given one rather than the protocol's own look.
CharFormat FromCharFormat(const QTextCharFormat& format, const CharFormat& unset);

// Rich text read from outside (HTML pasted in) as protocol lines: its text
// and the character formats the protocol holds, attributes left unset taken
// from `unset`. What the protocol does not hold is dropped: the alignment and
// spacing of paragraphs, lists (their items are lines), tables (each row is
// a line, its cells separated by tabs), pictures, highlight, raised and
// lowered type. A line break that ends a paragraph ends no further line.
Document FromPastedRichText(const QTextDocument& source, const CharFormat& unset);

} // namespace protocol
