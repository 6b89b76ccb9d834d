/*
 * Checks IniFile, which holds the sections and keys of an INI file as Windows-1251 bytes. The
 * tests parse bytes, look values up, change them and compare ToBytes with the exact text expected,
 * often parsing that text once more to show that nothing shifts. Other tests cover what must not
 * get through: values that would start a new line and names that could not be read back. The tests
 * at the end use real files in a temporary folder that is made for each test and deleted after it.
 */
#include "core/settings/IniFile.h"

#include "core/text/Cp1251.h"
#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

// The literals here are UTF-8, while IniFile works on Windows-1251, so text with Cyrillic letters
// has to pass through this on the way in and when compared.
std::string W(std::string_view utf8)
{
    return cp1251::FromUtf8(utf8);
}

// CR LF, a lone LF and a lone CR all end a line. Names lose the blanks around them, in brackets as
// well as before the equals sign, but values do not. A line without an equals sign, or with no
// name before it, yields no key.
TEST(IniFile, ReadsSectionsKeysCommentsAndBlankLines)
{
    IniFile ini = IniFile::FromBytes("; comment=not a key\r\n"
                                     "[Main]\r\n"
                                     "Alpha=1\r\n"
                                     "  Beta  =  two words  \n"
                                     "\r\n"
                                     "no equals sign\r"
                                     "=no key\r\n"
                                     "[ Other ]\r\n"
                                     "Alpha=x=y\r\n"
                                     "Empty=");
    EXPECT_EQ(ini.Find("Main", "Alpha"), "1");
    EXPECT_EQ(ini.Find("Main", "Beta"), "  two words  ") << "values are kept as they stand";
    // Only the first equals sign separates the name from the value.
    EXPECT_EQ(ini.Find("Other", "Alpha"), "x=y");
    // An empty value is found as empty text, whereas an absent key gives nullopt, and callers can
    // tell the two apart.
    EXPECT_EQ(ini.Find("Other", "Empty"), "");
    EXPECT_EQ(ini.Find("Main", "Gamma"), std::nullopt);
    EXPECT_EQ(ini.Find("Missing", "Alpha"), std::nullopt);
    EXPECT_EQ(ini.Find("Main", "comment"), std::nullopt);
    EXPECT_EQ(ini.ReadString("Main", "Gamma", "default"), "default");
    EXPECT_EQ(ini.Keys("Main"), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_TRUE(ini.HasSection("other"));
}

// Beyond the main alphabet, Windows-1251 scatters its Cyrillic letters, so capitals and small ones
// are not a fixed distance apart. The second section name goes through those pairs one by one.
TEST(IniFile, NamesMatchWithoutRegardToCaseInLatinAndCyrillic)
{
    IniFile ini = IniFile::FromBytes(W("[Настройки программы Квиллар]\r\nRB1_Checked=True\r\nЁжик=1\r\n"
                                       "[Ђђ Ѓѓ Љљ Њњ Ќќ Ћћ Џџ Ўў Јј Ґґ Єє Її Іі Ѕѕ]\r\nk=v\r\n"));
    EXPECT_EQ(ini.Find(W("НАСТРОЙКИ ПРОГРАММЫ КВИЛЛАР"), "rb1_checked"), "True");
    EXPECT_EQ(ini.Find(W("настройки программы квиллар"), W("ёЖИК")), "1");
    EXPECT_EQ(ini.Find(W("ђђ ѓѓ љљ њњ ќќ ћћ џџ ўў јј ґґ єє її іі ѕѕ"), "K"), "v");
    EXPECT_EQ(ini.Find(W("ЂЂ ЃЃ ЉЉ ЊЊ ЌЌ ЋЋ ЏЏ ЎЎ ЈЈ ҐҐ ЄЄ ЇЇ ІІ ЅЅ"), "K"), "v");
    // Letters that only look alike stay different.
    EXPECT_EQ(ini.Find(W("Настройки программы Квиллар"), W("Ежик")), std::nullopt);
    EXPECT_EQ(ini.Find("Hactpoйки", "RB1_Checked"), std::nullopt);
}

// Lines read with a bare LF are written with CR LF. Everything else keeps its place, and the
// result must read back to the same bytes.
TEST(IniFile, WritingKeepsOrderCommentsAndBlankLines)
{
    IniFile ini = IniFile::FromBytes("; settings\n[A]\nx=1\ny=2\n\n[B]\nz=3\n");
    ini.WriteString("a", "Y", "20"); // replaced where it stands, its spelling kept
    ini.WriteString("A", "w", "4");  // appended after the last key, before the blank line
    ini.WriteString("C", "v", "5");  // new section at the end
    // An empty value leaves the key in place and does not remove it.
    ini.WriteString("b", "z", "");
    EXPECT_EQ(ini.ToBytes(), "; settings\r\n[A]\r\nx=1\r\ny=20\r\nw=4\r\n\r\n[B]\r\nz=\r\n[C]\r\nv=5\r\n");
    EXPECT_EQ(IniFile::FromBytes(ini.ToBytes()).ToBytes(), ini.ToBytes());
}

// Lookups and writes touch only the first section of a name and the first key in it, so Item4 in
// the second [l] is out of reach.
TEST(IniFile, FirstOfRepeatedNamesCountsAndErasingRemovesEveryCopy)
{
    IniFile ini = IniFile::FromBytes("[L]\nCount=1\nCount=9\nItem0=a\n[M]\nk=1\n[l]\nCount=5\nItem4=stale\n");
    EXPECT_EQ(ini.Find("L", "Count"), "1");
    EXPECT_EQ(ini.Find("L", "Item4"), std::nullopt);
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"L", "M"}));
    ini.WriteString("L", "count", "2");
    EXPECT_EQ(ini.Find("L", "Count"), "2");

    // Both copies have to go. If the later [l] stayed, it would become the first of its name and
    // its stale Item4 would suddenly be found.
    ini.EraseSection("l");
    EXPECT_FALSE(ini.HasSection("L"));
    EXPECT_EQ(ini.Find("L", "Item4"), std::nullopt);
    // The section is gone, so it is created anew at the end, after [M].
    ini.WriteString("L", "Count", "1");
    EXPECT_EQ(ini.ToBytes(), "[M]\r\nk=1\r\n[L]\r\nCount=1\r\n");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"M", "L"}));
    ini.EraseSection("nothing such");
    EXPECT_EQ(ini.ToBytes(), "[M]\r\nk=1\r\n[L]\r\nCount=1\r\n");
}

// Both old copies of the section are dropped and the new one goes to the end under the name as
// passed, here "l". The CR LF inside a value shrinks to one blank, so "[X]" stays part of the
// value.
TEST(IniFile, AWholeSectionIsReplacedAndReadInOnePass)
{
    IniFile ini = IniFile::FromBytes("[L]\nCount=1\nItem0=old\n[M]\nk=1\n[l]\nItem7=stale\n");
    ini.ReplaceSection("l", {{"Count", "2"}, {"Item0", "a\r\n[X]"}, {"Item1", " b "}});
    EXPECT_EQ(ini.ToBytes(), "[M]\r\nk=1\r\n[l]\r\nCount=2\r\nItem0=a [X]\r\nItem1= b \r\n");
    EXPECT_EQ(ini.Find("L", "item1"), " b ");
    // The name is refused before anything is removed, which the next line confirms.
    EXPECT_THROW(ini.ReplaceSection("l", {{"Bad=key", "v"}}), std::invalid_argument);
    EXPECT_EQ(ini.Find("L", "Count"), "2") << "a refused section changes nothing";
    // Without entries no bare header is left behind.
    ini.ReplaceSection("L", {});
    EXPECT_FALSE(ini.HasSection("L"));

    // Every key line of the first section of the name, repeats included.
    IniFile read = IniFile::FromBytes("[S]\nb=1\n;c=3\nB=2\nnot a key\n[s]\nd=4\n");
    std::vector<std::string> seen;
    read.ForEachKey("s", [&](std::string_view key, std::string_view value) {
        seen.push_back(std::string(key) + ":" + std::string(value));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"b:1", "B:2"}));
    // The callback would empty the list if it ran, so the count below proves that it is not called
    // for an unknown section.
    read.ForEachKey("none", [&](std::string_view, std::string_view) { seen.clear(); });
    EXPECT_EQ(seen.size(), 2u);
}

// Each line break in a value, with CR LF counted as one, is written as a single blank. Otherwise
// the text after it would be read as a section header or a key of its own.
TEST(IniFile, ValueCannotStartANewKeyOrSection)
{
    IniFile ini;
    ini.WriteString("S", "Key", "first\r\n[Injected]\rOther=1\nlast");
    std::string bytes = ini.ToBytes();
    EXPECT_EQ(bytes, "[S]\r\nKey=first [Injected] Other=1 last\r\n");
    IniFile read = IniFile::FromBytes(bytes);
    EXPECT_FALSE(read.HasSection("Injected"));
    EXPECT_EQ(read.Keys("S"), (std::vector<std::string>{"Key"}));
}

// Each of these names would read back as something else: an equals sign or a line break cuts the
// key short, a leading bracket makes a section, a semicolon makes a comment, and outer blanks are
// trimmed off. A section name also must not hold the bracket that closes it.
TEST(IniFile, NamesThatCannotStandInTheFileAreRefused)
{
    IniFile ini;
    for (std::string_view key : {"", "a=b", "a\rb", "a\nb", "[x", ";x", " x", "x\t"})
        EXPECT_THROW(ini.WriteString("S", key, "v"), std::invalid_argument) << key;
    for (std::string_view section : {"", "a]b", "a\nb", " a"})
        EXPECT_THROW(ini.WriteString(section, "k", "v"), std::invalid_argument) << section;
    // A refused key leaves no trace, not even the header of the section it was meant for.
    EXPECT_EQ(ini.ToBytes(), "");
}

TEST(IniFile, LongValuesComeBackWhole)
{
    std::string value(100000, 'x');
    value += W("конец");
    IniFile ini;
    ini.WriteString("S", "Long", value);
    EXPECT_EQ(IniFile::FromBytes(ini.ToBytes()).Find("S", "Long"), value);
}

// 7919 is odd, so the products modulo 256 run through all byte values before they repeat, 16 times
// in 4096 steps. The final "[" is a section header that is not closed.
TEST(IniFile, AnyBytesParse)
{
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 7919) % 256);
    bytes += "\n[";
    IniFile ini = IniFile::FromBytes(bytes);
    // Whatever it found, writing it back and reading again changes nothing.
    std::string written = ini.ToBytes();
    // The first writing may tidy the input, for instance its line ends, so the comparison is
    // between the first and the second writing and not with the original bytes.
    EXPECT_EQ(IniFile::FromBytes(written).ToBytes(), written);
}

// Gives each test an empty folder of its own. The test's name is part of the path, so the tests
// here do not meet in one folder.
class IniFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("quillar_ini_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(IniFileOnDisk, WritesAndReadsAFile)
{
    std::filesystem::path path = dir_ / "QUILLAR.INI";
    EXPECT_EQ(IniFile::ReadFromFile(path).ToBytes(), "") << "no file reads as an empty one";

    IniFile ini;
    ini.WriteString(W("Раздел"), W("Ключ"), W("значение"));
    ini.WriteToFile(path);
    // The file holds the Windows-1251 bytes as they are, with no byte order mark in front.
    EXPECT_EQ(ReadFileBytes(path), W("[Раздел]\r\nКлюч=значение\r\n"));
    EXPECT_EQ(IniFile::ReadFromFile(path).Find(W("раздел"), W("ключ")), W("значение"));
}

TEST_F(IniFileOnDisk, FailedWriteReportsTheFileAndKeepsTheOldOne)
{
    // The parent folder does not exist, and writing must report that instead of creating it.
    std::filesystem::path missing = dir_ / "no such folder" / "QUILLAR.INI";
    IniFile ini;
    ini.WriteString("S", "k", "v");
    try {
        ini.WriteToFile(missing);
        // Reached only if no exception came. It records a failure and returns, so the handler
        // below does not hide it.
        FAIL() << "no error";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file " + PathText(missing));
    }

    // A folder in the file's place: the write fails and the folder stays.
    std::filesystem::path blocked = dir_ / "blocked.ini";
    std::filesystem::create_directory(blocked);
    EXPECT_THROW(ini.WriteToFile(blocked), EFileError);
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    // Unlike an absent file, which reads as empty, a folder in its place is an error.
    EXPECT_THROW(IniFile::ReadFromFile(blocked), EFileError);
}

} // namespace
