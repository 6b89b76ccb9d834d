/*
 * Checks how settings are laid over an IniFile. PropertyStore writes a component's property under
 * the key Component_Property in the main section and gives each list a section of its own, while
 * WritePlacement and ReadPlacement handle the window's position. Most tests write into an IniFile,
 * pass its bytes through FromBytes as a restart would, and read them back; others read
 * hand-written bytes to fix what damaged input yields. Single properties answer with nullopt when
 * a key is absent or its word unknown, whereas placement fields fall back to zero or to the given
 * rectangle.
 */
#include "core/settings/SettingsCodec.h"

#include "core/text/Cp1251.h"

#include <gtest/gtest.h>

namespace settings {
namespace {

// Settings text is held as Windows-1251, so UTF-8 literals with Cyrillic letters are converted
// first.
std::string W(std::string_view utf8)
{
    return cp1251::FromUtf8(utf8);
}

// The main section's header line, which hand-written inputs and expected bytes begin with.
std::string Main()
{
    return "[" + MainSection() + "]\r\n";
}

// Pins the stored format byte for byte: names, words and order. A change that breaks this test
// also changes how files already on users' disks are read.
TEST(SettingsFile, WritesTheExactBytesOfASmallSettingsSet)
{
    IniFile ini;
    Placement placement;
    placement.pixelsPerInch = 96;
    placement.minPosition = Point{-1, -1};
    placement.maxPosition = Point{-1, -1};
    placement.normalPosition = Rect{100, 120, 717, 580};
    // The last argument is the window's visibility and ends up as Visible=0. MinMaxPos holds the
    // minimised position first and then the maximised one.
    WritePlacement(ini, placement, false);
    PropertyStore store(ini);
    store.WriteBoolean("RB1", "Checked", true);
    store.WriteBoolean("RB2", "Checked", false);
    store.WriteCheckBoxState("ChB4", "State", CheckBoxState::Checked);
    store.WriteCheckBoxState("ChB5", "State", CheckBoxState::Unchecked);
    store.WriteText("RL2", "Caption", "6");
    store.WriteList("CB1", "Items", {"2+2", "sin(30)"});
    store.WriteText("CB1", "Text", " 4");
    // An empty list writes nothing, so neither a key nor a section for CB2 appears below.
    store.WriteList("CB2", "Items", {});
    // Written after the list, yet it lands in the main section, ahead of the list's section,
    // because keys join the section they belong to.
    store.WriteText("RL1", "Caption", W("П Р О Т О К О Л"));

    EXPECT_EQ(ini.ToBytes(), Main() +
                                 "FormVersion=0\r\n"
                                 "Flags=0\r\n"
                                 "ShowCmd=1\r\n"
                                 "PixelsPerInch=96\r\n"
                                 "MinMaxPos=-1,-1,-1,-1\r\n"
                                 "NormPos=100,120,717,580\r\n"
                                 "Visible=0\r\n"
                                 "RB1_Checked=True\r\n"
                                 "RB2_Checked=False\r\n"
                                 "ChB4_State=cbChecked\r\n"
                                 "ChB5_State=cbUnchecked\r\n"
                                 "RL2_Caption=6\r\n"
                                 "CB1_Text= 4\r\n" +
                                 W("RL1_Caption=П Р О Т О К О Л\r\n"
                                   "[Настройки программы Квиллар.CB1_Items]\r\n") +
                                 "Count=2\r\n"
                                 "Item0=2+2\r\n"
                                 "Item1=sin(30)\r\n");
}

// An unknown word gives nullopt, not False or Unchecked, so that a caller can leave the control as
// it is. For check boxes the "cb" prefix is part of the word, hence "checked" alone is refused.
TEST(SettingsFile, WordsAreReadWithoutRegardToCaseAndUnknownOnesChangeNothing)
{
    IniFile ini = IniFile::FromBytes(Main() +
                                     "RB1_Checked=true\r\n"
                                     "RB2_Checked= FALSE \r\n"
                                     "RB3_Checked=yes\r\n"
                                     "RB4_Checked=1\r\n"
                                     "ChB1_State=CBGRAYED\r\n"
                                     "ChB2_State=checked\r\n"
                                     "ChB3_State=\r\n");
    PropertyStore store(ini);
    EXPECT_EQ(store.ReadBoolean("RB1", "Checked"), true);
    EXPECT_EQ(store.ReadBoolean("rb2", "checked"), false);
    EXPECT_EQ(store.ReadBoolean("RB3", "Checked"), std::nullopt);
    EXPECT_EQ(store.ReadBoolean("RB4", "Checked"), std::nullopt);
    EXPECT_EQ(store.ReadBoolean("RB5", "Checked"), std::nullopt) << "missing key";
    EXPECT_EQ(store.ReadCheckBoxState("ChB1", "State"), CheckBoxState::Grayed);
    EXPECT_EQ(store.ReadCheckBoxState("ChB2", "State"), std::nullopt);
    EXPECT_EQ(store.ReadCheckBoxState("ChB3", "State"), std::nullopt);
}

TEST(SettingsFile, TextsAreReadTrimmedOfBlanksAndControlCharacters)
{
    IniFile ini;
    PropertyStore store(ini);
    // The length of 13 takes in the literal's closing zero byte, so the stored text ends with a
    // blank and a zero.
    store.WriteText("CB1", "Text", std::string("  \t\x01 2+2 \x1f\x7f ", 13));
    store.WriteText("CB2", "Text", "   ");
    // Writing keeps the text as it is; trimming happens only on reading.
    EXPECT_EQ(IniFile::FromBytes(ini.ToBytes()).Find(MainSection(), "CB1_Text"), std::string("  \t\x01 2+2 \x1f\x7f ", 13));
    // Trimming from the end removes the zero and the blank and stops at code 127. Code 1F stands
    // before that, inside the text, and therefore survives.
    EXPECT_EQ(store.ReadText("CB1", "Text"), "2+2 \x1f\x7f") << "code 127 is not a control character here";
    // Text made of blanks reads as empty text, which is not the same as an absent key.
    EXPECT_EQ(store.ReadText("CB2", "Text"), "");
    EXPECT_EQ(store.ReadText("RL2", "Caption"), std::nullopt);
}

// Unlike single texts, list items are not trimmed: the leading blank, the empty item, the quotes
// and the equals sign all come back.
TEST(SettingsFile, ListsLiveInTheirOwnSection)
{
    IniFile ini;
    PropertyStore store(ini);
    std::vector<std::string> history = {" 2+2", "", W("Привет \"мир\""), "x=y;z"};
    store.WriteList("CB1", "Items", history);
    IniFile read = IniFile::FromBytes(ini.ToBytes());
    EXPECT_EQ(read.Find(W("НАСТРОЙКИ ПРОГРАММЫ КВИЛЛАР.cb1_items"), "COUNT"), "4");
    EXPECT_EQ(PropertyStore(read).ReadList("CB1", "Items"), history) << "items come back exactly";

    // An empty list leaves no section, and erases the one written before.
    store.WriteList("CB1", "Items", {});
    EXPECT_FALSE(ini.HasSection(ListSection("CB1", "Items")));
    EXPECT_EQ(ini.ToBytes(), "");
    // Since an empty list leaves no section, reading cannot tell it from a list that was not
    // stored, and both give nullopt.
    EXPECT_EQ(store.ReadList("CB1", "Items"), std::nullopt);
}

// A count that is absent, not a number, too large for an int, zero or negative means there is no
// list. With a valid count the items are found by number, in whatever order they stand.
TEST(SettingsFile, ListIsReadOnlyWithACountAboveZero)
{
    struct Case {
        const char* section;
        std::optional<std::vector<std::string>> list;
    };
    // With Item0 and Item3 two items are present and two absent, so the gap is filled with empty
    // texts. With Item0 and Item1999999999 the gap would far outnumber the items, so the list
    // stops after "a". Names such as Item00 or Item+1 are not item names, which leaves a list that
    // exists but is empty. Of repeated names the first counts, for items and for the count alike.
    const Case cases[] = {
        {"Count=0\r\nItem0=a\r\n", std::nullopt},
        {"Count=-3\r\nItem0=a\r\n", std::nullopt},
        {"Count=two\r\nItem0=a\r\n", std::nullopt},
        {"Item0=a\r\n", std::nullopt},
        {"Count= 2 \r\nItem0=a\r\nItem1=b\r\nItem2=beyond the count\r\n", std::vector<std::string>{"a", "b"}},
        {"Count=3\r\nItem0=a\r\nItem2=c\r\n", std::vector<std::string>{"a", "", "c"}},
        {"Count=3\r\nItem2=c\r\nITEM0=a\r\nItem1=b\r\n", std::vector<std::string>{"a", "b", "c"}},
        // The list ends with the last item present: a damaged count makes no
        // endless list of empty texts.
        {"Count=2000000000\r\nItem0=a\r\nItem1=b\r\n", std::vector<std::string>{"a", "b"}},
        // Never more missing items than present ones.
        {"Count=2000000000\r\nItem0=a\r\nItem1999999999=z\r\n", std::vector<std::string>{"a"}},
        {"Count=4\r\nItem0=a\r\nItem3=d\r\n", std::vector<std::string>{"a", "", "", "d"}},
        {"Count=2\r\nItem1=b\r\nItem0=a\r\nitem1=second\r\nCOUNT=9\r\n", std::vector<std::string>{"a", "b"}},
        {"Count=99999999999999\r\nItem0=a\r\n", std::nullopt},
        {"Count=5\r\nItem00=x\r\nItem+1=y\r\nItem=z\r\n", std::vector<std::string>{}},
    };
    for (const Case& c : cases) {
        IniFile ini = IniFile::FromBytes("[" + ListSection("CB2", "Items") + "]\r\n" + c.section);
        EXPECT_EQ(PropertyStore(ini).ReadList("CB2", "Items"), c.list) << c.section;
    }
}

// A line break inside a list item starts a new item, whereas in a single value it becomes a blank.
// That way the text keeps its lines and "[Injected]" is stored behind an ItemN= and not as a
// section.
TEST(SettingsFile, ProtocolLineWithACarriageReturnKeepsItsTextAndInjectsNothing)
{
    const std::string note =
        W("(Нет разброса величин в Списке памяти, поэтому этот параметр не вычисляется и равен нулю)\r");
    std::vector<std::string> lines = {W("2+2 = 4"), note + "E = 0", "a\r\n[Injected]\nCount=7\r\rb"};
    IniFile ini;
    PropertyStore(ini).WriteList("M1", "Lines", lines);
    IniFile read = IniFile::FromBytes(ini.ToBytes());

    EXPECT_FALSE(read.HasSection("Injected"));
    // One item from the first line, two from the note and five from the last, where the double CR
    // gives an empty one.
    EXPECT_EQ(read.Find(ListSection("M1", "Lines"), "Count"), "8");
    std::optional<std::vector<std::string>> restored = PropertyStore(read).ReadList("M1", "Lines");
    // The note's closing CR became the break between two items, so it is cut from the expected
    // text.
    EXPECT_EQ(restored, (std::vector<std::string>{W("2+2 = 4"), note.substr(0, note.size() - 1), "E = 0", "a",
                                                  "[Injected]", "Count=7", "", "b"}));
}

// Takes each entry of kStoredProperties through Write and Read with a value of its kind.
TEST(SettingsFile, EveryStoredPropertyRoundTrips)
{
    ASSERT_EQ(kStoredProperties.size(), 27u);
    std::vector<PropertyValue> values;
    for (std::size_t i = 0; i < kStoredProperties.size(); ++i) {
        // Each kind has to add exactly one value, because values[i] is paired with
        // kStoredProperties[i] below. A kind without a case here would shift all values after it.
        switch (kStoredProperties[i].kind) {
        case PropertyKind::Boolean:
            values.emplace_back(i % 2 == 0);
            break;
        case PropertyKind::CheckBox:
            // Cycles through the three states by position in the table.
            values.emplace_back(static_cast<CheckBoxState>(i % 3));
            break;
        case PropertyKind::Text:
            values.emplace_back(W("текст ") + std::to_string(i));
            break;
        case PropertyKind::List:
            values.emplace_back(std::vector<std::string>{std::to_string(i), W("строка")});
            break;
        }
    }
    IniFile ini;
    PropertyStore writer(ini);
    for (std::size_t i = 0; i < kStoredProperties.size(); ++i)
        writer.Write(kStoredProperties[i], values[i]);

    IniFile read = IniFile::FromBytes(ini.ToBytes());
    PropertyStore reader(read);
    for (std::size_t i = 0; i < kStoredProperties.size(); ++i)
        EXPECT_EQ(reader.Read(kStoredProperties[i]), values[i]) << kStoredProperties[i].component;
    // The 27 properties are 24 single ones and three lists, and only the single ones are keys of
    // the main section.
    EXPECT_EQ(read.Keys(MainSection()).size(), 24u) << "three lists have sections of their own";
    // The word expected here and the one below follow from the entries' positions in the table,
    // through i % 3 and i % 2. Adding or moving entries ahead of them can change both.
    EXPECT_EQ(read.Find(MainSection(), "ChB5_State"), "cbGrayed");
    EXPECT_EQ(read.Find(MainSection(), "RSB20_Down"), "False");
}

// All 100000 items must come back, so the rules that cut a damaged list short must not touch a
// sound long one.
TEST(SettingsFile, LargeListRoundTrips)
{
    std::vector<std::string> memory;
    for (int i = 0; i < 100000; ++i)
        memory.push_back(std::to_string(i) + ".5");
    IniFile ini;
    PropertyStore(ini).WriteList("CB2", "Items", memory);
    IniFile read = IniFile::FromBytes(ini.ToBytes());
    EXPECT_EQ(PropertyStore(read).ReadList("CB2", "Items"), memory);
}

// A line of exactly the budget stays whole. One character more, and the text is cut back to the
// budget with the marker added after it, so the result is longer than the budget by the marker's
// length.
TEST(SettingsFile, AProtocolLineBeyondTheBudgetIsCutWithAMarker)
{
    const std::string marker = W(" … [строка сокращена]");
    const std::string atBudget(kRestoredLineBudget, 'x');
    const struct {
        const char* name;
        std::string stored;
        std::string restored;
    } cases[] = {
        {"empty", "", ""},
        {"short", W("2+2 = 4"), W("2+2 = 4")},
        {"at the budget", atBudget, atBudget},
        {"one over", atBudget + "y", atBudget + marker},
        {"three megabytes", std::string(3 * kRestoredLineBudget, '1'), std::string(kRestoredLineBudget, '1') + marker},
    };
    // Compared inside EXPECT_TRUE, so a failure prints the case's name and not the very long
    // strings.
    for (const auto& c : cases)
        EXPECT_TRUE(RestoredProtocolLine(c.stored) == c.restored) << c.name;
    EXPECT_EQ(CutLineMarker(), marker);
}

// Negative coordinates are ordinary values here and must survive, including -1 and -32000.
TEST(SettingsFile, PlacementRoundTripsAndBadNumbersReadAsDefaults)
{
    Placement placement{0, 2, 120, Point{-32000, -32000}, Point{-1, -1}, Rect{10, 20, 339, 471}};
    IniFile ini;
    WritePlacement(ini, placement, true);
    EXPECT_EQ(ini.Find(MainSection(), "Visible"), "1");
    // The rectangle passed in must not show through when NormPos is stored in full.
    StoredPlacement stored = ReadPlacement(IniFile::FromBytes(ini.ToBytes()), Rect{1, 2, 3, 4});
    EXPECT_TRUE(stored.hasMinMaxPos);
    EXPECT_TRUE(stored.hasNormPos);
    EXPECT_EQ(stored.placement, placement);

    IniFile damaged = IniFile::FromBytes(Main() +
                                         "FormVersion=x\r\n"
                                         "Flags=1.5\r\n"
                                         "PixelsPerInch= 96 \r\n"
                                         "MinMaxPos=5,,seven\r\n"
                                         "NormPos=10, 20 ,abc\r\n");
    // Each number falls back on its own. In MinMaxPos "5,,seven" only the 5 is good and the rest
    // become 0. In NormPos "10, 20 ,abc" the first two are taken, and the right and bottom edges
    // come from the rectangle passed in, 3 and 4. ShowCmd has no key at all and reads as 0.
    stored = ReadPlacement(damaged, Rect{1, 2, 3, 4});
    EXPECT_EQ(stored.formVersion, 0);
    EXPECT_EQ(stored.placement.flags, 0);
    EXPECT_EQ(stored.placement.showCmd, 0);
    EXPECT_EQ(stored.placement.pixelsPerInch, 96);
    EXPECT_EQ(stored.placement.minPosition, (Point{5, 0}));
    EXPECT_EQ(stored.placement.maxPosition, (Point{0, 0}));
    EXPECT_EQ(stored.placement.normalPosition, (Rect{10, 20, 3, 4}));

    // With nothing stored, the two flags tell the caller that the positions are not from the file,
    // since the values alone would not show it.
    stored = ReadPlacement(IniFile(), Rect{1, 2, 3, 4});
    EXPECT_FALSE(stored.hasMinMaxPos);
    EXPECT_FALSE(stored.hasNormPos);
    EXPECT_EQ(stored.placement.pixelsPerInch, 0);
    EXPECT_EQ(stored.placement.normalPosition, (Rect{1, 2, 3, 4}));
}

// Blanks are allowed around the number but not inside it, and a number out of range gives nullopt
// instead of being wrapped or clamped.
TEST(SettingsFile, IntegersParseOnlyWhenWholeAndInRange)
{
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an
    // int.
    const Case cases[] = {
        {"0", 0},
        {" 42 ", 42},
        {"+7", 7},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;
}

} // namespace
} // namespace settings
