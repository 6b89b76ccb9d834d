/*
 * Converts text between Windows-1251 and UTF-8 one character at a time, with a Unicode code point
 * as the middle step. ASCII and the main Cyrillic letters are mapped by arithmetic, the rest of
 * the page through one table that serves both directions. Malformed or unmappable input raises no
 * error but becomes a substitute byte, and no state is kept between calls.
 */
#include "core/text/Cp1251.h"

#include <array>

namespace cp1251 {
namespace {

// Code points of 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> kHighHalf = {
    0x0402,
    0x0403,
    0x201A,
    0x0453,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x20AC,
    0x2030,
    0x0409,
    0x2039,
    0x040A,
    0x040C,
    0x040B,
    0x040F,
    0x0452,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0xFFFD,
    0x2122,
    0x0459,
    0x203A,
    0x045A,
    0x045C,
    0x045B,
    0x045F,
    0x00A0,
    0x040E,
    0x045E,
    0x0408,
    0x00A4,
    0x0490,
    0x00A6,
    0x00A7,
    0x0401,
    0x00A9,
    0x0404,
    0x00AB,
    0x00AC,
    0x00AD,
    0x00AE,
    0x0407,
    0x00B0,
    0x00B1,
    0x0406,
    0x0456,
    0x0491,
    0x00B5,
    0x00B6,
    0x00B7,
    0x0451,
    0x2116,
    0x0454,
    0x00BB,
    0x0458,
    0x0405,
    0x0455,
    0x0457,
};

// Three bytes are the longest form written, which is enough because ToUnicode gives nothing above
// U+FFFD. U+0416 becomes 0xD0 0x96.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

char32_t ToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return kHighHalf[byte - 0x80];
}

int FromUnicode(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<int>(0xC0 + (cp - 0x0410));
    // The table is searched backwards from value to index: U+20AC sits at index 8 and gives 0x88.
    // U+FFFD is passed over, so it reports -1 instead of claiming byte 0x98.
    for (std::size_t i = 0; i < kHighHalf.size(); ++i)
        if (kHighHalf[i] == cp && cp != 0xFFFD)
            return static_cast<int>(0x80 + i);
    return -1;
}

std::string FromUtf8(std::string_view utf8)
{
    // Most text is plain ASCII, which both encodings share.
    bool ascii = true;
    for (char c : utf8)
        ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++p;
            continue;
        }
        int extra = c >= 0xF0 && c <= 0xF4 ? 3 : (c >= 0xE0 && c < 0xF0 ? 2 : (c >= 0xC2 && c < 0xE0 ? 1 : -1));
        // A negative count marks a byte that cannot start a sequence. The length test must come
        // before p[1] is read, or a sequence cut off by the end of the text would be read past it.
        if (extra < 0 || end - p <= extra) {
            out += kUnmappable;
            ++p;
            continue;
        }
        // The second byte's range shuts out the overlong forms (which would
        // smuggle in other characters, a NUL or a line break among them),
        // the surrogates and everything beyond U+10FFFF.
        const unsigned char low = c == 0xE0 ? 0xA0 : (c == 0xF0 ? 0x90 : 0x80);
        const unsigned char high = c == 0xED ? 0x9F : (c == 0xF4 ? 0x8F : 0xBF);
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. For
        // 0xD0 0x96 that is 0x10, then 0x416, which is stored as 0xC6.
        char32_t cp = c & (0x3F >> extra);
        bool ok = p[1] >= low && p[1] <= high;
        for (int i = 1; ok && i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Only the lead byte is given up, so the bytes after it are judged afresh: 0xE2 "AB"
        // yields one substitute and then "AB".
        if (!ok) {
            out += kUnmappable;
            ++p;
            continue;
        }
        p += extra + 1;
        int byte = FromUnicode(cp);
        out += byte < 0 ? kUnmappable : static_cast<char>(byte);
    }
    return out;
}

std::string ToUtf8(std::string_view text)
{
    bool ascii = true;
    for (char c : text)
        ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return std::string(text);
    std::string out;
    // Two bytes suit Cyrillic; three-byte characters may still make the string grow.
    out.reserve(text.size() * 2);
    for (char c : text)
        AppendUtf8(out, ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

} // namespace cp1251
