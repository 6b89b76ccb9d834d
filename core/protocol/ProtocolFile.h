#pragma once

#include "core/protocol/ProtocolDocument.h"

#include <string_view>

namespace protocol {

// Plain text, one line per CR LF (a lone LF or CR also ends a line; the last
// line needs no ending), every line in DefaultCharFormat(). The text is
// UTF-8 when it starts with UTF-8's byte-order mark (which is not a
// character of it) or is valid UTF-8 holding a multi-byte sequence, as the
// text files of today are; anything else is the program's Windows-1251.
Document ReadPlainText(std::string_view bytes);

// A protocol file's bytes: read as RTF, or as plain text when they are not RTF.
Document ReadProtocolFile(std::string_view bytes);

} // namespace protocol
