// The one writer of every file the program saves (settings, data files,
// protocol). The new content appears whole or not at all, nothing but the
// chosen file changes, and a file the user may not change is left alone.
#include "core/text/FileIO.h"

#include "core/text/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

[[noreturn]] void CannotCreate(const fs::path& path)
{
    throw EFileError("Cannot create file " + PathText(path));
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

// A file descriptor closed on every way out.
class FileHandle {
public:
    explicit FileHandle(int fd = -1)
        : fd_(fd) { }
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

// A pipe whose reader goes away while the writer writes raises SIGPIPE,
// which ends the whole program unless it is ignored. While the object lives
// the signal is held back on this thread, and one that a write raised is
// taken off again, so the write fails with EPIPE like any other write.
class BrokenPipeHeldBack {
public:
    BrokenPipeHeldBack()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        held_ = ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_) == 0;
        sigset_t pending;
        wasPending_ = held_ && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~BrokenPipeHeldBack()
    {
        if (!held_)
            return;
        sigset_t pending;
        if (!wasPending_ && ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            while (::sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    BrokenPipeHeldBack(const BrokenPipeHeldBack&) = delete;
    BrokenPipeHeldBack& operator=(const BrokenPipeHeldBack&) = delete;

private:
    sigset_t pipe_;
    sigset_t previous_;
    bool held_ = false;
    bool wasPending_ = false;
};

// A device or a pipe chosen as the file is written as it stands: it is
// never replaced by a regular file.
void WriteToDevice(FileHandle& device, const fs::path& path, std::string_view bytes)
{
    const BrokenPipeHeldBack heldBack;
    const int flags = ::fcntl(device.get(), F_GETFL);
    if (flags < 0 || ::fcntl(device.get(), F_SETFL, flags & ~O_NONBLOCK) != 0 || !WriteAll(device.get(), bytes))
        CannotCreate(path);
    if (!SyncFile(device.get()) && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        CannotCreate(path);
    if (!device.Close())
        CannotCreate(path);
}

// A file the user may change where he may not put a new one in its place:
// a folder where he may not create a file (no temporary file is possible),
// or a folder that refuses the rename over another user's file (the sticky
// folders such as /tmp). The file is overwritten where it is and keeps its
// owner and mode. Writing over the old bytes before cutting off the rest needs no new room
// on the disk as long as the new content is not longer.
void WriteInPlace(FileHandle& file, const fs::path& path, std::string_view bytes)
{
    if (!WriteAll(file.get(), bytes) || ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0 || !SyncFile(file.get()) || !file.Close())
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
    struct stat old { };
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
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        if (replacing && (errno == EPERM || errno == EACCES)) {
            ::unlink(temp.c_str());
            WriteInPlace(existing, path, bytes);
            return;
        }
        discard();
    }
    existing.Close();
    if (!SyncFolder(FolderOf(target)))
        CannotCreate(path);
}

#else // _WIN32

// A Win32 file handle closed on every way out.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE)
        : handle_(handle) { }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Some file systems report a failed write only when the handle closes.
    bool Close()
    {
        if (handle_ == INVALID_HANDLE_VALUE)
            return true;
        const bool closed = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

bool WriteAll(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), DWORD{1} << 30));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// Windows follows a symbolic link when it opens a file but replaces the link
// itself when it moves a file over it; the final target of an existing name
// is asked of the system, which knows every kind of link (symbolic links,
// junctions, and under Wine the links of the Unix file system).
fs::path ResolvedTarget(const fs::path& path)
{
    const FileHandle named(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!named.valid() || ::GetFileType(named.get()) != FILE_TYPE_DISK)
        return path;
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(named.get(), final.data(), static_cast<DWORD>(final.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return path;
        if (length < final.size()) {
            final.resize(length);
            return fs::path(final);
        }
        final.resize(length);
    }
}

// A device or a pipe chosen as the file is written as it stands. Flushing a
// console or a pipe is not possible and not needed.
void WriteToDevice(FileHandle& device, const fs::path& path, std::string_view bytes)
{
    if (!WriteAll(device.get(), bytes) || !device.Close())
        CannotCreate(path);
}

// A file the user may change in a folder where he may not create one: the
// file is overwritten where it is.
void WriteInPlace(FileHandle& file, const fs::path& path, std::string_view bytes)
{
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN) || !WriteAll(file.get(), bytes) ||
        !::SetEndOfFile(file.get()) || !::FlushFileBuffers(file.get()) || !file.Close())
        CannotCreate(path);
}

// The attributes a replacement takes over from the file it replaces; the
// rest (read-only, folder, link, compression) are not the user's choice of
// how the file is kept, or cannot be given at creation.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Creates the temporary file exclusively, trying other names while one is
// taken.
HANDLE CreateTemporary(const fs::path& target, DWORD attributes, fs::path& temp)
{
    std::mt19937_64 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = TemporaryName(target, random);
        const HANDLE handle =
            ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        const DWORD error = ::GetLastError();
        if (handle != INVALID_HANDLE_VALUE || (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS))
            return handle;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Puts the flushed temporary file in the target's place. ReplaceFileW keeps
// the old file's attributes, access list and creation time; where it cannot
// (some network and FAT file systems), the temporary file, which was created
// with the old attributes, is moved over the old one.
bool PutInPlace(const fs::path& temp, const fs::path& target, bool replacing)
{
    if (!replacing)
        return ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (::ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return true;
    // Here the old file may already be gone with the new content still under
    // the temporary name: the move below finishes the save either way.
    return ::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

} // namespace

// Windows: the same steps and the same rules with the wide-character Win32
// calls, so folder and file names in any script work.
void WriteFileAtomically(const fs::path& path, std::string_view bytes)
{
    const fs::path target = ResolvedTarget(path);
    // Opening the old file for writing asks the system whether this user may
    // change it (the read-only attribute, the access list, another program
    // holding it); a file he may not change is not replaced either.
    FileHandle existing(::CreateFileW(target.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (existing.valid()) {
        if (::GetFileType(existing.get()) != FILE_TYPE_DISK) {
            WriteToDevice(existing, path, bytes);
            return;
        }
        // The read-only attribute is asked directly as well: a process with
        // backup rights (and Wine run by root) may open such a file for
        // writing.
        BY_HANDLE_FILE_INFORMATION old{};
        if (!::GetFileInformationByHandle(existing.get(), &old) || (old.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
            CannotCreate(path);
        if (old.dwFileAttributes & kKeptAttributes)
            attributes = old.dwFileAttributes & kKeptAttributes;
    } else if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
        CannotCreate(path);
    }
    const bool replacing = existing.valid();

    fs::path temp;
    FileHandle out(CreateTemporary(target, attributes, temp));
    if (!out.valid()) {
        if (replacing && ::GetLastError() == ERROR_ACCESS_DENIED) {
            WriteInPlace(existing, path, bytes);
            return;
        }
        CannotCreate(path);
    }
    const auto discard = [&] {
        out.Close();
        ::DeleteFileW(temp.c_str());
        CannotCreate(path);
    };
    if (!WriteAll(out.get(), bytes) || !::FlushFileBuffers(out.get()) || !out.Close())
        discard();
    existing.Close();
    if (!PutInPlace(temp, target, replacing))
        discard();
}

#endif
