/*
 * Checks ReadFileBytes against real files, links, pipes and devices: what it returns, how its
 * progress callback steers it, and which error text it gives when it refuses. Each test works in a
 * directory of its own that the fixture creates before it and removes after it. Expected messages
 * are compared as UTF-8, after conversion from the Windows-1251 text the exception carries. What
 * counts as other than a regular file is tested separately for Windows and for other systems.
 */
#include "core/text/Cp1251.h"
#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

class FileRead : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests running at the same time in separate
        // directories. Leftovers are removed first, since a process id can come round again.
        dir_ = fs::temp_directory_path() / ("quillar-fileread-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The message of the error reading the path throws, or "" when it reads.
    static std::string ErrorOf(const fs::path& path)
    {
        // Only EFileError is turned into text; any other exception passes through and fails the
        // test.
        try {
            ReadFileBytes(path);
        } catch (const EFileError& e) {
            return cp1251::ToUtf8(e.Message());
        }
        return {};
    }

    fs::path dir_;
};

TEST_F(FileRead, ReadsARegularFileWholeAndThroughALink)
{
    // The length 6 is given because the bytes hold a NUL, where a plain literal would end. The
    // literal is split so that the 3 does not become part of the octal escape.
    const std::string bytes = std::string("1\r\n2\0"
                                          "3",
                                          6) +
                              std::string(200000, 'x');
    const fs::path file = dir_ / "data.txt";
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before it is read.
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(ReadFileBytes(file), bytes);
    std::ofstream(dir_ / "empty.txt", std::ios::binary).flush();
    EXPECT_EQ(ReadFileBytes(dir_ / "empty.txt"), "");
    std::error_code linkError;
    // With the error code the call reports failure instead of throwing, so a system that refuses
    // links skips only the last check; those above have already run.
    fs::create_symlink(file, dir_ / "link.txt", linkError);
    if (linkError)
        GTEST_SKIP() << "this system gives no symbolic links here: " << linkError.message();
    EXPECT_EQ(ReadFileBytes(dir_ / "link.txt"), bytes);
}

TEST_F(FileRead, ProgressFollowsTheReadingAndCanStopIt)
{
    const std::string bytes(1000000, '7');
    const fs::path file = dir_ / "big.txt";
    std::ofstream(file, std::ios::binary) << bytes;

    std::vector<std::uintmax_t> seen;
    // The callback gets the bytes read so far and the file's size; returning true lets the reading
    // go on.
    EXPECT_EQ(ReadFileBytes(file, [&](std::uintmax_t read, std::uintmax_t size) {
                  EXPECT_EQ(size, bytes.size());
                  seen.push_back(read);
                  return true;
              }),
              bytes);
    // An ASSERT, because seen.back() below needs at least one entry.
    ASSERT_GT(seen.size(), 1u) << "a megabyte is read in more than one block";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), bytes.size());

    // Stopping after the first block returns that block alone.
    const std::string part = ReadFileBytes(file, [](std::uintmax_t, std::uintmax_t) { return false; });
    EXPECT_GT(part.size(), 0u);
    EXPECT_LT(part.size(), bytes.size());
    EXPECT_EQ(part, bytes.substr(0, part.size()));
}

// Windows takes such names only through its wide-character calls.
TEST_F(FileRead, ReadsAFileWhoseFolderAndNameAreCyrillic)
{
    const fs::path folder = dir_ / fs::path(u8"Данные ёЁ");
    fs::create_directory(folder);
    const fs::path file = folder / fs::path(u8"список № 1.txt");
    std::ofstream(file, std::ios::binary) << "1,5\r\n2";
    EXPECT_EQ(ReadFileBytes(file), "1,5\r\n2");
    const fs::path missing = folder / fs::path(u8"нет такого.txt");
    // The characters are copied one by one because u8string() gives std::string in C++17 but
    // std::u8string in C++20. Either way the bytes are UTF-8, as in the text from ErrorOf.
    const auto u8 = missing.u8string();
    EXPECT_EQ(ErrorOf(missing), "Cannot open file " + std::string(u8.begin(), u8.end()));
}

#if defined(_WIN32)

TEST_F(FileRead, WhatIsNotARegularFileIsRefusedWithoutWaiting)
{
    // A device opens like a file on Windows; a named pipe is a device too.
    // (CON opens only where there is a console.)
    const std::wstring pipeName = L"\\\\.\\pipe\\quillar-read-" + std::to_wstring(::GetCurrentProcessId());
    // The handle stays open until the loop is done, since the pipe's name exists only as long as a
    // handle to it does.
    const HANDLE pipe = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const fs::path refused[] = {"NUL", fs::path(pipeName), dir_};
    for (const fs::path& path : refused)
        EXPECT_EQ(ErrorOf(path), "Не могу прочитать " + path.string() +
                                     ": это не обычный файл, а папка, устройство или канал");
    ::CloseHandle(pipe);
}

#else

TEST_F(FileRead, WhatIsNotARegularFileIsRefusedWithoutWaiting)
{
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir_ / "zero.txt");
    // Opening a pipe to read normally blocks until a writer comes, and /dev/zero never ends, so
    // each must be refused before any reading. The link shows that its target is judged, not the
    // link itself.
    const fs::path refused[] = {fifo, "/dev/zero", dir_ / "zero.txt", dir_};

    // Should the reader wait on the pipe after all, a writer that comes and
    // goes ends the wait, and the test fails instead of hanging.
    std::promise<void> finished;
    // The thread holds the fifo by reference, which is sound because it is joined before the test
    // returns.
    std::thread unblock([&fifo, done = finished.get_future()] {
        if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
            return;
        // Without blocking, the open fails at once when nobody is reading the pipe, so this thread
        // cannot get stuck itself.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    // EXPECT rather than ASSERT: returning early would destroy a thread not yet joined, which
    // terminates the whole program.
    for (const fs::path& path : refused)
        EXPECT_EQ(ErrorOf(path), "Не могу прочитать " + path.string() +
                                     ": это не обычный файл, а папка, устройство или канал");
    // Set before the join, which would otherwise last the full five seconds.
    finished.set_value();
    unblock.join();
}

#endif

TEST_F(FileRead, AFileBeyondTheBudgetIsRefusedUnread)
{
    // Sparse: it takes no room on the disk, and its size alone refuses it.
    const fs::path large = dir_ / "large.doc";
    std::ofstream(large, std::ios::binary).flush();
    // One byte over the limit is the smallest size that must be refused.
    fs::resize_file(large, kMaxReadBytes + 1);
    EXPECT_EQ(ErrorOf(large), "Не могу прочитать файл " + large.string() + ": он больше 1 ГБ");
}

TEST_F(FileRead, AReaderOfSmallFilesGivesItsOwnBudget)
{
    const fs::path file = dir_ / "help.hlp";
    // The message names the budget in the largest unit that fits it evenly: 4 << 20 bytes is 4 МБ,
    // 512 << 10 is 512 КБ, and 1000, no multiple of 1024, stays in bytes.
    const struct {
        std::uintmax_t budget;
        const char* named;
    } cases[] = {{std::uintmax_t{4} << 20, "4 МБ"}, {std::uintmax_t{512} << 10, "512 КБ"}, {1000, "1000 байт"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        std::ofstream(file, std::ios::binary).flush();
        fs::resize_file(file, c.budget);
        // The budget itself is still allowed; the next byte is what tips it over.
        EXPECT_EQ(ReadFileBytes(file, {}, c.budget).size(), c.budget) << "a file of the budget is read";
        fs::resize_file(file, c.budget + 1);
        try {
            ReadFileBytes(file, {}, c.budget);
            // Without this line a read that throws nothing would pass unnoticed.
            ADD_FAILURE() << "a file over the budget was read";
        } catch (const EFileError& e) {
            EXPECT_EQ(cp1251::ToUtf8(e.Message()),
                      "Не могу прочитать файл " + file.string() + ": он больше " + c.named);
        }
    }
}

TEST_F(FileRead, AMissingFileGivesTheOpenError)
{
    // The directory exists and only the file is absent, so the failure is that of opening, with a
    // message different from the refusals above.
    const fs::path missing = dir_ / "missing.txt";
    EXPECT_EQ(ErrorOf(missing), "Cannot open file " + missing.string());
}

} // namespace
