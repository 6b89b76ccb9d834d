#pragma once

class QTextDocument;
class QPlainTextEdit;

// Keeps the protocol quick to lay out whatever lines it holds: while a line
// of it is longer than kLongLine (window/widgets/LongLines.h) it wraps anywhere, so a
// megabyte-long expression line costs a moment instead of minutes; otherwise
// it wraps at word boundaries. Watches the protocol's current document; the
// open command calls it again for the document it puts in.
void KeepLongLinesQuick(QPlainTextEdit& protocol);

// Sets the protocol's wrap for a document built apart that is about to go
// in: the edit passes its own wrap to a document it takes and lays it out at
// once, so the wrap must be right before.
void WrapForDocument(QPlainTextEdit& protocol, const QTextDocument& coming);
