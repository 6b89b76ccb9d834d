#pragma once

#include <QString>

class TForm1;
class QPlainTextEdit;

// Steps the protocol commands share.
namespace protocol_steps {

// The protocol is active while M1 is visible; otherwise the user is told so
// and the command stops (false).
bool CheckActive(TForm1& form);

// The protocol's text as it is, paragraph marks and no-break spaces kept.
QString RawText(const QPlainTextEdit& protocol);

// Nothing but blanks (or nothing at all): nothing to save or print.
bool IsBlank(const QPlainTextEdit& protocol);

} // namespace protocol_steps
