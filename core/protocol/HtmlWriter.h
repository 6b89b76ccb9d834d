#pragma once

#include "core/protocol/ProtocolDocument.h"

#include <string>

namespace protocol {

// The document as HTML for the clipboard: one paragraph per line, and every
// run in a span that states each attribute of its format (face, size,
// weight, slant, underline, strike-out, colour), so that a program reading
// it takes nothing from defaults of its own. UTF-8; blanks and tabs are kept
// (white-space: pre-wrap). An empty line is an empty paragraph, marked so
// for Qt's reader, which otherwise reads its line break as a second line.
std::string WriteHtml(const Document& document);

} // namespace protocol
