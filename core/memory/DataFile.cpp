/*
 * Turns a data file's bytes into a list of its number lines, and a list back into bytes. A load
 * reads the file, then DataFileNumbers passes the buffer to KeepLines, which splits, tests and
 * compacts it in one pass before the TextList takes it over. SplitDataLines runs the same pass
 * with a test that accepts everything. When a LoadProgress is given, the load writes percent and
 * reads cancel while the caller's thread may do the reverse.
 */
#include "core/memory/DataFile.h"

#include "core/engine/Funct.h"
#include "core/text/FileIO.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The number of lines in the bytes (which hold no zero byte).
std::size_t LineCount(std::string_view bytes)
{
    // Counts endings, taking a CR LF pair only at its LF, then adds an unended last line: "1\r\n2"
    // gives 2. It must follow the same rules as KeepLines, whose reservation relies on it.
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++count;
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        ++count;
    return count;
}

struct KeptLines {
    TextList lines;
    bool removed = false;
    bool cancelled = false;
};

// Splits the bytes into lines and keeps those the predicate accepts, moving
// each kept line to the front of the same bytes: no line is copied anywhere
// else, and the list adopts the bytes.
template <class Keep>
KeptLines KeepLines(std::string bytes, Keep keep, LoadProgress* progress, int startPercent = 0)
{
    KeptLines result;
    bytes.resize(static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), '\0') - bytes.begin()));
    std::vector<std::uint32_t> ends;
    ends.reserve(LineCount(bytes));

    constexpr std::size_t kReportEvery = std::size_t{1} << 20; // bytes
    char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t written = 0;
    std::size_t p = 0;
    std::size_t nextReport = kReportEvery;
    while (p != size) {
        // Checked only at the start of a line and after at least another 1 MiB, which keeps the
        // atomics out of the inner loop. Relaxed order is enough because neither value announces
        // other data. With startPercent 10, halfway through the bytes reads 55.
        if (progress && p >= nextReport) {
            nextReport = p + kReportEvery;
            progress->percent.store(startPercent + static_cast<int>(p * (100 - startPercent) / size),
                                    std::memory_order_relaxed);
            if (progress->cancel.load(std::memory_order_relaxed)) {
                result.cancelled = true;
                return result;
            }
        }
        std::size_t stop = p;
        while (stop != size && data[stop] != '\r' && data[stop] != '\n')
            ++stop;
        const std::string_view line(data + p, stop - p);
        if (keep(line)) {
            // written never passes p, since endings and rejected lines are dropped, so unread
            // bytes are not overwritten; the ranges can overlap, hence move. For "1\r\nx\r\n2" the
            // "2" goes from offset 6 to 1 and ends becomes 1, 2.
            if (written != p)
                std::char_traits<char>::move(data + written, line.data(), line.size());
            written += line.size();
            ends.push_back(static_cast<std::uint32_t>(written));
        } else {
            result.removed = true;
        }
        if (stop == size)
            break;
        p = stop + 1;
        if (data[stop] == '\r' && p != size && data[p] == '\n')
            ++p;
    }
    if (progress)
        progress->percent.store(100, std::memory_order_relaxed);
    result.lines = TextList::Adopt(std::move(bytes), std::move(ends));
    return result;
}

bool IsNumberLine(std::string_view line)
{
    return IsNumber(line);
}

} // namespace

TextList SplitDataLines(std::string_view bytes)
{
    // Compaction overwrites its input, so the caller's view is copied first.
    return KeepLines(
               std::string(bytes), [](std::string_view) { return true; }, nullptr)
        .lines;
}

bool RemoveNonNumbers(TextList& lines)
{
    return lines.remove_if([](std::string_view line) { return !IsNumberLine(line); });
}

std::string DataFileBytes(const TextList& items)
{
    std::size_t size = 0;
    for (std::string_view item : items)
        size += item.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (std::string_view item : items) {
        bytes += item;
        bytes += "\r\n";
    }
    return bytes;
}

LoadedData DataFileNumbers(std::string bytes, LoadProgress* progress, int startPercent)
{
    LoadedData data;
    // Looked up before the move: KeepLines cuts the bytes at the first zero without reporting it.
    data.cutAtZeroByte = bytes.find('\0') != std::string::npos;
    KeptLines kept = KeepLines(std::move(bytes), IsNumberLine, progress, startPercent);
    data.items = std::move(kept.lines);
    data.removedNonNumbers = kept.removed;
    data.cancelled = kept.cancelled;
    return data;
}

LoadedData LoadDataFile(const std::filesystem::path& path, LoadProgress* progress)
{
    if (!progress)
        return DataFileNumbers(ReadFileBytes(path));
    // Reading is the first tenth of the progress; a cold disk makes it the
    // slow part.
    constexpr int kReadShare = 10;
    std::string bytes = ReadFileBytes(path, [progress](std::uintmax_t read, std::uintmax_t size) {
        // An empty file would divide by zero. The min holds the share at 10 even if more bytes
        // arrive than size announced.
        if (size > 0)
            progress->percent.store(static_cast<int>(std::min<std::uintmax_t>(read, size) * kReadShare / size),
                                    std::memory_order_relaxed);
        return !progress->cancel.load(std::memory_order_relaxed);
    });
    // The flag, not the bytes, tells whether the read was called off, so it is checked before any
    // line is parsed.
    if (progress->cancel.load()) {
        LoadedData cancelled;
        cancelled.cancelled = true;
        return cancelled;
    }
    return DataFileNumbers(std::move(bytes), progress, kReadShare);
}

void SaveDataFile(const std::filesystem::path& path, const TextList& items)
{
    WriteFileAtomically(path, DataFileBytes(items));
}
