// Reading a whole file the user named. Anything may be named: a folder, a
// device such as /dev/zero, a named pipe that nobody writes, a file larger
// than memory. Only a regular file is read, and only up to a budget, so a
// wrong name gives a message instead of a window that waits for ever or a
// program that fills the memory.
#include "core/text/FileIO.h"

#include "core/text/Cp1251.h"
#include "core/text/Exceptions.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

[[noreturn]] void CannotOpen(const fs::path& path)
{
    throw EFileError("Cannot open file " + PathText(path));
}

[[noreturn]] void NotARegularFile(const fs::path& path)
{
    throw EFileError(cp1251::FromUtf8("Не могу прочитать ") + PathText(path) +
                     cp1251::FromUtf8(": это не обычный файл, а папка, устройство или канал"));
}

// The budget as the message names it: "1 ГБ", "4 МБ", "512 КБ", "100 байт".
std::string BudgetText(std::uintmax_t bytes)
{
    struct Unit {
        std::uintmax_t size;
        const char* name;
    };
    static constexpr Unit kUnits[] = {{std::uintmax_t{1} << 30, " ГБ"}, {std::uintmax_t{1} << 20, " МБ"}, {std::uintmax_t{1} << 10, " КБ"}};
    for (const Unit& unit : kUnits)
        if (bytes >= unit.size && bytes % unit.size == 0)
            return std::to_string(bytes / unit.size) + cp1251::FromUtf8(unit.name);
    return std::to_string(bytes) + cp1251::FromUtf8(" байт");
}

[[noreturn]] void TooLarge(const fs::path& path, std::uintmax_t maxBytes)
{
    throw EFileError(cp1251::FromUtf8("Не могу прочитать файл ") + PathText(path) +
                     cp1251::FromUtf8(": он больше ") + BudgetText(maxBytes));
}

#if defined(_WIN32)

// Closes the handle on every way out.
struct FileHandle {
    HANDLE handle;
    ~FileHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
};

#else

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

#endif

} // namespace

std::string ReadFileBytes(const fs::path& path, const ReadProgress& progress, std::uintmax_t maxBytes)
{
#if defined(_WIN32)
    // A folder cannot be opened as a file; it is told as what it is.
    std::error_code ec;
    if (fs::is_directory(path, ec))
        NotARegularFile(path);
    const FileHandle file{::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE)
        CannotOpen(path);
    // Devices (CON, NUL, COM1) and pipes open like files; only a disk file is
    // read.
    if (::GetFileType(file.handle) != FILE_TYPE_DISK)
        NotARegularFile(path);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.handle, &size))
        CannotOpen(path);
    if (static_cast<std::uintmax_t>(size.QuadPart) > maxBytes)
        TooLarge(path, maxBytes);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.handle, buffer, sizeof buffer, &got, nullptr))
            CannotOpen(path);
        if (got == 0)
            break;
        if (bytes.size() + got > maxBytes)
            TooLarge(path, maxBytes);
        bytes.append(buffer, got);
        if (progress && !progress(bytes.size(), static_cast<std::uintmax_t>(size.QuadPart)))
            return bytes;
    }
    return bytes;
#else
    // Looked at before it is opened: opening some devices does something.
    struct stat named { };
    if (::stat(path.c_str(), &named) != 0)
        CannotOpen(path);
    if (!S_ISREG(named.st_mode))
        NotARegularFile(path);
    // Without blocking, in case a named pipe took the file's place since.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        CannotOpen(path);
    struct stat opened { };
    if (::fstat(file.fd, &opened) != 0)
        CannotOpen(path);
    if (!S_ISREG(opened.st_mode))
        NotARegularFile(path);
    if (static_cast<std::uintmax_t>(opened.st_size) > maxBytes)
        TooLarge(path, maxBytes);

    // The size it has now is reserved; a file that grows meanwhile is still
    // read to its end, within the budget.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(opened.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            CannotOpen(path);
        if (got == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes)
            TooLarge(path, maxBytes);
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (progress && !progress(bytes.size(), static_cast<std::uintmax_t>(opened.st_size)))
            return bytes;
    }
    return bytes;
#endif
}
