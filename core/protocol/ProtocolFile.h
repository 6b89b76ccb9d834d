#pragma once

#include "core/protocol/ProtocolDocument.h"

#include <string_view>

namespace protocol {

// Plain Windows-1251 text, one line per CR LF (a lone LF or CR also ends a
// line; the last line needs no ending), every line in DefaultCharFormat().
Document ReadPlainText(std::string_view bytes);

// A protocol file's bytes: read as RTF, or as plain text when they are not RTF.
Document ReadProtocolFile(std::string_view bytes);

} // namespace protocol
