#include "protocol/RtfWriter.h"

#include "engine/Cp1251.h"
#include "protocol/Utf8.h"

#include <cstdint>
#include <unordered_map>

namespace protocol {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHexEscape(std::string& out, unsigned char byte)
{
    out += "\\'";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

void AppendNumber(std::string& out, long value)
{
    out += std::to_string(value);
}

// \uN counts in signed 16-bit units; a character beyond them is written as
// its two surrogate halves. Each is followed by the one stand-in byte that
// \uc1 announces: the character's own Windows-1251 code where it has one,
// otherwise "?".
void AppendUnicode(std::string& out, char32_t cp, int standIn)
{
    auto unit = [&](long value, bool last) {
        out += "\\u";
        AppendNumber(out, value > 32767 ? value - 65536 : value);
        if (last && standIn >= 0)
            AppendHexEscape(out, static_cast<unsigned char>(standIn));
        else
            out += '?';
    };
    if (cp >= 0x10000) {
        cp -= 0x10000;
        unit(static_cast<long>(0xD800 + (cp >> 10)), false);
        unit(static_cast<long>(0xDC00 + (cp & 0x3FF)), true);
    } else {
        unit(static_cast<long>(cp), true);
    }
}

// A character of the text above ASCII: its Windows-1251 code, which a
// Cyrillic font reads as it is; fonts of other character sets and characters
// the page lacks need the character itself first.
void AppendWide(std::string& out, char32_t cp, bool cyrillicFont)
{
    const int code = cp1251::FromUnicode(cp);
    if (code >= 0 && cyrillicFont)
        AppendHexEscape(out, static_cast<unsigned char>(code));
    else
        AppendUnicode(out, cp, code);
}

// Font and colour tables, numbered in the order of first use.
class Tables {
public:
    int FontIndex(const CharFormat& format)
    {
        auto [it, added] = fontIndex_.try_emplace(Font{format.face, format.charset}, static_cast<int>(fonts_.size()));
        if (added)
            fonts_.push_back(Font{format.face, format.charset});
        return it->second;
    }

    // Colour table entry 0 is "auto"; the colours used follow from 1.
    int ColorIndex(Rgb color)
    {
        std::uint32_t key = (std::uint32_t{color.red} << 16) | (std::uint32_t{color.green} << 8) | color.blue;
        auto [it, added] = colorIndex_.try_emplace(key, static_cast<int>(colors_.size()) + 1);
        if (added)
            colors_.push_back(color);
        return it->second;
    }

    void AppendFontTable(std::string& out) const
    {
        out += "{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            out += "{\\f";
            AppendNumber(out, static_cast<long>(i));
            out += "\\fnil\\fcharset";
            AppendNumber(out, fonts_[i].charset);
            out += ' ';
            // A reader takes the name's \'hh bytes in the font's own
            // character set, as it does the text's.
            const std::string& face = fonts_[i].face.str();
            const bool cyrillicFont = fonts_[i].charset == kRussianCharset;
            for (std::size_t at = 0; at < face.size();) {
                const char c = face[at];
                auto byte = static_cast<unsigned char>(c);
                if (byte >= 0x80) {
                    AppendWide(out, utf8::Next(face, at), cyrillicFont);
                    continue;
                }
                ++at;
                // ";" ends a name in the table, so it is written escaped.
                if (byte < 0x20 || c == ';' || c == '\\' || c == '{' || c == '}')
                    AppendHexEscape(out, byte);
                else
                    out += c;
            }
            out += ";}";
        }
        out += "}\r\n";
    }

    void AppendColorTable(std::string& out) const
    {
        out += "{\\colortbl ;";
        for (Rgb color : colors_) {
            out += "\\red";
            AppendNumber(out, color.red);
            out += "\\green";
            AppendNumber(out, color.green);
            out += "\\blue";
            AppendNumber(out, color.blue);
            out += ';';
        }
        out += "}\r\n";
    }

private:
    struct Font {
        FaceName face;
        int charset;
        friend bool operator==(const Font&, const Font&) = default;
    };
    // Found by the name's own hash: a run costs the same however long its
    // face name is.
    struct FontHash {
        std::size_t operator()(const Font& font) const { return font.face.Hash() ^ static_cast<std::size_t>(font.charset); }
    };
    std::vector<Font> fonts_;
    std::unordered_map<Font, int, FontHash> fontIndex_;
    std::vector<Rgb> colors_;
    std::unordered_map<std::uint32_t, int> colorIndex_;
};

void AppendFormat(std::string& out, int font, int color, const CharFormat& format)
{
    out += "\\plain\\f";
    AppendNumber(out, font);
    out += "\\fs";
    AppendNumber(out, format.halfPoints);
    if (format.bold)
        out += "\\b";
    if (format.italic)
        out += "\\i";
    if (format.underline)
        out += "\\ul";
    if (format.strikeOut)
        out += "\\strike";
    out += "\\cf";
    AppendNumber(out, color);
    out += ' ';
}

void AppendText(std::string& out, std::string_view text, bool cyrillicFont)
{
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            AppendWide(out, utf8::Next(text, i), cyrillicFont);
            continue;
        }
        ++i;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            out += '\\';
            out += c;
            break;
        case '\t':
            out += "\\tab ";
            break;
        case '\r':
            if (i < text.size() && text[i] == '\n')
                ++i;
            [[fallthrough]];
        case '\n':
            out += "\\par\r\n";
            break;
        default:
            if (byte < 0x20)
                AppendHexEscape(out, byte);
            else
                out += c;
        }
    }
}

} // namespace

std::string WriteRtf(const Document& document)
{
    // The protocol's own font and colour come first, so \deff0 names the
    // program's face even in an empty document.
    Tables tables;
    const CharFormat defaultFormat = DefaultCharFormat();
    tables.FontIndex(defaultFormat);
    tables.ColorIndex(defaultFormat.color);
    std::size_t textSize = 0;
    const CharFormat* indexed = &defaultFormat;
    for (const Line& line : document.lines) {
        for (const Run& run : line.runs) {
            if (!(run.format == *indexed)) {
                tables.FontIndex(run.format);
                tables.ColorIndex(run.format.color);
                indexed = &run.format;
            }
            textSize += run.text.size();
        }
    }

    std::string out;
    out.reserve(256 + textSize * 2 + document.lines.size() * 8);
    out += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049";
    tables.AppendFontTable(out);
    tables.AppendColorTable(out);
    out += "\\uc1\\pard";

    const CharFormat* written = nullptr;
    for (const Line& line : document.lines) {
        for (const Run& run : line.runs) {
            if (written == nullptr || !(*written == run.format)) {
                AppendFormat(out, tables.FontIndex(run.format), tables.ColorIndex(run.format.color), run.format);
                written = &run.format;
            }
            AppendText(out, run.text, run.format.charset == kRussianCharset);
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace protocol
