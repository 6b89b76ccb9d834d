#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A Windows initialization file in Windows-1251: "[section]" headers,
// "key=value" lines, ";" comments and blank lines. Section and key names are
// matched without regard to case (Latin and Cyrillic letters); sections, keys,
// comments and blank lines keep their order when the file is written back.
//
// Values are kept exactly as they stand after the first "=" (callers trim
// what they want trimmed) and are read back whole, however long. A value is
// one line of the file: line breaks inside a value written with WriteString
// are stored as blanks, so a value can never start a new key or section.
// Callers that must keep line breaks split the text into several values
// (the settings lists do).
//
// Where a file names a section or key twice, the first one counts, as in
// Windows; EraseSection removes every section of the name.
class IniFile {
public:
    IniFile() = default;

    // Parses the bytes of a file; any bytes are accepted. Lines end with
    // CR LF, LF or CR.
    static IniFile FromBytes(std::string_view bytes);

    // The file's content; an empty file when it does not exist. Throws
    // EFileError "Cannot open file <path>" when it exists but cannot be read.
    static IniFile ReadFromFile(const std::filesystem::path& path);

    // The file's bytes, every line ended by CR LF.
    std::string ToBytes() const;

    // Writes the file through a temporary file renamed over the old one.
    // Throws EFileError "Cannot create file <path>"; the old file then stays.
    void WriteToFile(const std::filesystem::path& path) const;

    bool HasSection(std::string_view section) const;
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

    // Replaces the key's value or appends the key at the end of its section;
    // a missing section is appended at the end of the file. Section and key
    // names are the program's own: a name that cannot stand in the file (an
    // empty key, "=" or a line break in a key, "]" or a line break in a
    // section name, a key starting with "[" or ";", blanks around a name)
    // throws std::invalid_argument.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    void EraseSection(std::string_view section);

    // Erases every section of the name and appends one holding these keys
    // and values in this order; with no entries, the section is only
    // erased. Names are checked as WriteString checks them. A list of a
    // million keys is written at the cost of copying it once.
    void ReplaceSection(std::string_view section, std::vector<std::pair<std::string, std::string>> entries);

    // Every "key=value" line of a section (the first section of the name),
    // in file order, repeated keys included. Reading a long list this way
    // costs one pass and no look-ups.
    void ForEachKey(std::string_view section,
                    const std::function<void(std::string_view key, std::string_view value)>& visit) const;

    // Names of the keys of a section, in file order (first occurrences only).
    std::vector<std::string> Keys(std::string_view section) const;

    // Names of the sections, in file order (first occurrences only).
    std::vector<std::string> Sections() const;

private:
    struct Entry {
        std::string key;   // empty for a comment, blank or other non-key line
        std::string value; // the value, or the whole line of a non-key line
    };
    struct Section {
        std::string name;
        bool hasHeader = true; // false for the lines before the first header
        bool erased = false;
        std::vector<Entry> entries;
        // Folded key -> first entry, built at the first look-up into the
        // section: a file read for its long lists never hashes their keys.
        mutable std::unordered_map<std::string, std::size_t> keyIndex;
        mutable bool indexed = false;
    };

    const Section* FindSection(std::string_view name) const;
    Section& AddSection(std::string name);
    static void AddEntry(Section& section, Entry entry);
    static void EnsureIndexed(const Section& section);

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_; // folded name -> first live section
};

// The name with Latin and Cyrillic Windows-1251 capitals made small: the form
// in which section and key names are compared.
std::string FoldIniName(std::string_view name);
