#pragma once

#include "core/protocol/FaceName.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The protocol as rich text: lines of runs, each run a piece of text in one
// character format. This is what the protocol file holds; the window converts
// it from and to its own rich-text document.
//
// Text here is UTF-8, not the program's Windows-1251: the protocol is rich
// text the user edits and pastes into, and a character the code page lacks
// must come back from the file as it was (the file holds it as \uN).
namespace protocol {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Windows character-set numbers as fonts and RTF name them.
inline constexpr int kAnsiCharset = 0;
inline constexpr int kDefaultCharset = 1;
inline constexpr int kRussianCharset = 204;

struct CharFormat {
    FaceName face;
    int halfPoints = 24; // size in half points, as RTF counts it
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Rgb color;
    int charset = kRussianCharset;
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// The protocol's own format: "System", 13 px (10 pt on a 96 dpi screen),
// bold, navy, Cyrillic. Plain-text files are read in it.
CharFormat DefaultCharFormat();

struct Run {
    std::string text; // UTF-8; no line breaks (they separate lines)
    CharFormat format;
    friend bool operator==(const Run&, const Run&) = default;
};

// One line (paragraph) of the protocol. An empty line has no runs.
struct Line {
    std::vector<Run> runs;

    std::string Text() const;
    // Appends text in the format, joining it to the last run when that run
    // has the same format. Empty text adds nothing.
    void Append(std::string_view text, const CharFormat& format);
    friend bool operator==(const Line&, const Line&) = default;
};

struct Document {
    std::vector<Line> lines;

    // The plain text, lines joined by the separator (CR LF, as in a file).
    std::string PlainText(std::string_view separator = "\r\n") const;
    friend bool operator==(const Document&, const Document&) = default;
};

} // namespace protocol
