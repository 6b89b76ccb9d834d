// The statistics data file: reading any bytes, and writing what was read.
//
// Properties:
// - the lines are the bytes up to the first NUL, cut at CR LF, CR or LF,
//   with a last line without an ending counted and nothing else lost or
//   added;
// - the numbers kept are the lines IsNumber accepts, in file order, and
//   "something was removed" is said exactly when a line was dropped;
// - the memory list written as a data file reads back as the same items,
//   and the numbers of that file are all of them.
#include "FuzzCheck.h"

#include "core/engine/FloatFault.h"
#include "core/engine/Funct.h"
#include "core/memory/DataFile.h"

#include <cstdint>

namespace {

// The lines as the file format defines them, the slow obvious way.
std::vector<std::string> ExpectedLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string unified;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            unified += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            unified += bytes[i];
        }
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < unified.size()) {
        std::size_t end = unified.find('\n', start);
        if (end == std::string::npos)
            end = unified.size();
        lines.push_back(unified.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string Describe(const std::vector<std::string>& lines)
{
    std::string out = std::to_string(lines.size()) + " lines:";
    for (const std::string& line : lines)
        out += " " + Quoted(line);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fpu::InitFloatingPoint();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Detail detail = [&] { return "bytes " + Quoted(bytes); };

    const std::vector<std::string> lines = SplitDataLines(bytes).ToStrings();
    const std::vector<std::string> expected = ExpectedLines(bytes);
    FUZZ_CHECK(lines == expected, detail() + "\nread " + Describe(lines) + "\nexpected " + Describe(expected));

    TextList numberList(lines);
    const bool removed = RemoveNonNumbers(numberList);
    const std::vector<std::string> numbers = numberList.ToStrings();
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (IsNumber(line))
            kept.push_back(line);
    FUZZ_CHECK(numbers == kept, detail() + "\nkept " + Describe(numbers));
    FUZZ_CHECK(removed == (kept.size() != lines.size()), detail());

    // What the memory list holds goes out and comes back unchanged.
    const std::string written = DataFileBytes(numberList);
    TextList reread = SplitDataLines(written);
    FUZZ_CHECK(reread.ToStrings() == numbers, detail() + "\nwritten " + Quoted(written) + "\nreread " + Describe(reread.ToStrings()));
    FUZZ_CHECK(!RemoveNonNumbers(reread), detail() + "\nwritten " + Quoted(written));
    FUZZ_CHECK(reread.ToStrings() == numbers, detail());
    // The one-pass load keeps the same numbers.
    const LoadedData loaded = DataFileNumbers(std::string(bytes));
    FUZZ_CHECK(loaded.items.ToStrings() == numbers && loaded.removedNonNumbers == removed, detail());

    // Every line that can stand in a file survives it too.
    const std::string allWritten = DataFileBytes(TextList(lines));
    FUZZ_CHECK(SplitDataLines(allWritten).ToStrings() == lines, detail() + "\nwritten " + Quoted(allWritten));
    return 0;
}
