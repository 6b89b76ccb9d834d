#pragma once

#include "core/memory/TextList.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

// The statistics data file: 8-bit Windows-1251 text, one number per line, no
// header. Nothing is recognised before the first line (a byte-order mark stays
// part of it and so fails the number test).

// The lines of the bytes up to the first zero byte. A line ends at CR, LF or
// the pair CR LF; a last line without an ending still counts, and an ending
// after the last line adds no empty line. Lines are returned unchanged.
TextList SplitDataLines(std::string_view bytes);

// Removes, in place and keeping the order of the rest, every line that
// IsNumber rejects (empty lines included). True when anything was removed.
bool RemoveNonNumbers(TextList& lines);

// The file's bytes for the items: each item as it stands followed by CR LF,
// the last one too.
std::string DataFileBytes(const TextList& items);

// How far a load running on another thread has come, and the caller's wish
// that it stop.
struct LoadProgress {
    std::atomic<int> percent{0};     // of the file read and its lines gone through
    std::atomic<bool> cancel{false}; // set by the caller; the load ends early
};

// What a data file holds for the memory list.
struct LoadedData {
    TextList items;                 // the numbers, in file order
    bool removedNonNumbers = false; // some line was not a number and is left out
    bool cutAtZeroByte = false;     // the file holds a zero byte; what follows it is not read
    bool cancelled = false;         // the caller cancelled: items is incomplete
};

// The number lines of a data file's bytes, split and tested in one pass over
// the bytes, which then hold the kept lines: a file of any size costs its own
// bytes and four more per number.
// The progress goes from startPercent to 100.
LoadedData DataFileNumbers(std::string bytes, LoadProgress* progress = nullptr, int startPercent = 0);

// Reads the whole file and keeps its number lines. Throws EFileError
// "Cannot open file <path>" before the caller has changed anything, so the
// memory list is replaced only after this returns. Safe to run on another
// thread: it touches nothing but the file and its result.
LoadedData LoadDataFile(const std::filesystem::path& path, LoadProgress* progress = nullptr);

// Writes the items through a temporary file renamed over the target, so a
// failure leaves any old file as it was. Throws EFileError
// "Cannot create file <path>".
void SaveDataFile(const std::filesystem::path& path, const TextList& items);
