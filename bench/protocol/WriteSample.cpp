// Writes a small formatted protocol file as the program writes it, for
// checking it in other programs (libreoffice_check.sh): Cyrillic lines, an
// empty line, a bold run, a red and an italic run in other fonts, and
// characters outside Windows-1251.

#include "core/text/FileIO.h"
#include "core/protocol/RtfWriter.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
        return 2;
    }
    using namespace protocol;
    const CharFormat plain = DefaultCharFormat();
    CharFormat bold = plain;
    bold.face = "Liberation Sans";
    bold.halfPoints = 24;
    CharFormat red = bold;
    red.bold = false;
    red.color = Rgb{255, 0, 0};
    CharFormat italic = plain;
    italic.face = "Liberation Serif";
    italic.bold = false;
    italic.italic = true;
    italic.color = Rgb{0, 128, 0};

    Document document;
    document.lines.emplace_back().Append("2+2 = 4", plain);
    Line& second = document.lines.emplace_back();
    second.Append("Сумма чисел в списке памяти = ", plain);
    second.Append("6", bold);
    document.lines.emplace_back();
    Line& fourth = document.lines.emplace_back();
    fourth.Append("Красный ", red);
    fourth.Append("зелёный курсив", italic);
    document.lines.emplace_back().Append("π ≈ 3,14 Ω", plain);
    try {
        WriteFileAtomically(argv[1], WriteRtf(document));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
