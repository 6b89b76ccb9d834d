#pragma once

#include "core/protocol/ProtocolDocument.h"

#include <optional>

class QMimeData;

// The protocol's lines on the clipboard and back. What the protocol holds,
// lines of text in character formats, is all that goes either way, so what
// a user copies, pastes, sees, saves and prints is one and the same.
namespace protocol {

// A copy: the lines as plain text (one per line, ended by a line feed where
// a further line follows), as RTF from the protocol file's own writer, and
// as HTML that states every attribute of every run (WriteHtml). Each is
// written when it is asked for: Qt makes a copy of every selection (the X
// primary selection, a drag) that is seldom pasted.
QMimeData* ToMimeData(Document fragment);

// A paste: the clipboard's RTF when it offers some that reads (the protocol
// file's own reader, within the budget of a file), otherwise its HTML;
// nothing when it offers neither, and its plain text goes in as typed text.
std::optional<Document> FromMimeData(const QMimeData& data);

// What HTML states nothing about is what HTML itself gives: regular
// weight, upright, no lines, black, 12 points; the face, which HTML leaves
// to the reader, is the protocol's. An RTF file without a font table reads
// the same way.
CharFormat PastedHtmlDefaults();

} // namespace protocol
