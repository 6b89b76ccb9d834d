// Writes a settings file the way the window writes it at close.
//
//   quillar_gen_settings_file scale <folder>    the benchmark's scale
//   quillar_gen_settings_file sample <folder>   awkward texts, and
//       <folder>/expected.json: every section with its keys and values as the
//       program meant them (UTF-8), and the window's own list items, for
//       scripts/check-settings-configparser.sh.
//
// The file is <folder>/quillar.INI.

#include "SettingsFill.h"

#include "core/text/Cp1251.h"
#include "window/memory/MemoryListModel.h"
#include "window/session/HistoryList.h"
#include "window/settings/SettingsFile.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes text in Windows-1251 and returns a quoted JSON string in UTF-8. The conversion comes first
// and the escaping works byte by byte on its result: each byte of a multi-byte UTF-8 sequence is
// 0x80 or above, so none can pass for a quote, a backslash or a control character.
std::string Json(std::string_view cp1251Text)
{
    const std::string utf8 = cp1251::ToUtf8(cp1251Text);
    std::string out = "\"";
    // The bytes must be unsigned here: as negative values of a signed char, those of Cyrillic
    // letters would land in the control character branch below.
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The separator goes before each item but the first, so no comma trails, and an empty list gives
// [].
std::string JsonList(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + Json(items[i]);
    return out + "]";
}

// The window's own lists, as texts of the file's encoding.
std::vector<std::string> History(const TForm1& form)
{
    std::vector<std::string> items;
    for (int row = 0; row < form.History->Count(); ++row)
        items.push_back(SettingsText(form.History->At(row)));
    return items;
}

// A block with line separators inside gives one entry per part, so the last block of FillSample
// yields two. An empty block still yields one empty entry, because split keeps empty parts.
std::vector<std::string> Protocol(const TForm1& form)
{
    std::vector<std::string> lines;
    for (QTextBlock block = form.M1->document()->begin(); block.isValid(); block = block.next())
        for (const QString& line : block.text().split(QChar::LineSeparator))
            lines.push_back(SettingsText(line));
    return lines;
}

// Sections and keys are written as nested arrays, not as JSON objects, so a reader gets them in
// the order in which the IniFile lists them.
std::string Expected(const TForm1& form)
{
    const IniFile ini = StoredSettings(form, false);
    std::string out = "{\n\"sections\": [\n";
    const std::vector<std::string> sections = ini.Sections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        out += "  [" + Json(sections[s]) + ", [";
        const std::vector<std::string> keys = ini.Keys(sections[s]);
        // The std::string around the bracket makes this a string concatenation; two plain literals
        // could not be added.
        for (std::size_t k = 0; k < keys.size(); ++k)
            out += (k ? ", " : "") + std::string("[") + Json(keys[k]) + ", " +
                   Json(ini.ReadString(sections[s], keys[k], "")) + "]";
        // The last section closes without a comma, which JSON does not allow before the closing
        // bracket.
        out += s + 1 < sections.size() ? "]],\n" : "]]\n";
    }
    out += "],\n\"lists\": {\n";
    out += "  \"CB1_Items\": " + JsonList(History(form)) + ",\n";
    out += "  \"CB2_Items\": " + JsonList(form.MemoryItems->Items().ToStrings()) + ",\n";
    out += "  \"M1_Lines\": " + JsonList(Protocol(form)) + "\n}\n}\n";
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // argv[1] is read only when both arguments are there.
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "scale" && mode != "sample") {
        std::fprintf(stderr, "usage: %s scale|sample <folder>\n", argv[0]);
        return 2;
    }
    StartApplication();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    FakePlatform platform;
    std::unique_ptr<TForm1> form = OpenWindow(platform, folder);
    if (mode == "scale") {
        FillAtScale(*form, SettingsScale{});
    } else {
        FillSample(*form);
        // The expected texts are taken from the live form before it closes. The stream is a
        // temporary, so the file is flushed and closed at the end of this statement.
        std::ofstream(QDir(folder).filePath(QStringLiteral("expected.json")).toStdString(), std::ios::binary)
            << Expected(*form);
    }
    form->close();
    // The fake platform records error messages, so they are printed here, and one or more of them
    // turn the exit code to 1.
    for (const QString& error : platform.Texts(FakePlatform::Kind::Error))
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    std::printf("%s\n", form->IniFileName.toLocal8Bit().constData());
    return platform.Count(FakePlatform::Kind::Error) == 0 ? 0 : 1;
}
