#pragma once

#include "core/protocol/ProtocolDocument.h"

#include <string>

namespace protocol {

// The document as an RTF file, the way a rich-text edit field streams its
// content out: Windows-1251 code page, a font table, a colour table, one
// paragraph per line and the character format of every run. Text beyond
// ASCII is written in Windows-1251 escapes; a character the code page lacks
// is written as \uN, so it comes back as it was. A line break
// inside a run's text (CR LF, CR or LF) starts a new paragraph as well, so
// no text is lost.
std::string WriteRtf(const Document& document);

} // namespace protocol
