/*
 * Parses initialization-file bytes into a vector of sections, each holding a vector of entries,
 * and writes them back in the same order. Look-ups fold the name and go through two kinds of map
 * that hold vector positions: one for sections and, inside a section, one for its keys. Positions
 * stay right when a vector grows, and try_emplace lets the first occurrence of a name keep its
 * place. An erased section stays in the vector, emptied and flagged, so that the positions of the
 * others hold. WriteString and ReplaceSection check names before they change anything.
 */
#include "core/settings/IniFile.h"

#include "core/text/FileIO.h"

#include <array>
#include <stdexcept>

namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = static_cast<unsigned char>(c + 32);
    // Both alphabets place the small letter 32 above its capital: 0x41 becomes 0x61 and 0xC0
    // becomes 0xE0. Letters outside these ranges have no fixed distance and need the pairs below.
    for (int c = 0xC0; c <= 0xDF; ++c) // А..Я
        table[c] = static_cast<unsigned char>(c + 32);
    // Capitals of the upper half outside А..Я and their small letters:
    // Ђ Ѓ Љ Њ Ќ Ћ Џ Ў Ј Ґ Ё Є Ї І Ѕ.
    constexpr std::array<std::array<unsigned char, 2>, 15> pairs = {{
        {0x80, 0x90},
        {0x81, 0x83},
        {0x8A, 0x9A},
        {0x8C, 0x9C},
        {0x8D, 0x9D},
        {0x8E, 0x9E},
        {0x8F, 0x9F},
        {0xA1, 0xA2},
        {0xA3, 0xBC},
        {0xA5, 0xB4},
        {0xA8, 0xB8},
        {0xAA, 0xBA},
        {0xAF, 0xBF},
        {0xB2, 0xB3},
        {0xBD, 0xBE},
    }};
    for (auto [capital, small] : pairs)
        table[capital] = small;
    return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// FromBytes trims names, so one written with outer blanks would come back under a different name
// after a reload.
bool HasOuterBlanks(std::string_view name)
{
    return !name.empty() && (IsBlank(name.front()) || IsBlank(name.back()));
}

void CheckSectionName(std::string_view name)
{
    // FromBytes ends a section name at the first "]", and a line break would split the header in
    // two.
    if (name.empty() || HasOuterBlanks(name) || name.find_first_of("]\r\n") != std::string_view::npos)
        throw std::invalid_argument("section name cannot stand in an initialization file");
}

void CheckKey(std::string_view key)
{
    // On reading, a leading "[" would turn the line into a header, a leading ";" into a comment,
    // and an "=" would end the key early.
    if (key.empty() || HasOuterBlanks(key) || key.front() == '[' || key.front() == ';' ||
        key.find_first_of("=\r\n") != std::string_view::npos)
        throw std::invalid_argument("key cannot stand in an initialization file");
}

// A value is one line of the file.
std::string OneLine(std::string_view value)
{
    if (value.find_first_of("\r\n") == std::string_view::npos)
        return std::string(value);
    std::string line;
    line.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // A CR LF pair becomes a single blank, so "a\r\nb" is stored as "a b".
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            c = ' ';
        }
        line += c;
    }
    return line;
}

} // namespace

std::string FoldIniName(std::string_view name)
{
    std::string folded(name);
    // The cast to unsigned char comes first because a letter above 0x7F may be a negative char and
    // would index before the table.
    for (char& c : folded)
        c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
    return folded;
}

IniFile IniFile::FromBytes(std::string_view bytes)
{
    IniFile ini;
    // Points into sections_, which may reallocate as it grows; each addition below reassigns it at
    // once, so it does not go stale.
    Section* current = nullptr;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;

        std::string_view text = TrimBlanks(line);
        if (!text.empty() && text.front() == '[') {
            text.remove_prefix(1);
            // Without a closing bracket `close` is npos and the rest of the line becomes the name.
            // Text after the bracket is not kept.
            std::size_t close = text.find(']');
            current = &ini.AddSection(std::string(TrimBlanks(text.substr(0, close))));
            continue;
        }
        // Lines before the first header go into a nameless section that is not entered in
        // sectionIndex_: look-ups do not reach it, but ToBytes writes it back first.
        if (current == nullptr) {
            ini.sections_.emplace_back();
            current = &ini.sections_.back();
            current->hasHeader = false;
        }
        std::size_t equals = text.find('=');
        std::string_view key = equals == std::string_view::npos ? std::string_view{} : TrimBlanks(text.substr(0, equals));
        // A line with no "=", with nothing before it, or starting with ";" is kept whole under an
        // empty key. The empty key is what marks it as a non-key line for the other methods.
        if (key.empty() || text.front() == ';') {
            AddEntry(*current, Entry{std::string(), std::string(line)});
            continue;
        }
        // The value is cut from the untrimmed line so that its blanks survive. For "  a = b" the
        // trimmed text starts at 2 and its "=" is at 2, so the value starts at 5 and is " b".
        std::size_t valueStart = static_cast<std::size_t>(text.data() - line.data()) + equals + 1;
        AddEntry(*current, Entry{std::string(key), std::string(line.substr(valueStart))});
    }
    return ini;
}

IniFile IniFile::ReadFromFile(const std::filesystem::path& path)
{
    std::error_code ec;
    // Only a clear answer that the file is absent gives an empty one. If the check itself fails,
    // the read is tried, so that a file out of reach does not pass for a missing one.
    if (!std::filesystem::exists(path, ec) && !ec)
        return IniFile();
    return FromBytes(ReadFileBytes(path));
}

std::string IniFile::ToBytes() const
{
    // The 3 covers "=" and CR LF, and the 32 per section below allows for its header. This only
    // sizes the buffer; a longer header costs a reallocation.
    std::size_t size = 0;
    for (const Section& section : sections_)
        for (const Entry& entry : section.entries)
            size += entry.key.size() + entry.value.size() + 3;
    std::string out;
    out.reserve(size + sections_.size() * 32);
    for (const Section& section : sections_) {
        if (section.erased)
            continue;
        if (section.hasHeader) {
            out += '[';
            out += section.name;
            out += "]\r\n";
        }
        for (const Entry& entry : section.entries) {
            if (!entry.key.empty()) {
                out += entry.key;
                out += '=';
            }
            out += entry.value;
            out += "\r\n";
        }
    }
    return out;
}

void IniFile::WriteToFile(const std::filesystem::path& path) const
{
    WriteFileAtomically(path, ToBytes());
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const
{
    auto it = sectionIndex_.find(FoldIniName(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section& IniFile::AddSection(std::string name)
{
    Section& section = sections_.emplace_back();
    // Must run before the name is moved from. When the folded name is already present nothing
    // changes, so a repeated section is stored but look-ups still find the first.
    sectionIndex_.try_emplace(FoldIniName(name), sections_.size() - 1);
    section.name = std::move(name);
    return section;
}

void IniFile::AddEntry(Section& section, Entry entry)
{
    // The size is taken before push_back, so it is the new entry's position. A section not yet
    // indexed needs nothing here, as EnsureIndexed will take the entry in later.
    if (section.indexed && !entry.key.empty())
        section.keyIndex.try_emplace(FoldIniName(entry.key), section.entries.size());
    section.entries.push_back(std::move(entry));
}

// Fills mutable members from const methods such as Find and Keys, so threads that share one
// IniFile need a lock even when all of them only read.
void IniFile::EnsureIndexed(const Section& section)
{
    if (section.indexed)
        return;
    section.keyIndex.reserve(section.entries.size());
    for (std::size_t i = 0; i < section.entries.size(); ++i)
        if (!section.entries[i].key.empty())
            section.keyIndex.try_emplace(FoldIniName(section.entries[i].key), i);
    section.indexed = true;
}

bool IniFile::HasSection(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    if (found == nullptr)
        return std::nullopt;
    EnsureIndexed(*found);
    auto it = found->keyIndex.find(FoldIniName(key));
    if (it == found->keyIndex.end())
        return std::nullopt;
    return found->entries[it->second].value;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    std::optional<std::string> value = Find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    CheckSectionName(section);
    CheckKey(key);
    std::string foldedSection = FoldIniName(section);
    auto found = sectionIndex_.find(foldedSection);
    Section& target = found != sectionIndex_.end() ? sections_[found->second] : AddSection(std::string(section));
    EnsureIndexed(target);

    // A new key goes after the section's last key, before the blank lines
    // that separate it from the next section. Those lines are not keys, so
    // no index moves.
    std::size_t at = target.entries.size();
    // With a=1, b=2 and one blank line, `at` drops from 3 to 2: a new key takes position 2 and the
    // blank moves to 3. A comment has text and stops the walk.
    while (at > 0 && target.entries[at - 1].key.empty() && TrimBlanks(target.entries[at - 1].value).empty())
        --at;
    // Looks up and registers the key in one step; `at` is used only when the key is new.
    auto [entry, added] = target.keyIndex.try_emplace(FoldIniName(key), at);
    if (!added) {
        target.entries[entry->second].value = OneLine(value);
        return;
    }
    target.entries.insert(target.entries.begin() + static_cast<std::ptrdiff_t>(at),
                          Entry{std::string(key), OneLine(value)});
}

void IniFile::EraseSection(std::string_view section)
{
    std::string folded = FoldIniName(section);
    if (sectionIndex_.erase(folded) == 0)
        return;
    for (Section& candidate : sections_) {
        // The lines before the first header also have an empty name; testing hasHeader keeps them
        // when a "[]" section is erased.
        if (candidate.hasHeader && !candidate.erased && FoldIniName(candidate.name) == folded) {
            // The slot stays because sectionIndex_ holds positions. An empty index matches the
            // emptied entries, so it counts as built.
            candidate.erased = true;
            candidate.entries = {};
            candidate.keyIndex = {};
            candidate.indexed = true;
        }
    }
}

std::vector<std::string> IniFile::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    const Section* found = FindSection(section);
    if (found == nullptr)
        return keys;
    EnsureIndexed(*found);
    for (std::size_t i = 0; i < found->entries.size(); ++i) {
        const Entry& entry = found->entries[i];
        // The index holds the first position of a key. For a, b, A the entry at 2 finds position 0
        // and is skipped.
        if (!entry.key.empty() && found->keyIndex.at(FoldIniName(entry.key)) == i)
            keys.push_back(entry.key);
    }
    return keys;
}

std::vector<std::string> IniFile::Sections() const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& section = sections_[i];
        // The order of the tests matters: the name of an erased section may be gone from the
        // index, and at() would throw for it.
        if (section.hasHeader && !section.erased && sectionIndex_.at(FoldIniName(section.name)) == i)
            names.push_back(section.name);
    }
    return names;
}

void IniFile::ReplaceSection(std::string_view section, std::vector<std::pair<std::string, std::string>> entries)
{
    CheckSectionName(section);
    // All keys are checked before the erase, so a bad one throws while the old section is still
    // there.
    for (const auto& entry : entries)
        CheckKey(entry.first);
    EraseSection(section);
    if (entries.empty())
        return;
    Section& target = AddSection(std::string(section));
    target.entries.reserve(entries.size());
    // Filling the entries directly leaves keyIndex unbuilt until a look-up needs it. Strings are
    // moved, and only a value with line breaks is rebuilt.
    for (auto& [key, value] : entries) {
        if (value.find_first_of("\r\n") == std::string::npos)
            target.entries.push_back(Entry{std::move(key), std::move(value)});
        else
            target.entries.push_back(Entry{std::move(key), OneLine(value)});
    }
}

void IniFile::ForEachKey(std::string_view section,
                         const std::function<void(std::string_view key, std::string_view value)>& visit) const
{
    const Section* found = FindSection(section);
    if (found == nullptr)
        return;
    // The views point into the stored entries: they last until the file is changed, and `visit`
    // must not change it.
    for (const Entry& entry : found->entries)
        if (!entry.key.empty())
            visit(entry.key, entry.value);
}
