/*
 * Checks how a list of numbers is read from and written to a text file, first on bytes in memory
 * and then on real files. SplitDataLines cuts the bytes into lines and RemoveNonNumbers drops
 * those that are not numbers; DataFileNumbers does both in one call and reports dropped lines and
 * a cancelled load. LoadDataFile and SaveDataFile add the disk and its errors. The disk tests
 * share a fixture that gives each one an empty folder named after the process and the test, so
 * parallel runs do not meet.
 */
#include "core/memory/DataFile.h"

#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

namespace {

TEST(DataFileLines, SplitsAtEveryKindOfLineEnd)
{
    // CR LF is one line end, and so is a CR or an LF alone. "a\r\r\nb" therefore holds a lone CR
    // and then a pair, with an empty line between them. An ending at the close of the file starts
    // no further line: "\r\n" is one empty line, and an empty file has none.
    struct Case {
        const char* what;
        // Rows with a zero byte need the s suffix, since a plain literal would end the string
        // there. They are also split after \0, because "\03" would read as a single octal escape.
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"CR LF", "1\r\n2,5\r\nabc\r\n\r\n$1F\r\n", {"1", "2,5", "abc", "", "$1F"}},
        {"last line without ending", "1\r\n2", {"1", "2"}},
        {"LF alone", "1\n2,5\n\n3\n", {"1", "2,5", "", "3"}},
        {"CR alone", "1\r2,5\r\r3\r", {"1", "2,5", "", "3"}},
        {"mixed", "1\r\n2\n3\r4", {"1", "2", "3", "4"}},
        {"CR then CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"LF then CR is two endings", "a\n\rb", {"a", "", "b"}},
        {"empty file", "", {}},
        {"one empty line", "\r\n", {""}},
        {"zero byte cuts the file", "1\r\n2\0"s
                                    "3\r\n4\r\n",
         {"1", "2"}},
        {"zero byte first", "\0"s
                            "1\r\n",
         {}},
        {"byte-order mark stays in line 1", "\xEF\xBB\xBF"
                                            "1\r\n2",
         {"\xEF\xBB\xBF"
          "1",
          "2"}},
        {"blanks and Windows-1251 bytes unchanged", " 1 000\r\n\xC0\xE1\xE2 ", {" 1 000", "\xC0\xE1\xE2 "}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitDataLines(c.bytes).ToStrings(), c.lines) << c.what;
}

TEST(DataFileLines, RemovesNonNumbersKeepingOrder)
{
    TextList lines = {"1", "2,5", "abc", "", "$1F"};
    EXPECT_TRUE(RemoveNonNumbers(lines));
    EXPECT_EQ(lines.ToStrings(), (Lines{"1", "2,5", "$1F"}));

    // "-E5" passes without a digit before the E, yet "e5" does not, so what counts as a number
    // cannot be guessed from its looks.
    lines = {"x", "y", "7", "z", "-E5", " 1 000", "1E", "e5", "B101", "O19", "5."};
    EXPECT_TRUE(RemoveNonNumbers(lines));
    EXPECT_EQ(lines.ToStrings(), (Lines{"7", "-E5", " 1 000", "B101", "5."}));

    lines = {"3.5", "$1F"};
    EXPECT_FALSE(RemoveNonNumbers(lines));
    EXPECT_EQ(lines.ToStrings(), (Lines{"3.5", "$1F"}));

    // An empty list has nothing to lose, so the answer is false, as for a list of numbers only.
    lines = {};
    EXPECT_FALSE(RemoveNonNumbers(lines));
}

// The lines are split and tested in place in the file's own bytes: every
// mix of kept and dropped lines and endings keeps exactly the numbers.
TEST(DataFileLines, NumbersAreKeptInPlaceWhateverDropsBeforeThem)
{
    struct Case {
        const char* what;
        std::string bytes;
        Lines numbers;
        // An empty line is no number and counts as removed. What follows a zero byte does not:
        // "5\n6\0" with more text behind it gives false.
        bool removed;
    } cases[] = {
        {"dropped lines between kept ones", "x\r\n12\r\nyy\n3,5\rzzz\r\n-7", {"12", "3,5", "-7"}, true},
        {"only numbers, no ending at the end", "1\r\n22\r\n333", {"1", "22", "333"}, false},
        {"a long line dropped first", std::string(5000, 'a') + "\n9\n", {"9"}, true},
        {"nothing kept", "a\nb\r\n\r\n", {}, true},
        {"blank lines only", "\r\n\r\n\n", {}, true},
        {"a zero byte ends the numbers", "5\n6\0"s
                                         "7\n",
         {"5", "6"},
         false},
    };
    for (const Case& c : cases) {
        const LoadedData data = DataFileNumbers(c.bytes);
        EXPECT_EQ(data.items.ToStrings(), c.numbers) << c.what;
        EXPECT_EQ(data.removedNonNumbers, c.removed) << c.what;
        EXPECT_FALSE(data.cancelled) << c.what;
    }
}

// The kept numbers live in the file's own buffer; a file of mostly other
// lines must not leave its whole size held for a few numbers.
TEST(DataFileLines, AFewNumbersKeepNoMoreThanTheirOwnRoom)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t kept;
        // Upper limit in bytes for what the list holds on to. The first row keeps a single
        // character out of 4 MB, so a list that still held the file's buffer would go far beyond
        // 64.
        std::size_t mostHeld;
    } cases[] = {
        {"one number after 4 MB of text", std::string(4 << 20, 'x') + "\n5\n", 1, 64},
        {"numbers among a million empty lines", std::string(1 << 20, '\n') + "1\n2\n3", 3, 64},
        {"only numbers keep their room", "12\r\n34\r\n56\r\n", 3, 64},
    };
    for (const Case& c : cases) {
        const LoadedData data = DataFileNumbers(c.bytes);
        EXPECT_EQ(data.items.size(), c.kept) << c.what;
        EXPECT_LE(data.items.HeldBytes(), c.mostHeld) << c.what;
    }
}

TEST(DataFileLines, ALoadReportsItsProgressAndStopsWhenCancelled)
{
    // These lines come to about 4.7 MB, long enough for a load that looks at the cancel flag just
    // now and then to meet it before the end.
    std::string bytes;
    for (int i = 0; i < 600000; ++i)
        bytes += std::to_string(i) + "\r\n";
    LoadProgress progress;
    const LoadedData whole = DataFileNumbers(bytes, &progress);
    EXPECT_EQ(progress.percent.load(), 100);
    ASSERT_EQ(whole.items.size(), 600000u);
    EXPECT_EQ(whole.items[599999], "599999");

    LoadProgress cancelled;
    // Set before the load begins, so the outcome does not hang on the timing between two threads.
    cancelled.cancel = true;
    const LoadedData part = DataFileNumbers(bytes, &cancelled);
    EXPECT_TRUE(part.cancelled);
    EXPECT_LT(cancelled.percent.load(), 100);
}

TEST(DataFileLines, WritesEveryItemWithCrLf)
{
    // The last item gets its CR LF too, and an empty list makes an empty file, which splits back
    // into no lines.
    EXPECT_EQ(DataFileBytes({"3.5", "$1F"}), "3.5\r\n$1F\r\n");
    EXPECT_EQ(DataFileBytes({" 1 000", "2,5", "\xE1"}), " 1 000\r\n2,5\r\n\xE1\r\n");
    EXPECT_EQ(DataFileBytes({}), "");
}

class DataFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("quillar-datafile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off before TearDown leaves its folder behind, and process ids come
        // round again, so old contents are cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& bytes)
    {
        fs::path path = dir_ / name;
        // Binary mode keeps the line ends as given. The stream is a temporary that closes at the
        // end of this statement, so the file is complete before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::vector<std::string> DirEntries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // A directory iterator promises no order, so the names are sorted to make them comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(DataFileOnDisk, LoadKeepsTheNumbersAndTellsWhetherLinesWereDropped)
{
    LoadedData data = LoadDataFile(Write("mixed.txt", "1\r\n2,5\r\nabc\r\n\r\n$1F\r\n"));
    EXPECT_EQ(data.items.ToStrings(), (Lines{"1", "2,5", "$1F"}));
    EXPECT_TRUE(data.removedNonNumbers);

    data = LoadDataFile(Write("clean.txt", "1\n2\r3"));
    EXPECT_EQ(data.items.ToStrings(), (Lines{"1", "2", "3"}));
    EXPECT_FALSE(data.removedNonNumbers);

    data = LoadDataFile(Write("empty.txt", ""));
    EXPECT_TRUE(data.items.empty());
    EXPECT_FALSE(data.removedNonNumbers);

    // The mark stays joined to the first line, so the "1" behind it no longer reads as a number
    // and is dropped with it.
    data = LoadDataFile(Write("bom.txt", "\xEF\xBB\xBF"
                                         "1\r\n2\r\n"));
    EXPECT_EQ(data.items.ToStrings(), (Lines{"2"}));
    EXPECT_TRUE(data.removedNonNumbers);
    EXPECT_FALSE(data.cutAtZeroByte);

    // An explicit length is needed because the constructor that takes just a literal stops at its
    // zero byte.
    data = LoadDataFile(Write("zero.txt", std::string("1\r\n2\0"
                                                      "3\r\n",
                                                      7)));
    EXPECT_EQ(data.items.ToStrings(), (Lines{"1", "2"}));
    EXPECT_TRUE(data.cutAtZeroByte) << "the note says the rest was not read";
}

TEST_F(DataFileOnDisk, LoadOfAMissingFileThrowsTheOpenError)
{
    const fs::path missing = dir_ / "missing.txt";
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand; FAIL ends the
    // test if none comes.
    try {
        LoadDataFile(missing);
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), "Cannot open file " + PathText(missing));
    }
    EXPECT_THROW(LoadDataFile(dir_), EFileError) << "a folder is no data file";
}

TEST_F(DataFileOnDisk, SaveWritesExactBytesAndReplacesAnOldFile)
{
    // The old file is the longer one, so writing over it without cutting it would leave a tail
    // that the byte check finds.
    const fs::path path = Write("list.txt", "old contents that are longer than the new ones\r\n");
    SaveDataFile(path, {"3.5", "$1F"});
    EXPECT_EQ(ReadFileBytes(path), "3.5\r\n$1F\r\n");
    EXPECT_EQ(DirEntries(), (Lines{"list.txt"})) << "no temporary file is left beside it";

    // The list comes back unchanged because each item passes the number test and none holds a line
    // end.
    const Lines items = {" 1 000", "2,5", "-E5", "B101"};
    SaveDataFile(path, TextList(items));
    LoadedData back = LoadDataFile(path);
    EXPECT_EQ(back.items.ToStrings(), items);
    EXPECT_FALSE(back.removedNonNumbers);
}

TEST_F(DataFileOnDisk, SaveFailureThrowsTheCreateErrorAndLeavesNothing)
{
    // The parent folder is missing, and the save must not create it: the test folder is still
    // empty afterwards.
    const fs::path target = dir_ / "no-such-folder" / "list.txt";
    try {
        SaveDataFile(target, {"1"});
        FAIL() << "no error";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.Message(), "Cannot create file " + PathText(target));
    }
    EXPECT_TRUE(DirEntries().empty());

    // A folder in the target's place must make the save fail, stay where it is and have no
    // leftover file beside it.
    fs::create_directory(dir_ / "folder.txt");
    EXPECT_THROW(SaveDataFile(dir_ / "folder.txt", {"1"}), EFileError);
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.txt"));
    EXPECT_EQ(DirEntries(), (Lines{"folder.txt"}));
}

TEST_F(DataFileOnDisk, ALoadFromDiskReportsTheReadingAndStopsWhenCancelled)
{
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += std::to_string(i) + "\r\n";
    const fs::path path = Write("numbers.txt", bytes);

    LoadProgress progress;
    const LoadedData whole = LoadDataFile(path, &progress);
    EXPECT_EQ(progress.percent.load(), 100);
    EXPECT_EQ(whole.items.size(), 300000u);

    LoadProgress cancelled;
    cancelled.cancel = true;
    const LoadedData part = LoadDataFile(path, &cancelled);
    EXPECT_TRUE(part.cancelled);
    EXPECT_TRUE(part.items.empty());
    // The first ten percent stand for reading the bytes, so a stop within them leaves no items at
    // all.
    EXPECT_LE(cancelled.percent.load(), 10) << "it stopped while reading";
}

} // namespace
