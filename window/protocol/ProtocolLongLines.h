#pragma once

class QPlainTextEdit;
class QStringView;

namespace protocol {
struct Document;
}

// Keeps the protocol quick to lay out whatever lines it holds: while a line
// of it is longer than kLongLine (window/widgets/LongLines.h) it wraps
// anywhere, so a megabyte-long expression line costs a moment instead of
// minutes; otherwise it wraps at word boundaries. Watches the protocol's
// document.
void KeepLongLinesQuick(QPlainTextEdit& protocol);

// Sets the protocol's wrap for a line about to go in. The program's lines go
// in within an edit that stays open until the event loop turns, and the
// document reports them only when it ends; the window may lay the new line
// out before that (the protocol losing the focus draws its caret), so a long
// one must find the wrap already right.
void WrapForLine(QPlainTextEdit& protocol, QStringView line);

// Sets the protocol's wrap for the lines of a file about to fill it.
void WrapForLines(QPlainTextEdit& protocol, const protocol::Document& coming);
