// The Windows-1251 codec on any bytes, taken both as Windows-1251 text and
// as UTF-8.
//
// Properties:
// - Windows-1251 text becomes valid UTF-8, one character per byte, and comes
//   back byte for byte;
// - UTF-8 becomes what a strict decoder (RFC 3629: no overlong forms, no
//   surrogates, nothing beyond U+10FFFF) makes of it: each character its
//   Windows-1251 code or the stand-in byte, and every malformed sequence
//   stand-in bytes only. How many stand-ins one malformed sequence gives is
//   not the point, so runs of them are compared as one; a malformed
//   sequence that turned into a real character is.
#include "FuzzCheck.h"

#include "core/text/Cp1251.h"

#include <cstdint>

namespace {

// Strict UTF-8 decoding; a malformed byte gives the stand-in and decoding
// goes on at the next byte.
std::string StrictFromUtf8(std::string_view in)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            cp = c & 0x0F;
            if (c == 0xE0)
                low = 0xA0;
            if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            cp = c & 0x07;
            if (c == 0xF0)
                low = 0x90;
            if (c == 0xF4)
                high = 0x8F;
        }
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= n;
        for (int k = 1; ok && k < length; ++k) {
            const unsigned char b = p[i + static_cast<std::size_t>(k)];
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi)
                ok = false;
            else
                cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            out += cp1251::kUnmappable;
            ++i;
            continue;
        }
        const int code = cp1251::FromUnicode(cp);
        out += code < 0 ? cp1251::kUnmappable : static_cast<char>(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string CollapseStandIns(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != cp1251::kUnmappable || out.empty() || out.back() != cp1251::kUnmappable)
            out += c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Detail detail = [&] { return "bytes " + Quoted(bytes); };

    // As Windows-1251 text.
    const std::string utf8 = cp1251::ToUtf8(bytes);
    FUZZ_CHECK(StrictFromUtf8(utf8) == cp1251::FromUtf8(utf8), detail() + "\nUTF-8 " + Quoted(utf8));
    FUZZ_CHECK(cp1251::FromUtf8(utf8) == bytes, detail() + "\nUTF-8 " + Quoted(utf8));
    for (unsigned char byte : bytes)
        FUZZ_CHECK(byte == static_cast<unsigned char>(cp1251::kUnmappable) ||
                       cp1251::FromUnicode(cp1251::ToUnicode(byte)) == byte,
                   detail() + "\nbyte " + std::to_string(byte));

    // As UTF-8.
    const std::string decoded = cp1251::FromUtf8(bytes);
    const std::string strict = StrictFromUtf8(bytes);
    FUZZ_CHECK(decoded.size() <= bytes.size(), detail());
    FUZZ_CHECK(CollapseStandIns(decoded) == CollapseStandIns(strict),
               detail() + "\ndecoded " + Quoted(decoded) + "\nstrictly " + Quoted(strict));
    return 0;
}
