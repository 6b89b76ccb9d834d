/*
 * Turns RTF bytes into a Document in one forward pass. ReadRtf checks the opening and hands the
 * bytes to a Reader, whose loop sends braces to the group stack, backslashes to Control and other
 * bytes to TextByte. The top group says where content goes: to the text, the font table, the
 * colour table or nowhere. Control words only change the group's state or the tables; EnsureFormat
 * turns that state into a CharFormat when a character arrives, so the tables have to come before
 * the text that uses them. Characters collect in line_, which EndLine moves to the document.
 */
#include "protocol/RtfReader.h"

#include "engine/Cp1251.h"
#include "protocol/Utf8.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace protocol {
namespace {

// Groups nested deeper than this share the state of the deepest real one;
// their braces are only counted, so hostile nesting costs no memory.
constexpr std::size_t kMaxDepth = 1024;
// Longest control word the format allows; longer ones are unknown words.
constexpr std::size_t kMaxWordLength = 32;
constexpr int kMaxHalfPoints = 3276;

// Where the content of a group goes. Nested groups inherit it, so everything inside a skipped
// group is skipped too.
enum class Destination : std::uint8_t { Text, FontTable, ColorTable, Skipped };

// The format as the control words state it, with font and colour still as table numbers.
// EnsureFormat looks them up later, when a character needs them.
struct FormatState {
    int font = -1; // -1: the document's default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int color = 0; // colour table index; 0 and unknown indexes are "auto"
    friend bool operator==(const FormatState&, const FormatState&) = default;
};

// What a brace pair encloses. Opening a group copies the enclosing one and closing it drops the
// copy, which is how the earlier format, destination and skip count come back.
struct Group {
    FormatState format;
    Destination destination = Destination::Text;
    int unicodeSkip = 1; // \ucN: fallback characters after each \uN
};

enum class Word : std::uint8_t {
    Ansicpg, Deff, Fonttbl, Colortbl, F, Fcharset, Fs, B, I, Ul, Ulnone, Strike,
    Cf, Plain, Par, Row, Tab, U, Uc, Bin, Red, Green, Blue, Special, Skip,
};

struct WordInfo {
    Word word;
    char32_t character = 0; // for Word::Special
};

const std::unordered_map<std::string_view, WordInfo>& Words()
{
    // Built on first use and shared by every read. The keys view string literals, so they stay
    // valid. A word that is not here is ignored but the text after it is kept: that is how a
    // field's result survives while its instruction, fldinst, is skipped.
    static const std::unordered_map<std::string_view, WordInfo> words = [] {
        std::unordered_map<std::string_view, WordInfo> w = {
            {"ansicpg", {Word::Ansicpg}}, {"deff", {Word::Deff}},
            {"fonttbl", {Word::Fonttbl}}, {"colortbl", {Word::Colortbl}},
            {"f", {Word::F}}, {"fcharset", {Word::Fcharset}}, {"fs", {Word::Fs}},
            {"b", {Word::B}}, {"i", {Word::I}}, {"ulnone", {Word::Ulnone}},
            {"strike", {Word::Strike}}, {"striked", {Word::Strike}},
            {"cf", {Word::Cf}}, {"plain", {Word::Plain}},
            {"par", {Word::Par}}, {"line", {Word::Par}}, {"page", {Word::Par}},
            {"sect", {Word::Par}}, {"row", {Word::Row}}, {"nestrow", {Word::Row}},
            {"tab", {Word::Tab}}, {"cell", {Word::Tab}}, {"nestcell", {Word::Tab}},
            {"u", {Word::U}}, {"uc", {Word::Uc}}, {"bin", {Word::Bin}},
            {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
            {"emdash", {Word::Special, 0x2014}}, {"endash", {Word::Special, 0x2013}},
            {"emspace", {Word::Special, 0x20}}, {"enspace", {Word::Special, 0x20}},
            {"qmspace", {Word::Special, 0x20}}, {"bullet", {Word::Special, 0x2022}},
            {"lquote", {Word::Special, 0x2018}}, {"rquote", {Word::Special, 0x2019}},
            {"ldblquote", {Word::Special, 0x201C}}, {"rdblquote", {Word::Special, 0x201D}},
        };
        // Every underline style reads as underlined.
        for (std::string_view ul : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                    "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                                    "ulthldash", "ululdbwave", "ulw", "ulwave"})
            w.emplace(ul, WordInfo{Word::Ul});
        // Destinations whose content is not protocol text.
        for (std::string_view skip :
             {"stylesheet", "info", "pict", "object", "objdata", "header", "headerl", "headerr",
              "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
              "fldinst", "nonshppict", "pntext", "pntxta", "pntxtb", "listtext", "listtable",
              "listoverridetable", "revtbl", "rsidtbl", "filetbl", "themedata",
              "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "mmathPr",
              "pgdsctbl", "generator", "author", "operator", "title", "subject", "keywords",
              "comment", "company", "doccomm", "xe", "tc", "template", "bkmkstart", "bkmkend",
              "shp", "shpinst", "shptxt", "sp", "sn", "sv", "atnid", "atnauthor", "atrfstart",
              "atrfend", "fchars", "lchars", "protusertbl", "userprops", "docvar", "ftnsep",
              "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "background", "do", "txe"})
            w.emplace(skip, WordInfo{Word::Skip});
        return w;
    }();
    return words;
}

// Windows-1252 code points of 0x80..0x9F; 0xA0..0xFF are Latin-1.
constexpr std::array<char16_t, 32> kCp1252Controls = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

// A byte of text in a code page: Windows-1251, Windows-1252, or one this
// reader does not know (0), whose letters are not guessed.
char32_t DecodeByte(unsigned char byte, int codepage)
{
    if (byte < 0x80)
        return byte;
    if (codepage == 1251)
        return cp1251::ToUnicode(byte);
    // For example, 0x93 takes entry 0x13 of the table, the left double quote 0x201C, while 0xE9 is
    // its own code point.
    if (codepage == 1252)
        return byte < 0xA0 ? char32_t{kCp1252Controls[byte - 0x80]} : char32_t{byte};
    return utf8::kReplacement;
}

// The code page for a font's bytes. A font with no charset, or the default one, follows \ansicpg;
// charset 0 means 1252 even when \ansicpg says 1251. Any other charset gives 0, so its bytes from
// 0x80 up become replacement characters.
int CodepageOf(int charset, int ansiCodepage)
{
    if (charset == kRussianCharset)
        return 1251;
    if (charset == kAnsiCharset)
        return 1252;
    if (charset < 0 || charset == kDefaultCharset)
        return ansiCodepage;
    return 0;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A font table entry while it is being read; CommitFont trims its name and stores it as a Font.
struct FontEntry {
    std::string face; // the name as it is read
    int charset = -1; // -1: not given
};

struct Font {
    FaceName face;
    int charset = -1;
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    Document Read()
    {
        // Stops at the brace that closes the outermost group, so bytes after it are not read.
        // Input that breaks off earlier just ends the loop, and what was read so far is kept.
        while (pos_ < in_.size() && !done_) {
            char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                OpenGroup();
            } else if (c == '}') {
                ++pos_;
                CloseGroup();
            } else if (c == '\\') {
                ++pos_;
                Control();
            } else {
                ++pos_;
                // Raw line breaks only wrap the file. They are no text, do not use up a fallback
                // character and leave a pending \* in force.
                if (c == '\r' || c == '\n')
                    continue;
                ignorable_ = false;
                if (SkipsFallback())
                    continue;
                if (c == '\t')
                    TextCharacter(U'\t');
                else if (static_cast<unsigned char>(c) >= 0x20)
                    TextByte(static_cast<unsigned char>(c), false);
            }
        }
        FlushHighSurrogate();
        // Only a line with text is added here, so a final \par does not leave an extra empty line:
        // "a\par" gives one line and "a\par b" gives two.
        if (!line_.runs.empty())
            document_.lines.push_back(std::move(line_));
        return std::move(document_);
    }

private:
    Group& Top() { return stack_.back(); }

    void OpenGroup()
    {
        pendingSkip_ = 0;
        ignorable_ = false;
        // The first brace starts from the default state and later ones copy the group around them.
        // Beyond the depth limit only the counter grows, and CloseGroup takes it down before it
        // pops a real group, so braces still pair up.
        if (stack_.empty())
            stack_.emplace_back();
        else if (stack_.size() < kMaxDepth)
            stack_.push_back(stack_.back());
        else
            ++phantomDepth_;
    }

    void CloseGroup()
    {
        pendingSkip_ = 0;
        ignorable_ = false;
        if (phantomDepth_ > 0) {
            --phantomDepth_;
            return;
        }
        if (stack_.empty()) {
            done_ = true;
            return;
        }
        // A surrogate half still waiting belongs to this group, so it is written before the font
        // is committed and before the pop changes the format and destination.
        FlushHighSurrogate();
        // Ends an entry that has no closing semicolon. A skipped group nested in an entry has its
        // own destination and does not end up here, so it cannot cut the font's name short.
        if (Top().destination == Destination::FontTable)
            CommitFont();
        stack_.pop_back();
        if (stack_.empty())
            done_ = true;
    }

    // After \uN the next characters are the stand-in for readers without
    // Unicode; each text byte, escape or control word counts as one.
    bool SkipsFallback()
    {
        if (pendingSkip_ == 0)
            return false;
        --pendingSkip_;
        return true;
    }

    void Control()
    {
        if (pos_ >= in_.size())
            return;
        char c = in_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            Symbol(c);
            return;
        }
        std::size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_]))
            ++pos_;
        std::string_view word = in_.substr(start, pos_ - start);
        bool hasParam = false;
        long long param = 0;
        // A minus sign belongs to the parameter only when a digit follows; otherwise it ends the
        // word and is read as text.
        bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1]);
        if (negative)
            ++pos_;
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            hasParam = true;
            // Digits stop adding up once the value reaches INT_MAX, so the product fits in long
            // long however many digits there are. The clamp below then makes the value fit an int,
            // with either sign.
            if (param < INT_MAX)
                param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        param = std::min<long long>(param, INT_MAX);
        if (negative)
            param = -param;
        // One space after a control word is its delimiter and not text; a second space would be
        // text.
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        // \* applies only to the very next control word, so the flag is taken and cleared before
        // the word is handled.
        bool ignorable = ignorable_;
        ignorable_ = false;
        // A word that is too long is passed on as an empty one, which the table does not have;
        // after \* it still makes its group skipped.
        Keyword(word.size() <= kMaxWordLength ? word : std::string_view{}, hasParam,
                static_cast<int>(param), ignorable);
    }

    void Symbol(char c)
    {
        if (c == '*') {
            ignorable_ = true;
            return;
        }
        ignorable_ = false;
        if (c == '\'') {
            int value = -1;
            // The digits are consumed before the fallback check, so a skipped escape does not
            // leave them behind as text. One digit is enough, and an escape with none writes
            // nothing but still counts as a fallback character.
            if (pos_ < in_.size() && HexValue(in_[pos_]) >= 0) {
                value = HexValue(in_[pos_++]);
                if (pos_ < in_.size() && HexValue(in_[pos_]) >= 0)
                    value = value * 16 + HexValue(in_[pos_++]);
            }
            if (SkipsFallback() || value < 0)
                return;
            TextByte(static_cast<unsigned char>(value), true);
            return;
        }
        if (SkipsFallback())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            TextByte(static_cast<unsigned char>(c), true);
            break;
        case '~':
            TextCharacter(0x00A0);
            break;
        case '_':
            TextCharacter(U'-');
            break;
        // A backslash before a line break means \par. With CR LF the LF is left to the main loop,
        // which drops it, so the pair ends one line.
        case '\r':
        case '\n':
            EndLine(false);
            break;
        case '\t':
            TextCharacter(U'\t');
            break;
        default:
            break; // \- optional hyphen, \| \: and unknown symbols
        }
    }

    void Keyword(std::string_view word, bool hasParam, int param, bool ignorable)
    {
        if (stack_.empty())
            return;
        const auto& words = Words();
        auto it = words.find(word);
        const WordInfo* info = it == words.end() ? nullptr : &it->second;

        // This comes before the check for skipped groups because the data may hold braces and
        // backslashes, which would upset the group count if they were read as RTF. The length is
        // cut to what is left of the input; a missing or negative one skips nothing.
        if (info != nullptr && info->word == Word::Bin) {
            // Binary data is skipped wherever it stands.
            std::size_t length = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
            pos_ += std::min(length, in_.size() - pos_);
            return;
        }
        Group& group = Top();
        if (group.destination == Destination::Skipped)
            return;
        // A control word standing as a fallback is used up here and has no effect.
        if (SkipsFallback())
            return;
        if (ignorable) {
            // {\*\name ...}: a destination a reader may ignore; none of them
            // holds protocol text.
            group.destination = Destination::Skipped;
            return;
        }
        if (info == nullptr)
            return;

        FormatState& format = group.format;
        // A toggle without a number switches on, as does any number but zero: \b and \b1 start
        // bold, \b0 ends it.
        bool on = !hasParam || param != 0;
        switch (info->word) {
        case Word::Ansicpg:
            if (hasParam) {
                ansiCodepage_ = param;
                built_ = false;
            }
            break;
        case Word::Deff:
            deff_ = param;
            built_ = false;
            break;
        case Word::Fonttbl:
            group.destination = Destination::FontTable;
            break;
        case Word::Colortbl:
            group.destination = Destination::ColorTable;
            // A new table replaces the old one, so a format already built from the old indexes
            // must be built again.
            colors_.clear();
            ResetColorEntry();
            built_ = false;
            break;
        case Word::F:
            if (group.destination == Destination::FontTable) {
                // Entries may follow one another without braces of their own, so a new \f first
                // stores the entry before it. Outside the font table \f selects a font instead.
                CommitFont();
                fontPending_ = true;
                fontNumber_ = param;
            } else {
                format.font = param;
            }
            break;
        case Word::Fcharset:
            if (group.destination == Destination::FontTable)
                fontEntry_.charset = param;
            break;
        case Word::Fs:
            // A missing, zero or negative size falls back to 24 half points, or 12 pt; \fs4000 is
            // lowered to 3276.
            format.halfPoints = param > 0 ? std::min(param, kMaxHalfPoints) : 24;
            break;
        case Word::B:
            format.bold = on;
            break;
        case Word::I:
            format.italic = on;
            break;
        case Word::Ul:
            format.underline = on;
            break;
        case Word::Ulnone:
            format.underline = false;
            break;
        case Word::Strike:
            format.strikeOut = on;
            break;
        case Word::Cf:
            format.color = std::max(param, 0);
            break;
        case Word::Plain:
            format = FormatState{};
            break;
        case Word::Par:
            EndLine(false);
            break;
        case Word::Row:
            EndLine(true);
            break;
        case Word::Tab:
            TextCharacter(U'\t');
            break;
        case Word::U:
            UnicodeCharacter(static_cast<char32_t>(param < 0 ? param + 65536 : param) & 0xFFFF);
            pendingSkip_ = group.unicodeSkip;
            break;
        case Word::Uc:
            group.unicodeSkip = std::clamp(param, 0, 255);
            break;
        case Word::Red:
        case Word::Green:
        case Word::Blue:
            // Values are clamped to a byte. Naming any component marks the entry as a real colour,
            // which tells an explicit black from an empty entry.
            if (group.destination == Destination::ColorTable) {
                auto value = static_cast<std::uint8_t>(std::clamp(param, 0, 255));
                (info->word == Word::Red     ? colorEntry_.red
                 : info->word == Word::Green ? colorEntry_.green
                                             : colorEntry_.blue) = value;
                colorGiven_ = true;
            }
            break;
        case Word::Special:
            UnicodeCharacter(info->character);
            break;
        case Word::Skip:
            group.destination = Destination::Skipped;
            break;
        case Word::Bin:
            break;
        }
    }

    // A text byte: a literal one or an escape (\'hh, \\, \{, \}). Only a
    // literal ";" ends an entry of the font and colour tables.
    void TextByte(unsigned char byte, bool escaped)
    {
        if (stack_.empty())
            return;
        switch (Top().destination) {
        case Destination::Text:
            // The format is brought up to date before decoding because it also sets codepage_:
            // byte 0xE0 is a Cyrillic letter in 1251 and a Latin one in 1252.
            EnsureFormat();
            TextCharacter(DecodeByte(byte, codepage_));
            break;
        case Destination::FontTable:
            // The name is decoded with the charset read so far, so \fcharset has to stand before
            // it. After the semicolon nothing is pending, and stray bytes are dropped until the
            // next \f.
            if (byte == ';' && !escaped)
                CommitFont();
            else if (fontPending_)
                utf8::Append(fontEntry_.face, DecodeByte(byte, CodepageOf(fontEntry_.charset, ansiCodepage_)));
            break;
        case Destination::ColorTable:
            if (byte == ';' && !escaped) {
                // Each semicolon closes one entry, an empty one included, which keeps the indexes
                // right: in "\colortbl;\red255;" entry 0 is automatic and \cf1 is red.
                colors_.push_back(colorGiven_ ? std::optional<Rgb>(colorEntry_) : std::nullopt);
                ResetColorEntry();
            }
            break;
        case Destination::Skipped:
            break;
        }
    }

    void UnicodeCharacter(char32_t unit)
    {
        // Characters beyond the basic plane come as two surrogate halves in
        // a row; a half without its partner is a stand-in character.
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (stack_.empty())
            return;
        // For example, 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Fallback
        // characters between the halves are used up before they get here, so they do not part the
        // pair.
        if (low && highSurrogate_ != 0) {
            const char32_t cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate_ = 0;
            Character(cp);
            return;
        }
        FlushHighSurrogate();
        if (high) {
            highSurrogate_ = unit;
            return;
        }
        Character(low ? utf8::kReplacement : unit);
    }

    // A character of text or of a font name.
    void Character(char32_t cp)
    {
        if (Top().destination == Destination::FontTable) {
            if (fontPending_)
                utf8::Append(fontEntry_.face, cp);
            return;
        }
        TextCharacter(cp);
    }

    void FlushHighSurrogate()
    {
        if (highSurrogate_ == 0)
            return;
        // Cleared before the character is written, because TextCharacter calls this method again
        // and would otherwise never stop.
        highSurrogate_ = 0;
        if (!stack_.empty())
            Character(utf8::kReplacement);
    }

    // A character of the text in the current format. Line breaks given as
    // characters (\'0d\'0a, \u13) end the line like \par: a run's text never
    // holds one.
    void TextCharacter(char32_t c)
    {
        if (stack_.empty() || Top().destination != Destination::Text)
            return;
        FlushHighSurrogate();
        if (c == U'\r' || c == U'\n') {
            // CR LF ends one line, CR CR and LF LF end two. The flag is set after EndLine, which
            // clears it.
            if (c == U'\r' || !afterCarriageReturn_)
                EndLine(false);
            afterCarriageReturn_ = c == U'\r';
            return;
        }
        afterCarriageReturn_ = false;
        EnsureFormat();
        if (!runOpen_) {
            // A run starts only when a character needs it, so changes of format without text leave
            // no empty runs. If the new format equals the last run's, as when two font numbers
            // name the same face, that run goes on.
            if (line_.runs.empty() || !(line_.runs.back().format == format_))
                line_.runs.push_back(Run{std::string(), format_});
            runOpen_ = true;
        }
        utf8::Append(line_.runs.back().text, c);
    }

    void EndLine(bool tableRow)
    {
        if (stack_.empty() || Top().destination != Destination::Text)
            return;
        FlushHighSurrogate();
        // "a\cell b\cell\row" collects "a", tab, "b", tab; the last tab goes, and so does a run
        // that held nothing else.
        if (tableRow && !line_.runs.empty()) {
            // Cells are separated by tabs; the last cell's mark ends the row.
            std::string& text = line_.runs.back().text;
            if (!text.empty() && text.back() == '\t')
                text.pop_back();
            if (text.empty())
                line_.runs.pop_back();
        }
        document_.lines.push_back(std::move(line_));
        line_ = Line{};
        runOpen_ = false;
        afterCarriageReturn_ = false;
    }

    // Builds the character format (and the code page of \'hh bytes) when the
    // group's state has changed since the last character.
    void EnsureFormat()
    {
        const FormatState& state = Top().format;
        // Closing a group needs no special step, since the outer state then differs from
        // builtFrom_. Changes outside that state, to the fonts, the default font, the ANSI code
        // page or the colour table, have to clear built_ themselves.
        if (built_ && state == builtFrom_)
            return;
        builtFrom_ = state;
        built_ = true;
        runOpen_ = false;

        CharFormat format;
        int fontNumber = state.font >= 0 ? state.font : deff_;
        auto font = fonts_.find(fontNumber);
        int charset = -1;
        if (font != fonts_.end()) {
            format.face = font->second.face;
            charset = font->second.charset;
        } else {
            format.face = defaultFace_;
        }
        format.charset = charset < 0 ? kDefaultCharset : charset;
        format.halfPoints = state.halfPoints;
        format.bold = state.bold;
        format.italic = state.italic;
        format.underline = state.underline;
        format.strikeOut = state.strikeOut;
        // Index 0, an index past the table and an automatic entry all leave the colour at black.
        if (state.color > 0 && static_cast<std::size_t>(state.color) < colors_.size() && colors_[state.color])
            format.color = *colors_[state.color];
        format_ = std::move(format);

        codepage_ = CodepageOf(charset, ansiCodepage_);
    }

    void CommitFont()
    {
        if (!fontPending_)
            return;
        fontPending_ = false;
        std::string& face = fontEntry_.face;
        std::size_t first = face.find_first_not_of(' ');
        std::size_t last = face.find_last_not_of(' ');
        const std::string_view name =
            first == std::string::npos ? std::string_view() : std::string_view(face).substr(first, last - first + 1);
        // A number given twice keeps the later entry. The name still views fontEntry_'s text here,
        // so the entry may be reset only afterwards.
        fonts_[fontNumber_] = Font{SharedName(name), fontEntry_.charset};
        fontEntry_ = FontEntry{};
        built_ = false;
    }

    // Every run of a face holds the one copy of its name, however many
    // entries of the font table give that name.
    FaceName SharedName(std::string_view name)
    {
        auto found = faces_.find(name);
        if (found != faces_.end())
            return found->second;
        FaceName face(name);
        // The key views the text that the stored FaceName keeps alive. A key viewing the argument
        // would dangle once CommitFont resets the entry.
        faces_.emplace(face.str(), face);
        return face;
    }

    void ResetColorEntry()
    {
        colorEntry_ = Rgb{};
        colorGiven_ = false;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    bool done_ = false;

    // Empty until the first brace; text and control words that arrive while it is empty are
    // dropped.
    std::vector<Group> stack_;
    std::size_t phantomDepth_ = 0;
    bool ignorable_ = false;
    int pendingSkip_ = 0;
    char32_t highSurrogate_ = 0; // the first half of a pair, until the second
    bool afterCarriageReturn_ = false;

    int deff_ = 0;
    int ansiCodepage_ = 1251; // the program's own page when none is named
    std::map<int, Font> fonts_;
    std::unordered_map<std::string_view, FaceName> faces_; // keys view the names' own text
    const FaceName defaultFace_ = DefaultCharFormat().face;
    bool fontPending_ = false;
    int fontNumber_ = 0;
    FontEntry fontEntry_;
    // Indexed by \cf; an entry without a value is the automatic colour.
    std::vector<std::optional<Rgb>> colors_;
    Rgb colorEntry_;
    bool colorGiven_ = false;

    // Whether format_ and codepage_ still match builtFrom_ and the tables.
    bool built_ = false;
    FormatState builtFrom_;
    CharFormat format_;
    int codepage_ = 1251;
    // Whether the last run of line_ is in format_, so that a character can join it without
    // comparing formats.
    bool runOpen_ = false;

    Line line_;
    Document document_;
};

bool OpensAsRtf(std::string_view bytes)
{
    // The word must end after "rtf": "{\rtf1" and a bare "{\rtf" pass, "{\rtfx" does not.
    constexpr std::string_view kOpening = "{\\rtf";
    return bytes.substr(0, kOpening.size()) == kOpening &&
           (bytes.size() == kOpening.size() || !IsLetter(bytes[kOpening.size()]));
}

} // namespace

// Returns nothing only when the opening does not match. Past that, damaged or cut-off input still
// gives a document, holding whatever could be read. A Reader serves one call, since Read moves its
// document out.
std::optional<Document> ReadRtf(std::string_view bytes)
{
    if (!OpensAsRtf(bytes))
        return std::nullopt;
    return Reader(bytes).Read();
}

} // namespace protocol
