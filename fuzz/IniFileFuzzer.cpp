// The settings file: reading any bytes, writing keys into what was read,
// and the stored properties on top of it.
//
// Input: the file's bytes, then a few writes and erasures (section, key,
// value), then property values to store.
//
// Properties:
// - written back and read again, a file gives the same sections, keys and
//   values, and writing it once more gives the same bytes;
// - a value written with WriteString reads back as written (line breaks
//   become blanks), in memory and after the file has been written and read;
//   a name that cannot stand in the file is refused with
//   std::invalid_argument and changes nothing;
// - reading the 27 stored properties and the placement from any file ends
//   (in time and memory bounded by the file), and what is stored reads back
//   as stored: Booleans, check-box states, texts (trimmed, line breaks as
//   blanks), lists (an item with line breaks as its lines), the placement.
#include "FuzzCheck.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsCodec.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <map>
#include <stdexcept>

namespace {

using settings::CheckBoxState;
using settings::PropertyKind;
using settings::PropertyValue;
using settings::StoredProperty;

std::string OneLine(std::string_view value)
{
    std::string line;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            c = ' ';
        }
        line += c;
    }
    return line;
}

std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(current);
            current.clear();
        } else {
            current += text[i];
        }
    }
    lines.push_back(current);
    return lines;
}

// Every section, key and value the file shows to a reader.
void CheckSameContent(const IniFile& a, const IniFile& b, const Detail& detail)
{
    const std::vector<std::string> sections = a.Sections();
    FUZZ_CHECK(sections == b.Sections(), detail());
    for (const std::string& section : sections) {
        const std::vector<std::string> keys = a.Keys(section);
        FUZZ_CHECK(keys == b.Keys(section), detail() + "\nsection " + Quoted(section));
        for (const std::string& key : keys)
            FUZZ_CHECK(a.Find(section, key) == b.Find(section, key),
                       detail() + "\nsection " + Quoted(section) + ", key " + Quoted(key));
    }
}

std::string Name(FuzzedDataProvider& input)
{
    return input.ConsumeRandomLengthString(24);
}

PropertyValue ValueFor(PropertyKind kind, FuzzedDataProvider& input)
{
    switch (kind) {
    case PropertyKind::Boolean: return input.ConsumeBool();
    case PropertyKind::CheckBox: return static_cast<CheckBoxState>(input.ConsumeIntegralInRange<int>(0, 2));
    case PropertyKind::Text: return input.ConsumeRandomLengthString(64);
    case PropertyKind::List: {
        std::vector<std::string> items(input.ConsumeIntegralInRange<std::size_t>(0, 6));
        for (std::string& item : items)
            item = input.ConsumeRandomLengthString(32);
        return items;
    }
    }
    return false;
}

// What reading a stored value gives back.
std::optional<PropertyValue> Expected(PropertyKind kind, const PropertyValue& written)
{
    switch (kind) {
    case PropertyKind::Boolean:
    case PropertyKind::CheckBox: return written;
    case PropertyKind::Text: return std::string(settings::TrimControls(OneLine(std::get<std::string>(written))));
    case PropertyKind::List: {
        std::vector<std::string> lines;
        for (const std::string& item : std::get<std::vector<std::string>>(written))
            for (std::string& line : LinesOf(item))
                lines.push_back(std::move(line));
        if (lines.empty())
            return std::nullopt;
        return lines;
    }
    }
    return std::nullopt;
}

void CheckProperties(const IniFile& ini, const std::string& section,
                     const std::map<std::size_t, std::optional<PropertyValue>>& expected, const Detail& detail)
{
    IniFile copy = ini;
    settings::PropertyStore store(copy, section);
    for (const auto& [index, value] : expected) {
        const StoredProperty& property = settings::kStoredProperties[index];
        FUZZ_CHECK(store.Read(property) == value,
                   detail() + "\nproperty " + std::string(property.component) + "_" + std::string(property.property));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string bytes = input.ConsumeRandomLengthString(size);
    const Detail detail = [&] { return "file " + Quoted(bytes); };

    IniFile ini = IniFile::FromBytes(bytes);

    // Whatever a damaged file holds is read in bounded time and memory.
    for (const std::string& section : {settings::MainSection(), std::string("s")}) {
        settings::PropertyStore store(ini, section);
        for (const StoredProperty& property : settings::kStoredProperties)
            (void)store.Read(property);
    }
    (void)settings::ReadPlacement(ini, settings::Rect{1, 2, 3, 4});

    // Writes and erasures, with the values they must leave.
    std::map<std::pair<std::string, std::string>, std::string> written;
    const int operations = input.ConsumeIntegralInRange<int>(0, 8);
    for (int i = 0; i < operations; ++i) {
        const bool erase = input.ConsumeIntegralInRange<int>(0, 4) == 0;
        const std::string section = Name(input);
        if (erase) {
            ini.EraseSection(section);
            std::erase_if(written, [&](const auto& entry) { return entry.first.first == FoldIniName(section); });
            FUZZ_CHECK(!ini.HasSection(section), detail() + "\nerased " + Quoted(section));
            continue;
        }
        const std::string key = Name(input);
        const std::string value = input.ConsumeRandomLengthString(64);
        const std::string before = ini.ToBytes();
        try {
            ini.WriteString(section, key, value);
        } catch (const std::invalid_argument&) {
            FUZZ_CHECK(ini.ToBytes() == before, detail() + "\nrefused " + Quoted(section) + " " + Quoted(key));
            continue;
        }
        written[{FoldIniName(section), FoldIniName(key)}] = OneLine(value);
        const Detail what = [&] {
            return detail() + "\nwrote " + Quoted(section) + " " + Quoted(key) + " " + Quoted(value);
        };
        FUZZ_CHECK(ini.Find(section, key) == OneLine(value), what());
    }

    const std::string out = ini.ToBytes();
    const IniFile reread = IniFile::FromBytes(out);
    const Detail rewritten = [&] { return detail() + "\nwritten " + Quoted(out); };
    CheckSameContent(ini, reread, rewritten);
    FUZZ_CHECK(reread.ToBytes() == out, rewritten() + "\nagain " + Quoted(reread.ToBytes()));
    for (const auto& [names, value] : written)
        FUZZ_CHECK(reread.Find(names.first, names.second) == value,
                   rewritten() + "\nsection " + Quoted(names.first) + ", key " + Quoted(names.second));

    // Stored properties and the placement, in the main section and in one of
    // another name.
    IniFile stored = reread;
    const std::string section = input.ConsumeBool() ? settings::MainSection() : std::string("s");
    settings::PropertyStore store(stored, section);
    std::map<std::size_t, std::optional<PropertyValue>> expected;
    const int properties = input.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < properties; ++i) {
        const auto index = input.ConsumeIntegralInRange<std::size_t>(0, settings::kStoredProperties.size() - 1);
        const StoredProperty& property = settings::kStoredProperties[index];
        const PropertyValue value = ValueFor(property.kind, input);
        store.Write(property, value);
        expected[index] = Expected(property.kind, value);
    }
    settings::Placement placement;
    const bool withPlacement = input.ConsumeBool();
    if (withPlacement) {
        placement.flags = input.ConsumeIntegral<int>();
        placement.showCmd = input.ConsumeIntegral<int>();
        placement.pixelsPerInch = input.ConsumeIntegral<int>();
        placement.minPosition = {input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>()};
        placement.maxPosition = {input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>()};
        placement.normalPosition = {input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>(),
                                    input.ConsumeIntegral<int>(), input.ConsumeIntegral<int>()};
        settings::WritePlacement(stored, placement, input.ConsumeBool());
    }
    const std::string storedBytes = stored.ToBytes();
    const Detail storedDetail = [&] { return detail() + "\nstored " + Quoted(storedBytes); };
    CheckProperties(stored, section, expected, storedDetail);
    const IniFile storedReread = IniFile::FromBytes(storedBytes);
    CheckProperties(storedReread, section, expected, storedDetail);
    if (withPlacement && section == settings::MainSection()) {
        const settings::StoredPlacement read = settings::ReadPlacement(storedReread, settings::Rect{});
        FUZZ_CHECK(read.formVersion == 0 && read.hasMinMaxPos && read.hasNormPos && read.placement == placement,
                   storedDetail());
    }
    return 0;
}
