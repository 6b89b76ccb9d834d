/*
 * Turns the bytes of a data file into a list of number texts and back. Loading reads the file
 * whole, splits it into lines and drops those IsNumber rejects, with flags telling what was lost.
 * Saving filters nothing: it joins the items and writes them in one call.
 */
#include "memory/DataFile.h"

#include "engine/FileIO.h"
#include "engine/Funct.h"

#include <algorithm>

std::vector<std::string> SplitDataLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));

    // Counting first keeps a million-line file to one allocation of the list
    // instead of a chain of ever larger copies, each touching fresh memory.
    std::size_t count = 0;
    // A CR before LF is left for the LF to count: "1\r\n2\r3" has two endings, and the unended "3"
    // makes the count three.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++count;
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        ++count;

    std::vector<std::string> lines;
    lines.reserve(count);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
        const char* stop = p;
        while (stop != end && *stop != '\r' && *stop != '\n')
            ++stop;
        lines.emplace_back(p, stop);
        // Text that closes with a line ending leaves by the loop condition instead, so no empty
        // last line is added.
        if (stop == end)
            break;
        p = stop + 1;
        if (*stop == '\r' && p != end && *p == '\n')
            ++p;
    }
    return lines;
}

bool RemoveNonNumbers(std::vector<std::string>& lines)
{
    return std::erase_if(lines, [](const std::string& line) { return !IsNumber(line); }) != 0;
}

std::string DataFileBytes(const std::vector<std::string>& items)
{
    std::size_t size = 0;
    for (const std::string& item : items)
        size += item.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& item : items) {
        bytes += item;
        bytes += "\r\n";
    }
    return bytes;
}

LoadedData LoadDataFile(const std::filesystem::path& path)
{
    LoadedData data;
    const std::string bytes = ReadFileBytes(path);
    data.items = SplitDataLines(bytes);
    // Searched in the whole bytes, because the split shortens only its own view.
    data.cutAtZeroByte = bytes.find('\0') != std::string::npos;
    data.removedNonNumbers = RemoveNonNumbers(data.items);
    return data;
}

void SaveDataFile(const std::filesystem::path& path, const std::vector<std::string>& items)
{
    WriteFileAtomically(path, DataFileBytes(items));
}
