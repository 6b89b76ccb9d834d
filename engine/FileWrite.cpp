// The one writer of every file the program saves (settings, data files,
// protocol). The new content appears whole or not at all, nothing but the
// chosen file changes, and a file the user may not change is left alone.
#include "engine/FileIO.h"

#include "engine/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

[[noreturn]] void CannotCreate(const fs::path& path)
{
    throw EFileError("Cannot create file " + PathText(path));
}

// The file a path names at the end of its chain of symbolic links: saving
// through a link changes what it points to and keeps the link. A chain
// longer than the system's own limit is left unresolved; opening it fails.
fs::path FinalTarget(const fs::path& path)
{
    fs::path current = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(current, ec))
            return current;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec)
            return current;
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current;
}

fs::path FolderOf(const fs::path& file)
{
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A name for the temporary file beside the target, hidden and unlikely to be
// taken; it is created exclusively all the same, and another name is tried
// when one is taken.
fs::path TemporaryName(const fs::path& target, std::mt19937_64& random)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix += kLetters[random() % (sizeof kLetters - 1)];
    // A target name near the system's limit of 255 leaves no room for the
    // additions; the temporary file then goes by the program's name.
    fs::path name = target.filename();
    if (name.native().size() > 200)
        name = "quillar";
    name += "." + suffix + ".tmp";
    return FolderOf(target) / fs::path(".").concat(name.native());
}

#if !defined(_WIN32)

// A file descriptor closed on every way out.
class FileHandle {
public:
    explicit FileHandle(int fd = -1) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // The result of close(): some file systems report a failed write only here.
    bool Close()
    {
        if (fd_ < 0)
            return true;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return closed;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFile(int fd)
{
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// The rename is on the disk only once its folder is: without this a power
// loss right after the save may bring back the old file, or none.
bool SyncFolder(const fs::path& folder)
{
    FileHandle handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.valid())
        return false;
    // Some file systems cannot flush a folder and say so; their renames are
    // as safe as they get.
    return SyncFile(handle.get()) || errno == EINVAL || errno == ENOTSUP;
}

// A device or a pipe chosen as the file is written as it stands: it is
// never replaced by a regular file.
void WriteToDevice(FileHandle& device, const fs::path& path, std::string_view bytes)
{
    const int flags = ::fcntl(device.get(), F_GETFL);
    if (flags < 0 || ::fcntl(device.get(), F_SETFL, flags & ~O_NONBLOCK) != 0 || !WriteAll(device.get(), bytes))
        CannotCreate(path);
    if (!SyncFile(device.get()) && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        CannotCreate(path);
    if (!device.Close())
        CannotCreate(path);
}

// A file the user may change in a folder where he may not create one: no
// temporary file is possible, so the file is overwritten where it is.
// Writing over the old bytes before cutting off the rest needs no new room
// on the disk as long as the new content is not longer.
void WriteInPlace(FileHandle& file, const fs::path& path, std::string_view bytes)
{
    if (!WriteAll(file.get(), bytes) || ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0
        || !SyncFile(file.get()) || !file.Close())
        CannotCreate(path);
}

// Creates the temporary file exclusively, trying other names while one is
// taken. A new file gets the permissions any new file of the user gets; a
// replacement starts private and is given the old file's afterwards.
int CreateTemporary(const fs::path& target, bool replacing, fs::path& temp)
{
    std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryName(target, random);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                              replacing ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

void WriteFileAtomically(const fs::path& path, std::string_view bytes)
{
    const fs::path target = FinalTarget(path);
    // Opening the old file for writing asks the system whether this user may
    // change it; a file he may not change is not replaced either.
    FileHandle existing(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat old {};
    if (existing.valid()) {
        if (::fstat(existing.get(), &old) != 0)
            CannotCreate(path);
        if (!S_ISREG(old.st_mode)) {
            WriteToDevice(existing, path, bytes);
            return;
        }
    } else if (errno != ENOENT) {
        CannotCreate(path);
    }
    const bool replacing = existing.valid();

    fs::path temp;
    FileHandle out(CreateTemporary(target, replacing, temp));
    if (!out.valid()) {
        if (replacing && (errno == EACCES || errno == EPERM)) {
            WriteInPlace(existing, path, bytes);
            return;
        }
        CannotCreate(path);
    }
    const auto discard = [&] {
        out.Close();
        ::unlink(temp.c_str());
        CannotCreate(path);
    };
    if (replacing) {
        // The owner first: a change of owner clears the set-user-ID bits,
        // which the mode then gives back. Only an administrator may give the
        // file to another user; a user may still give it one of his groups.
        if (::fchown(out.get(), old.st_uid, old.st_gid) != 0)
            (void)::fchown(out.get(), static_cast<uid_t>(-1), old.st_gid);
        if (::fchmod(out.get(), old.st_mode & 07777) != 0)
            discard();
    }
    if (!WriteAll(out.get(), bytes) || !SyncFile(out.get()) || !out.Close())
        discard();
    existing.Close();
    if (::rename(temp.c_str(), target.c_str()) != 0)
        discard();
    if (!SyncFolder(FolderOf(target)))
        CannotCreate(path);
}

#else // _WIN32

// Windows: the same steps with the C run time and the Win32 file calls.
// ReplaceFileW keeps the old file's attributes and access list.
void WriteFileAtomically(const fs::path& path, std::string_view bytes)
{
    const fs::path target = FinalTarget(path);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    const bool replacing = fs::exists(status);
    if (replacing && !fs::is_regular_file(status))
        CannotCreate(path);
    if (replacing && (::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY))
        CannotCreate(path);

    std::mt19937_64 random(std::random_device{}());
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TemporaryName(target, random);
        if (::_wsopen_s(&fd, temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _SH_DENYRW,
                        _S_IREAD | _S_IWRITE) != 0) {
            fd = -1;
            if (errno != EEXIST)
                break;
        }
    }
    if (fd < 0)
        CannotCreate(path);
    bool written = true;
    for (std::string_view rest = bytes; written && !rest.empty();) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(rest.size(), 1u << 30));
        const int count = ::_write(fd, rest.data(), chunk);
        written = count > 0;
        if (written)
            rest.remove_prefix(static_cast<std::size_t>(count));
    }
    written = written && ::_commit(fd) == 0;
    written = ::_close(fd) == 0 && written;
    const bool moved = written
        && (replacing ? ::ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                       nullptr, nullptr)
                      : ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH));
    if (!moved) {
        ::_wunlink(temp.c_str());
        CannotCreate(path);
    }
}

#endif
