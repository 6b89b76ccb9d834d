#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Whole-file reading and writing for the program's own files (settings, data
// files, protocol). Paths come from the platform as std::filesystem::path.

// The most bytes ReadFileBytes reads: far more than any file the program
// writes, and little enough to hold in memory.
inline constexpr std::uintmax_t kMaxReadBytes = std::uintmax_t{1} << 30;

// The bytes of a regular file. Throws EFileError: "Cannot open file <path>"
// when it cannot be opened or read; a message of its own for a name that is
// not a regular file (a folder, a device, a named pipe), which is never
// waited on, and for a file larger than maxBytes (a reader of smaller files,
// such as the help, gives a smaller budget).
//
// progress, when given, is called after each block with the bytes read so far
// and the file's size when it was opened; when it returns false the reading
// stops and the bytes read until then are returned.
using ReadProgress = std::function<bool(std::uintmax_t read, std::uintmax_t size)>;
std::string ReadFileBytes(const std::filesystem::path& path, const ReadProgress& progress = {},
                          std::uintmax_t maxBytes = kMaxReadBytes);

// Writes the bytes to a uniquely named temporary file created beside the
// target, flushes it to the disk, gives it the old file's mode (and owner and
// group where permitted) and renames it over the final target of a symbolic
// link, so a failure never leaves a half-written file. A file the user may not
// write is refused; a writable file that cannot be replaced (a folder that
// takes no new files, or refuses the rename over another user's file) is
// overwritten in place, keeping its owner and mode; a device or pipe is
// written as it stands, and a pipe whose reader goes away is a failed write,
// never a signal that ends the program. Throws EFileError
// "Cannot create file <path>" on any failure; the old file then stays as it
// was (in place: as far as the disk allowed).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The path as Windows-1251 text for messages.
std::string PathText(const std::filesystem::path& path);
