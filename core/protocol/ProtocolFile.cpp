/*
 * Turns a file's bytes into a document, trying the RTF reader first and falling back to
 * Windows-1251 plain text, converted to UTF-8, when that reader yields nothing.
 */
#include "core/protocol/ProtocolFile.h"

#include "core/protocol/RtfReader.h"

#include "core/text/Cp1251.h"

namespace protocol {

Document ReadPlainText(std::string_view bytes)
{
    Document document;
    const CharFormat format = DefaultCharFormat();
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        Line& line = document.lines.emplace_back();
        line.Append(cp1251::ToUtf8(bytes.substr(start, end - start)), format);
        // Steps onto the LF of a CR LF pair so that the pair ends one line: "a\r\n\r\nb" gives
        // "a", an empty line and "b".
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return document;
}

Document ReadProtocolFile(std::string_view bytes)
{
    if (std::optional<Document> document = ReadRtf(bytes))
        return std::move(*document);
    return ReadPlainText(bytes);
}

} // namespace protocol
