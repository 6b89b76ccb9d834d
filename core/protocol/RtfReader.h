#pragma once

#include "core/protocol/ProtocolDocument.h"

#include <optional>
#include <string_view>

namespace protocol {

// Reads an RTF document: what WriteRtf writes and what word processors write
// (font and colour tables, character formatting, \'hh and \uN text, groups).
// Pictures, style sheets, document information, headers and every other
// destination that is not text are skipped; each paragraph, line break, row
// or page break starts a new line and a table cell is a tab.
//
// The bytes come from outside: any input is read in time and memory linear in
// its size and without recursion. Bytes that do not open with "{\rtf" are not
// RTF and give nothing; damaged RTF (cut short, unbalanced braces, nesting
// deeper than is sensible) is read as far as it makes sense.
std::optional<Document> ReadRtf(std::string_view bytes);

} // namespace protocol
