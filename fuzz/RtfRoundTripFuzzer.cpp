// A protocol document built from the input, written as RTF and read again.
//
// The document holds what the protocol window can hold: lines of runs whose
// text is any Unicode (no line breaks: they separate lines), in any font face
// (without blanks around it), size of 1 to 3276 half points, style, colour
// and character set.
//
// Property: the document read back equals the document written.
#include "DescribeDocument.h"
#include "FuzzCheck.h"

#include "core/text/Cp1251.h"
#include "core/protocol/RtfReader.h"
#include "core/protocol/RtfWriter.h"
#include "core/protocol/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>

namespace {

using namespace protocol;

// One character: mostly ASCII, Windows-1251 letters and signs, then any
// character of the basic plane and beyond.
char32_t Character(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
    case 1:
    case 2: return input.ConsumeIntegralInRange<char32_t>(0x00, 0x7F);
    case 3:
    case 4: return cp1251::ToUnicode(input.ConsumeIntegralInRange<unsigned char>(0x80, 0xFF));
    case 5: return input.ConsumeIntegralInRange<char32_t>(0x80, 0x7FF);
    case 6: return input.ConsumeIntegralInRange<char32_t>(0x800, 0xFFFF);
    default: return input.ConsumeIntegralInRange<char32_t>(0x10000, 0x10FFFF);
    }
}

std::string Text(FuzzedDataProvider& input, std::size_t maxLength, bool face)
{
    std::string text;
    const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, maxLength);
    for (std::size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
        char32_t c = Character(input);
        if (c == U'\r' || c == U'\n' || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        utf8::Append(text, c);
    }
    if (face) {
        // A face name is stored without blanks around it.
        const std::size_t first = text.find_first_not_of(' ');
        const std::size_t last = text.find_last_not_of(' ');
        text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    }
    return text;
}

CharFormat Format(FuzzedDataProvider& input)
{
    if (input.ConsumeIntegralInRange<int>(0, 3) == 0)
        return DefaultCharFormat();
    CharFormat format;
    format.face = Text(input, 12, true);
    format.halfPoints = input.ConsumeIntegralInRange<int>(1, 3276);
    format.bold = input.ConsumeBool();
    format.italic = input.ConsumeBool();
    format.underline = input.ConsumeBool();
    format.strikeOut = input.ConsumeBool();
    format.color = Rgb{input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint8_t>(),
                       input.ConsumeIntegral<std::uint8_t>()};
    switch (input.ConsumeIntegralInRange<int>(0, 4)) {
    case 0: format.charset = kRussianCharset; break;
    case 1: format.charset = kAnsiCharset; break;
    case 2: format.charset = kDefaultCharset; break;
    case 3: format.charset = input.ConsumeIntegralInRange<int>(0, 255); break;
    default: format.charset = input.ConsumeIntegralInRange<int>(0, INT_MAX); break;
    }
    return format;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Document document;
    const int lines = input.ConsumeIntegralInRange<int>(0, 8);
    for (int l = 0; l < lines; ++l) {
        Line& line = document.lines.emplace_back();
        const int runs = input.ConsumeIntegralInRange<int>(0, 4);
        for (int r = 0; r < runs; ++r) {
            const CharFormat format = Format(input);
            line.Append(Text(input, 24, false), format);
        }
    }

    const std::string written = WriteRtf(document);
    const std::optional<Document> read = ReadRtf(written);
    const Detail detail = [&] { return "document " + DescribeDocument(document) + "\nwritten " + Quoted(written); };
    FUZZ_CHECK(read.has_value(), detail());
    FUZZ_CHECK(*read == document, detail() + "\nread " + DescribeDocument(*read));
    return 0;
}
