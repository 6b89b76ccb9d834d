// The writer every saved file goes through, on real files in a folder of its
// own: what it replaces, what it keeps, what it refuses. The cases about
// permissions run as an ordinary user: the test's own user when it is not the
// administrator, otherwise "nobody" in a child process.
#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"
#include "tests/core/text/FileWriteSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using file_write_support::Contents;
using file_write_support::Outcome;
using file_write_support::Refusal;

void Put(const fs::path& path, const std::string& bytes, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << bytes;
    ::chmod(path.c_str(), mode);
}

struct stat StatOf(const fs::path& path)
{
    struct stat info { };
    ::lstat(path.c_str(), &info);
    return info;
}

mode_t ModeOf(const fs::path& path)
{
    return StatOf(path).st_mode & 07777;
}

std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class FileWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "quillar-write-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // An ordinary user must reach the folder for the permission cases.
        ::chmod(dir_.c_str(), 0755);
    }
    void TearDown() override
    {
        // Folders made unwritable by a case must take the removal.
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            if (entry.symlink_status().type() == fs::file_type::directory)
                ::chmod(entry.path().c_str(), 0755);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
};

// ---- What a save replaces and what it keeps ----------------------------------

TEST_F(FileWrite, ANewFileGetsTheBytesAndTheUsualPermissionsOfANewFile)
{
    const mode_t mask = ::umask(022);
    const fs::path path = dir_ / "list.txt";
    EXPECT_EQ(Outcome(path, "3.5\r\n"), "");
    ::umask(mask);
    EXPECT_EQ(Contents(path), "3.5\r\n");
    EXPECT_EQ(ModeOf(path), 0644u);
    EXPECT_EQ(Entries(dir_), (std::set<std::string>{"list.txt"}));
}

TEST_F(FileWrite, ANameAsLongAsTheSystemAllowsIsWrittenAndReplaced)
{
    const fs::path path = dir_ / std::string(255, 'n');
    EXPECT_EQ(Outcome(path, "first"), "");
    EXPECT_EQ(Outcome(path, "second"), "");
    EXPECT_EQ(Contents(path), "second");
    EXPECT_EQ(Entries(dir_), (std::set<std::string>{std::string(255, 'n')}));
}

TEST_F(FileWrite, AReplacedFileKeepsItsPermissions)
{
    for (const mode_t mode : {0600u, 0640u, 0664u, 0700u, 0604u}) {
        SCOPED_TRACE(mode);
        const fs::path path = dir_ / "protocol.doc";
        Put(path, "old content, longer than the new one", mode);
        EXPECT_EQ(Outcome(path, "new"), "");
        EXPECT_EQ(Contents(path), "new");
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(Entries(dir_), (std::set<std::string>{"protocol.doc"}));
    }
}

TEST_F(FileWrite, FilesNamedLikeATemporaryFileAreLeftAlone)
{
    const fs::path path = dir_ / "quillar.INI";
    Put(path, "old");
    std::set<std::string> expected{"quillar.INI"};
    for (const std::string& name : {std::string("quillar.INI.tmp"), std::string(".quillar.INI.tmp")}) {
        Put(dir_ / name, "the user's " + name);
        expected.insert(name);
    }
    for (int counter = 0; counter < 16; ++counter) {
        const std::string name = "quillar.INI.tmp" + std::to_string(counter);
        Put(dir_ / name, "the user's " + name);
        expected.insert(name);
    }
    for (int save = 0; save < 3; ++save)
        EXPECT_EQ(Outcome(path, "new " + std::to_string(save)), "");
    EXPECT_EQ(Contents(path), "new 2");
    EXPECT_EQ(Entries(dir_), expected);
    expected.erase("quillar.INI");
    for (const std::string& name : expected)
        EXPECT_EQ(Contents(dir_ / name), "the user's " + name);
}

struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links; // link name, what it points to
    const char* saved;                                      // the name the save is given
    const char* target;                                     // the file that takes the bytes
    bool targetExists;
};

TEST_F(FileWrite, ASaveThroughASymbolicLinkWritesItsFinalTargetAndKeepsTheLink)
{
    const LinkCase cases[] = {
        {"relative link", {{"link.txt", "data/list.txt"}}, "link.txt", "data/list.txt", true},
        {"absolute link", {{"link.txt", "ABS:data/list.txt"}}, "link.txt", "data/list.txt", true},
        {"chain of links", {{"link.txt", "link2.txt"}, {"link2.txt", "data/list.txt"}}, "link.txt", "data/list.txt", true},
        {"link to a file not there yet", {{"link.txt", "data/new.txt"}}, "link.txt", "data/new.txt", false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path base = dir_ / "case";
        fs::create_directories(base / "data");
        if (c.targetExists)
            Put(base / c.target, "old", 0640);
        for (const auto& [link, to] : c.links) {
            const bool absolute = to.rfind("ABS:", 0) == 0;
            fs::create_symlink(absolute ? base / to.substr(4) : fs::path(to), base / link);
        }
        EXPECT_EQ(Outcome(base / c.saved, "new"), "");
        EXPECT_EQ(Contents(base / c.target), "new");
        if (c.targetExists) {
            EXPECT_EQ(ModeOf(base / c.target), 0640u);
        }
        for (const auto& [link, to] : c.links) {
            EXPECT_TRUE(fs::is_symlink(base / link)) << link;
        }
        EXPECT_EQ(Entries(base / "data"), (std::set<std::string>{fs::path(c.target).filename().string()}));
        fs::remove_all(base);
    }
}

// ---- Failures: the old file stays, nothing is left behind ----------------------

struct FailureCase {
    const char* name;
    std::function<fs::path(const fs::path&)> prepare; // the folder -> the path to save
    std::function<void()> during = [] {};
};

TEST_F(FileWrite, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    const FailureCase cases[] = {
        {"a folder in the file's place",
         [](const fs::path& dir) {
             fs::create_directory(dir / "list.txt");
             return dir / "list.txt";
         }},
        {"no such folder", [](const fs::path& dir) { return dir / "missing" / "list.txt"; }},
        {"a loop of links",
         [](const fs::path& dir) {
             fs::create_symlink("b.txt", dir / "a.txt");
             fs::create_symlink("a.txt", dir / "b.txt");
             return dir / "a.txt";
         }},
        {"a pipe nobody reads",
         [](const fs::path& dir) {
             ::mkfifo((dir / "pipe").c_str(), 0644);
             return dir / "pipe";
         }},
        // The disk runs out of room in the middle of the new content: the
        // file size limit stops the temporary file as a full disk would.
        {"the disk fills up",
         [](const fs::path& dir) {
             Put(dir / "list.txt", "old");
             return dir / "list.txt";
         },
         [] {
             struct rlimit limit { };
             ::getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = 4096;
             ::setrlimit(RLIMIT_FSIZE, &limit);
         }},
    };
    const std::string big(1 << 16, 'x');
    struct rlimit saved { };
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / "case";
        fs::create_directory(folder);
        const fs::path path = c.prepare(folder);
        const std::set<std::string> before = Entries(folder);
        const fs::file_type oldType = fs::symlink_status(path).type();
        const std::string oldContent = oldType == fs::file_type::regular ? Contents(path) : "";
        c.during();
        const std::string outcome = Outcome(path, big);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(outcome, Refusal(path));
        EXPECT_EQ(Entries(folder), before);
        if (oldType == fs::file_type::regular) {
            EXPECT_EQ(Contents(path), oldContent);
        }
        EXPECT_EQ(fs::symlink_status(path).type(), oldType);
        fs::remove_all(folder);
    }
    ::signal(SIGXFSZ, oldSignal);
}

TEST_F(FileWrite, APipeThatIsReadIsWrittenAndStaysAPipe)
{
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    std::string received;
    std::thread reader([&] { received = Contents(pipe); });
    // Until the reader has opened the pipe, a save is refused.
    std::string outcome;
    for (int attempt = 0; attempt < 5000; ++attempt) {
        outcome = Outcome(pipe, "through the pipe");
        if (outcome.empty())
            break;
        ::usleep(1000);
    }
    reader.join();
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(received, "through the pipe");
    EXPECT_TRUE(S_ISFIFO(StatOf(pipe).st_mode));
    EXPECT_EQ(Entries(dir_), (std::set<std::string>{"pipe"}));
}

// A reader that takes the first bytes and goes away, as "head -c 10" does:
// the rest of the save meets a broken pipe. The save runs in a child process
// with the system's default for SIGPIPE, which ends a process that meets one.
TEST_F(FileWrite, APipeWhoseReaderStopsEarlyIsAFailedSaveNotTheEndOfTheProgram)
{
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Opened before the save, so that the save finds its reader at once.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reader);
        ::signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // More than the pipe holds, so the save is still writing when the
        // reader goes.
        const std::string outcome = Outcome(pipe, std::string(std::size_t{4} << 20, 'x'));
        ::_exit(outcome == Refusal(pipe) ? 0 : 1);
    }
    // Until the save opens the pipe, a read would find no writer and end;
    // the poll waits for the first bytes (it reports no hang-up for a pipe
    // that has had no writer since it was opened).
    pollfd ready{reader, POLLIN, 0};
    EXPECT_EQ(::poll(&ready, 1, 10000), 1);
    ::fcntl(reader, F_SETFL, 0);
    char first[10];
    std::size_t got = 0;
    while (got < sizeof first) {
        const ssize_t n = ::read(reader, first + got, sizeof first - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(reader);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(got, sizeof first);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the save ended the process with signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save was not refused";
    EXPECT_TRUE(S_ISFIFO(StatOf(pipe).st_mode));
    EXPECT_EQ(Entries(dir_), (std::set<std::string>{"pipe"}));
}

// ---- Owners and permissions ------------------------------------------------

// The user "nobody", or nothing where there is none.
std::optional<std::pair<uid_t, gid_t>> Nobody()
{
    const passwd* entry = ::getpwnam("nobody");
    if (!entry)
        return std::nullopt;
    return std::make_pair(entry->pw_uid, entry->pw_gid);
}

TEST_F(FileWrite, AnAdministratorsSaveKeepsTheFilesOwnerAndGroup)
{
    const auto nobody = Nobody();
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "only the administrator can save another user's file (and the user nobody must exist)";
    const fs::path path = dir_ / "theirs.txt";
    Put(path, "old", 0640);
    ASSERT_EQ(::chown(path.c_str(), nobody->first, nobody->second), 0);
    EXPECT_EQ(Outcome(path, "new"), "");
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(StatOf(path).st_uid, nobody->first);
    EXPECT_EQ(StatOf(path).st_gid, nobody->second);
    EXPECT_EQ(ModeOf(path), 0640u);
}

// Runs a save as an ordinary user: in this process when it is one, else in a
// child process that has become "nobody". The outcome as Outcome gives it;
// nothing when no ordinary user is to be had.
std::optional<std::string> OutcomeAsOrdinaryUser(const fs::path& path, const std::string& bytes)
{
    if (::geteuid() != 0)
        return Outcome(path, bytes);
    const auto nobody = Nobody();
    if (!nobody)
        return std::nullopt;
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->second) != 0 || ::setuid(nobody->first) != 0)
            ::_exit(3);
        const std::string outcome = Outcome(path, bytes);
        const ssize_t written = ::write(channel[1], outcome.data(), outcome.size());
        ::_exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 4);
    }
    ::close(channel[1]);
    std::string outcome;
    char buffer[256];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return outcome;
}

// Gives a file or folder to the ordinary user of OutcomeAsOrdinaryUser (when
// the test runs as the administrator; otherwise it is the test's own).
void GiveToOrdinaryUser(const fs::path& path)
{
    if (::geteuid() == 0)
        if (const auto nobody = Nobody())
            ::lchown(path.c_str(), nobody->first, nobody->second);
}

// Whose the folder is and who may write it.
enum class Folder {
    Own,      // the user's, 0755
    Everyone, // the administrator's, 0777
    Sticky,   // the administrator's, 1777 like /tmp: only a file's owner may replace it
    Locked,   // not writable by the user
};

struct PermissionCase {
    const char* name;
    Folder folder;
    mode_t fileMode;
    bool fileOurs;
    bool written; // else refused
};

TEST_F(FileWrite, AnOrdinaryUserChangesOnlyWhatHeMayWrite)
{
    const PermissionCase cases[] = {
        {"own file, read-only", Folder::Own, 0444, true, false},
        {"another user's file in a folder everyone writes", Folder::Everyone, 0644, false, false},
        {"own file in a folder he may not write", Folder::Locked, 0644, true, true},
        {"own private file", Folder::Own, 0600, true, true},
        {"own read-only file in a folder he may not write", Folder::Locked, 0444, true, false},
        // The folder refuses the rename over the file, the file takes the
        // write: it is written in place and stays the other user's.
        {"another user's file open to all in a sticky folder", Folder::Sticky, 0666, false, true},
        {"another user's file in a sticky folder", Folder::Sticky, 0644, false, false},
    };
    const bool administrator = ::geteuid() == 0;
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!administrator && !c.fileOurs) {
            std::cout << "skipped \"" << c.name << "\": only the administrator can make another user's file\n";
            continue;
        }
        const fs::path folder = dir_ / "case";
        fs::create_directory(folder);
        const fs::path path = folder / "list.txt";
        Put(path, "old", c.fileMode);
        if (c.fileOurs)
            GiveToOrdinaryUser(path);
        if (c.folder == Folder::Own)
            GiveToOrdinaryUser(folder);
        // The administrator's folder is locked by its mode; a test run by an
        // ordinary user locks its own.
        const mode_t folderMode = c.folder == Folder::Everyone                   ? 0777
                                  : c.folder == Folder::Sticky                   ? 01777
                                  : c.folder == Folder::Locked && !administrator ? 0555
                                                                                 : 0755;
        ::chmod(folder.c_str(), folderMode);
        const struct stat old = StatOf(path);
        const ino_t inode = old.st_ino;

        const std::optional<std::string> outcome = OutcomeAsOrdinaryUser(path, "new");
        if (!outcome)
            GTEST_SKIP() << "no ordinary user to run as (\"nobody\" is missing or cannot be switched to)";
        if (c.written) {
            EXPECT_EQ(*outcome, "");
            EXPECT_EQ(Contents(path), "new");
        } else {
            EXPECT_EQ(*outcome, Refusal(path));
            EXPECT_EQ(Contents(path), "old");
            EXPECT_EQ(StatOf(path).st_ino, inode) << "the file was replaced";
        }
        EXPECT_EQ(ModeOf(path), c.fileMode);
        EXPECT_EQ(StatOf(path).st_uid, old.st_uid);
        EXPECT_EQ(StatOf(path).st_gid, old.st_gid);
        EXPECT_EQ(Entries(folder), (std::set<std::string>{"list.txt"}));
        ::chmod(folder.c_str(), 0755);
        fs::remove_all(folder);
    }
}

} // namespace
