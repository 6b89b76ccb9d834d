#include "core/protocol/ProtocolFile.h"

#include "core/protocol/RtfReader.h"

#include "core/protocol/Utf8.h"
#include "core/text/Cp1251.h"

namespace protocol {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True when the bytes are valid UTF-8 and hold at least one multi-byte
// sequence: plain ASCII reads the same either way.
bool IsMultiByteUtf8(std::string_view bytes)
{
    bool multiByte = false;
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        const char32_t cp = utf8::Next(bytes, at);
        // A malformed sequence gives the stand-in and moves one byte; the
        // stand-in written out takes three.
        if (cp == utf8::kReplacement && at - start == 1)
            return false;
        multiByte = true;
    }
    return multiByte;
}

// The text of a file in UTF-8, as the protocol holds it.
std::string FileText(std::string_view bytes)
{
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        std::string text;
        text.reserve(bytes.size());
        for (std::size_t at = kByteOrderMark.size(); at < bytes.size();)
            utf8::Append(text, utf8::Next(bytes, at));
        return text;
    }
    if (IsMultiByteUtf8(bytes))
        return std::string(bytes);
    return cp1251::ToUtf8(bytes);
}

} // namespace

Document ReadPlainText(std::string_view fileBytes)
{
    const std::string text = FileText(fileBytes);
    const std::string_view bytes = text;
    Document document;
    const CharFormat format = DefaultCharFormat();
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        Line& line = document.lines.emplace_back();
        line.Append(bytes.substr(start, end - start), format);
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
