// The protocol file reader on any bytes, and the document it reads written
// out and read again.
//
// Properties:
// - any bytes read in time and memory linear in their size: the reader's
//   peak memory is measured for each input (libFuzzer's time limit catches
//   the rest);
// - bytes that do not open as RTF read as plain text: one line per line of
//   the file, UTF-8 after its byte-order mark or when it is all valid UTF-8
//   with some multi-byte sequence, Windows-1251 otherwise;
// - the document read is well formed: valid UTF-8, no line break inside a
//   run, no empty run, no two neighbouring runs of one format;
// - that document, written as RTF and read again, is the same document.
#include "DescribeDocument.h"
#include "FuzzCheck.h"

#include "core/text/Cp1251.h"
#include "core/protocol/ProtocolFile.h"
#include "core/protocol/RtfReader.h"
#include "core/protocol/RtfWriter.h"
#include "core/protocol/Utf8.h"
#include "tests/AllocationMeter.h"

#include <algorithm>
#include <cstdint>

namespace {

// What a run or a line may cost over the few bytes that make it, and what any
// input may cost besides.
constexpr std::size_t kBytesPerInputByte = 64;
constexpr std::size_t kFixedBytes = 64 * 1024;

// The lines of a plain-text file, the slow obvious way: CR LF, CR and LF
// each end one; a last line without an ending counts.
std::vector<std::string> PlainLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            lines.push_back(current);
            current.clear();
            open = false;
        } else {
            current += bytes[i];
            open = true;
        }
    }
    if (open)
        lines.push_back(current);
    return lines;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t before = at;
        const char32_t cp = protocol::utf8::Next(text, at);
        if (cp == protocol::utf8::kReplacement) {
            // Only the character U+FFFD itself is allowed to read as it.
            if (text.substr(before, 3) != "\xEF\xBF\xBD")
                return false;
        }
    }
    return true;
}

// The text of a plain-text file in UTF-8, the slow obvious way.
std::string PlainText(std::string_view bytes)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kMark.size()) == kMark) {
        std::string text;
        for (std::size_t at = kMark.size(); at < bytes.size();)
            protocol::utf8::Append(text, protocol::utf8::Next(bytes, at));
        return text;
    }
    const bool multiByte = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (multiByte && IsValidUtf8(bytes))
        return std::string(bytes);
    return cp1251::ToUtf8(bytes);
}

void CheckWellFormed(const protocol::Document& document, const Detail& detail)
{
    for (std::size_t l = 0; l < document.lines.size(); ++l) {
        const protocol::Line& line = document.lines[l];
        const auto where = [&] { return detail() + "\nline " + std::to_string(l); };
        for (std::size_t r = 0; r < line.runs.size(); ++r) {
            const protocol::Run& run = line.runs[r];
            FUZZ_CHECK(!run.text.empty(), where());
            FUZZ_CHECK(run.text.find_first_of("\r\n") == std::string::npos, where() + " " + Quoted(run.text));
            FUZZ_CHECK(IsValidUtf8(run.text), where() + " " + Quoted(run.text));
            FUZZ_CHECK(IsValidUtf8(run.format.face.str()), where() + " face " + Quoted(run.format.face.str()));
            FUZZ_CHECK(r == 0 || !(line.runs[r - 1].format == run.format), where());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Detail detail = [&] { return "bytes " + Quoted(bytes); };

    std::optional<protocol::Document> rtf;
    const std::size_t peak = allocation_meter::PeakGrowth([&] { rtf = protocol::ReadRtf(bytes); });
    FUZZ_CHECK(peak <= kBytesPerInputByte * size + kFixedBytes,
               detail() + "\npeak memory " + std::to_string(peak) + " bytes");
    const protocol::Document document = protocol::ReadProtocolFile(bytes);
    if (rtf) {
        FUZZ_CHECK(document == *rtf, detail());
    } else {
        protocol::Document plain;
        for (const std::string& line : PlainLines(PlainText(bytes)))
            plain.lines.emplace_back().Append(line, protocol::DefaultCharFormat());
        FUZZ_CHECK(document == plain, detail() + "\nread " + DescribeDocument(document));
    }
    CheckWellFormed(document, detail);

    const std::string written = protocol::WriteRtf(document);
    const std::optional<protocol::Document> reread = protocol::ReadRtf(written);
    const Detail described = [&] {
        return detail() + "\nread " + DescribeDocument(document) + "\nwritten " + Quoted(written);
    };
    FUZZ_CHECK(reread.has_value(), described());
    FUZZ_CHECK(*reread == document, described() + "\nreread " + DescribeDocument(*reread));
    return 0;
}
