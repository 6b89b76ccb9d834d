// Reading a whole file the user named. Anything may be named: a folder, a
// device such as /dev/zero, a named pipe that nobody writes, a file larger
// than memory. Only a regular file is read, and only up to a budget, so a
// wrong name gives a message instead of a window that waits for ever or a
// program that fills the memory.
#include "core/text/FileIO.h"

#include "core/text/Cp1251.h"
#include "core/text/Exceptions.h"

#if defined(_WIN32)
#include <fstream>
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

[[noreturn]] void TooLarge(const fs::path& path)
{
    throw EFileError(cp1251::FromUtf8("Не могу прочитать файл ") + PathText(path) +
                     cp1251::FromUtf8(": он больше 1 ГБ"));
}

#if !defined(_WIN32)

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

#endif

} // namespace

std::string ReadFileBytes(const fs::path& path, const ReadProgress& progress)
{
    static_assert(kMaxReadBytes == std::uintmax_t{1} << 30, "the message names the budget");
#if defined(_WIN32)
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status))
        CannotOpen(path);
    if (!fs::is_regular_file(status))
        NotARegularFile(path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        CannotOpen(path);
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > kMaxReadBytes)
        TooLarge(path);
    std::string bytes;
    if (!ec)
        bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > kMaxReadBytes)
            TooLarge(path);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (progress && !progress(bytes.size(), ec ? 0 : size))
            return bytes;
    }
    if (in.bad())
        CannotOpen(path);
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
    if (static_cast<std::uintmax_t>(opened.st_size) > kMaxReadBytes)
        TooLarge(path);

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
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxReadBytes)
            TooLarge(path);
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (progress && !progress(bytes.size(), static_cast<std::uintmax_t>(opened.st_size)))
            return bytes;
    }
    return bytes;
#endif
}
