// The file writer on Windows: the same rules as on Linux (the new content
// whole or not at all, nothing but the chosen file changes, a file the user
// may not change is left alone), through the Win32 calls.
#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"
#include "tests/core/text/FileWriteSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

using file_write_support::Contents;
using file_write_support::Outcome;
using file_write_support::Refusal;

void Put(const fs::path& path, const std::string& bytes)
{
    // The stream is a temporary, closed at the end of this statement, so no handle of the test's
    // own is open when a case then sets attributes or saves over the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Names stay fs::path, which is wide on Windows: turning a Cyrillic name into a narrow string
// would depend on the system's code page.
std::set<fs::path> Entries(const fs::path& folder)
{
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename());
    return names;
}

// For a path that does not exist this is INVALID_FILE_ATTRIBUTES, which has every bit set, so a
// masked test for "bit present" also succeeds on a missing file.
DWORD AttributesOf(const fs::path& path)
{
    return ::GetFileAttributesW(path.c_str());
}

class FileWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart, the test name keeps
        // the cases of one run apart.
        dir_ = fs::temp_directory_path() / ("quillar-write-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was cut short may have left a folder of this very
        // name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        // A read-only file takes no removal.
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
};

TEST_F(FileWrite, AFileWithACyrillicNameInACyrillicFolderIsWrittenAndReplaced)
{
    const fs::path folder = dir_ / fs::path(u8"Протоколы ёЁ");
    fs::create_directory(folder);
    const fs::path name = fs::path(u8"расчёт № 1.doc");
    EXPECT_EQ(Outcome(folder / name, "first"), "");
    EXPECT_EQ(Outcome(folder / name, "second, longer"), "");
    EXPECT_EQ(Contents(folder / name), "second, longer");
    EXPECT_EQ(Entries(folder), (std::set<fs::path>{name}));
    // The message names the file in Windows-1251, as every message does.
    const fs::path missing = dir_ / fs::path(u8"нет папки") / name;
    // PathText stands on both sides here, so this holds whatever encoding it uses; the next check
    // pins the bytes, one per Cyrillic letter of the folder's name.
    EXPECT_EQ(Outcome(missing, "x"), "Cannot create file " + PathText(missing));
    EXPECT_NE(PathText(missing).find("\xED\xE5\xF2 \xEF\xE0\xEF\xEA\xE8"), std::string::npos);
}

TEST_F(FileWrite, AReplacedFileKeepsItsAttributes)
{
    const DWORD kinds[] = {
        FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_HIDDEN,
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE,
        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED,
    };
    // FILE_ATTRIBUTE_ARCHIVE is left out because the system sets it by itself when a file is
    // written. Hidden with archive is 0x22, and masked with 0x2006 only the hidden bit, 0x2, is
    // compared.
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    for (const DWORD attributes : kinds) {
        SCOPED_TRACE(attributes);
        const fs::path path = dir_ / "Quillar.INI";
        Put(path, "old content, longer than the new one");
        ASSERT_TRUE(::SetFileAttributesW(path.c_str(), attributes));
        // Read back instead of taken from the table: a file system need not store every attribute
        // it is asked to set.
        const DWORD before = AttributesOf(path);
        EXPECT_EQ(Outcome(path, "new"), "");
        EXPECT_EQ(Contents(path), "new");
        EXPECT_EQ(AttributesOf(path) & kept, before & kept);
        EXPECT_EQ(Entries(dir_), (std::set<fs::path>{"Quillar.INI"}));
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove(path);
    }
}

TEST_F(FileWrite, ANewFileIsNeitherHiddenNorReadOnly)
{
    const fs::path path = dir_ / "list.txt";
    EXPECT_EQ(Outcome(path, "3.5\r\n"), "");
    EXPECT_EQ(Contents(path), "3.5\r\n");
    // A missing file fails here too, since INVALID_FILE_ATTRIBUTES contains all three bits.
    EXPECT_EQ(AttributesOf(path) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM), 0u);
    EXPECT_EQ(Entries(dir_), (std::set<fs::path>{"list.txt"}));
}

struct FailureCase {
    const char* name;
    std::function<fs::path(const fs::path&)> prepare; // the folder -> the path to save
};

TEST_F(FileWrite, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    // Held by another program that lets nobody write or delete it.
    HANDLE holder = INVALID_HANDLE_VALUE;
    const FailureCase cases[] = {
        {"a read-only file",
         [](const fs::path& dir) {
             Put(dir / "list.txt", "old");
             ::SetFileAttributesW((dir / "list.txt").c_str(), FILE_ATTRIBUTE_READONLY);
             return dir / "list.txt";
         }},
        {"a file another program holds",
         [&holder](const fs::path& dir) {
             Put(dir / "list.txt", "old");
             // Sharing only reads makes any open for writing or deleting fail while the handle
             // lives, yet Contents can still read the old bytes before the save.
             holder = ::CreateFileW((dir / "list.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
             return dir / "list.txt";
         }},
        {"a folder in the file's place",
         [](const fs::path& dir) {
             fs::create_directory(dir / "list.txt");
             return dir / "list.txt";
         }},
        {"no such folder", [](const fs::path& dir) { return dir / "missing" / "list.txt"; }},
    };
    const std::string big(1 << 16, 'x');
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / "case";
        fs::create_directory(folder);
        const fs::path path = c.prepare(folder);
        // Taken after prepare, so that the case's own file or folder counts as expected and
        // anything the save adds shows up.
        const std::set<fs::path> before = Entries(folder);
        const bool regular = fs::is_regular_file(path);
        const std::string oldContent = regular ? Contents(path) : "";
        EXPECT_EQ(Outcome(path, big), Refusal(path));
        // The handle has to outlive the save, or nothing would refuse it, and must be closed
        // before the folder can be removed. Resetting it keeps later rounds from closing it twice.
        if (holder != INVALID_HANDLE_VALUE) {
            ::CloseHandle(holder);
            holder = INVALID_HANDLE_VALUE;
        }
        EXPECT_EQ(Entries(folder), before);
        EXPECT_EQ(fs::is_regular_file(path), regular);
        if (regular) {
            // Compared inside EXPECT_TRUE so that a failure reports a size; EXPECT_EQ could print
            // all 65536 bytes.
            EXPECT_TRUE(Contents(path) == oldContent) << "the old file now holds " << Contents(path).size() << " bytes";
        }
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder);
    }
}

TEST_F(FileWrite, ADeviceIsWrittenAsItStands)
{
    // NUL discards what it is given, so there is no content to read back and the outcome has to
    // tell.
    EXPECT_EQ(Outcome("NUL", "bytes for nobody"), "");
    EXPECT_TRUE(Entries(dir_).empty());
}

TEST_F(FileWrite, ASaveThroughASymbolicLinkWritesItsTargetAndKeepsTheLink)
{
    Put(dir_ / "target.txt", "old");
    const fs::path link = dir_ / "link.txt";
    // Unprivileged creation needs the developer mode; without it, and on
    // systems without links (Wine 8 says it made one and made none), there
    // is nothing to test.
    if (!::CreateSymbolicLinkW(link.c_str(), L"target.txt", SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        AttributesOf(link) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no symbolic link could be made here (error " << ::GetLastError() << ")";
    EXPECT_EQ(Outcome(link, "new"), "");
    EXPECT_EQ(Contents(dir_ / "target.txt"), "new");
    // GetFileAttributesW describes the link itself, not its target, so a plain file put in the
    // link's place would lack this bit. A link that vanished would pass here, but the listing
    // below requires its name.
    EXPECT_NE(AttributesOf(link) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    EXPECT_EQ(Entries(dir_), (std::set<fs::path>{"link.txt", "target.txt"}));
}

} // namespace
