#include "core/memory/ReferenceTables.h"

#include "core/text/Cp1251.h"
#include "core/engine/Funct.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

namespace {

std::string Cp(const std::string& utf8) { return cp1251::FromUtf8(utf8); }

// Joins the selectors in entry order, so one string comparison shows a missing, added, doubled or
// swapped entry.
std::string Selectors(const ReferenceTable& table)
{
    std::string s;
    for (const ReferenceEntry& e : table.entries)
        s += e.selector;
    return s;
}

TEST(ReferenceTables, CountsSelectorsAndMenus)
{
    struct Case {
        const ReferenceTable& table;
        const char* menu;
        int helpContext;
        const char* selectors;
    } cases[] = {
        {PhysicalConstants(), "PM5", 12, "0123456789ABCDEFGHIKLMN"},
        {UnitFactors(), "PM6", 8, "0123456789ABCDEFGHIKLM"},
        {DecimalPrefixes(), "PM7", 9, "0123456789ABCDEF"},
    };
    // Shared by the three tables, so an item name used in two of them is caught as well as a
    // repeat within one.
    std::set<std::string> items;
    for (const Case& c : cases) {
        EXPECT_EQ(c.table.menu, c.menu);
        EXPECT_EQ(c.table.helpContext, c.helpContext);
        EXPECT_EQ(Selectors(c.table), c.selectors) << c.menu;
        for (const ReferenceEntry& e : c.table.entries) {
            EXPECT_TRUE(items.insert(e.item).second) << "item name used twice: " << e.item;
            EXPECT_FALSE(e.caption.empty()) << e.item;
            // The inserted text is a number the engine reads as it stands.
            EXPECT_TRUE(IsNumber(e.text)) << e.item << " " << e.text;
            EXPECT_EQ(e.text.find(' '), std::string::npos) << e.item;
        }
    }
    EXPECT_EQ(PhysicalConstants().entries.size(), 23u);
    EXPECT_EQ(UnitFactors().entries.size(), 22u);
    EXPECT_EQ(DecimalPrefixes().entries.size(), 16u);
    EXPECT_FALSE(PhysicalConstants().separatorBefore.has_value());
    EXPECT_FALSE(DecimalPrefixes().separatorBefore.has_value());
}

TEST(ReferenceTables, SeparatorOfTheFactorsStandsBetweenTheDirections)
{
    const ReferenceTable& t = UnitFactors();
    ASSERT_TRUE(t.separatorBefore.has_value());
    EXPECT_EQ(t.separatorItem, "N61");
    // The index counts entries: the ten digits and A come first, so B is entry 11, and the
    // separator N61 falls between entry 10 (N60) and entry 11 (N62).
    EXPECT_EQ(t.entries[*t.separatorBefore - 1].item, "N60");
    EXPECT_EQ(t.entries[*t.separatorBefore].item, "N62");
    EXPECT_EQ(t.entries[*t.separatorBefore].selector, 'B');
}

// The value a constant's hint shows: the form after "=" where there are two,
// without the uncertainty digits in brackets, up to the unit.
std::string HintValue(const std::string& hint)
{
    // "6.626176E-34/2pi = 1.0545887E-34 Дж*с" is cut after "= ", and the next line stops at the
    // blank, which leaves "1.0545887E-34". A hint without "= " is read from its start.
    std::string value = hint.substr(hint.find("= ") == std::string::npos ? 0 : hint.find("= ") + 2);
    value = value.substr(0, value.find(' '));
    // In "1.6605655(86)E-27" the bracket opens at 9 and closes at 12, so four characters go and
    // "1.6605655E-27" is left. A bracket that no digit follows stays in the value.
    if (const auto open = value.find('('); open != std::string::npos && std::isdigit(value[open + 1]))
        value.erase(open, value.find(')') - open + 1);
    return value;
}

// Entries the table once had wrong, with the value and hint they have now.
struct Mended {
    char selector;
    const char* text;
    const char* hint; // UTF-8
};

void ExpectMended(const ReferenceTable& table, std::initializer_list<Mended> mended)
{
    for (const Mended& m : mended) {
        const ReferenceEntry* e = FindReferenceEntry(table, m.selector);
        ASSERT_NE(e, nullptr) << m.selector;
        EXPECT_EQ(e->text, m.text) << e->item;
        EXPECT_EQ(e->hint, Cp(m.hint)) << e->item;
    }
}

TEST(ReferenceTables, EveryConstantInsertsTheValueItsHintShows)
{
    for (const ReferenceEntry& e : PhysicalConstants().entries)
        EXPECT_EQ(e.text, HintValue(e.hint)) << e.item;

    // Two values the table once had wrong: a lost "0" in the hydrogen atom's
    // mass, and the uncertainty digits folded into the atomic mass unit.
    ExpectMended(PhysicalConstants(), {
                                          {'K', "1.00782503", "1.00782503 а.е.м."},
                                          {'9', "1.6605655E-27", "1.6605655(86)E-27 кг"},
                                      });
}

// Every factor against the definition of its units (international inch,
// foot, yard, mile, acre, avoirdupois ounce and pound, the UK gallon of the
// Weights and Measures Act 1985, the US gallon, the 15-degree calorie, the
// mechanical horsepower of 745.69987158227022 W); the second half of the
// menu holds the reciprocals. The table gives nine to fifteen digits: the
// horsepower, cut after nine, is the furthest off, at 7.8E-10.
TEST(ReferenceTables, EveryFactorIsTheDefinitionOfItsUnits)
{
    const struct {
        char selector, reverse;
        const char* definition;
    } units[] = {
        {'0', 'B', "2.54"},
        {'1', 'C', "0.3048"},
        {'2', 'D', "0.9144"},
        {'3', 'E', "1.609344"},
        {'4', 'F', "4046.8564224"},
        {'5', 'G', "28.349523125"},
        {'6', 'H', "0.45359237"},
        {'7', 'I', "4.54609"},
        {'8', 'K', "3.785411784"},
        {'9', 'L', "4.1855"},
        {'A', 'M', "0.74569987158227022"},
    };
    for (const auto& u : units) {
        const Extended definition = std::strtold(u.definition, nullptr);
        for (const auto& [selector, exact] : {std::pair{u.selector, definition}, std::pair{u.reverse, 1 / definition}}) {
            const ReferenceEntry* e = FindReferenceEntry(UnitFactors(), selector);
            ASSERT_NE(e, nullptr) << selector;
            const Extended value = std::strtold(e->text.c_str(), nullptr);
            EXPECT_LE(std::fabs(value - exact), 1E-9L * exact) << e->item << " " << e->text;
        }
    }

    // The UK gallon's pair once held 4.546099295 and 0.21996879854777,
    // 2.0E-6 off; their hints name the units only.
    ExpectMended(UnitFactors(), {
                                    {'7', "4.54609", "Перевод галлоны (европейский стандарт) в литры"},
                                    {'I', "0.219969248299088", "Перевод литры в галлоны (европейский стандарт)"},
                                });
}

TEST(ReferenceTables, TextsKeepTheirBlanksAndLetters)
{
    const ReferenceEntry* inches = FindReferenceEntry(UnitFactors(), '0');
    ASSERT_NE(inches, nullptr);
    EXPECT_EQ(inches->item, "N52");
    // The blanks are part of the caption, so their number is checked too. They are spelled as a
    // count because a run of 21 is hard to read in a literal.
    EXPECT_EQ(inches->caption, Cp("Дюймы" + std::string(21, ' ') + "-> Сантиметры"));
    EXPECT_EQ(inches->text, "2.54");

    const ReferenceEntry* horsepower = FindReferenceEntry(UnitFactors(), 'A');
    ASSERT_NE(horsepower, nullptr);
    EXPECT_EQ(horsepower->caption, Cp("Лошадиные силы   -> Киловатты"));
    EXPECT_EQ(horsepower->hint, Cp("Перевод лошадиные силы  в киловатты"));

    const ReferenceEntry* gallonsUs = FindReferenceEntry(UnitFactors(), 'K');
    ASSERT_NE(gallonsUs, nullptr);
    EXPECT_EQ(gallonsUs->item, "US2");
    EXPECT_EQ(gallonsUs->text, "0.26417205235815");

    const ReferenceEntry* light = FindReferenceEntry(PhysicalConstants(), '1');
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->hint, Cp("2.99792458E08  м/с"));
    EXPECT_EQ(light->text, "2.99792458E08");

    const ReferenceEntry* planck = FindReferenceEntry(PhysicalConstants(), '4');
    ASSERT_NE(planck, nullptr);
    EXPECT_EQ(planck->hint, Cp("6.626176E-34/2pi = 1.0545887E-34 Дж*с"));
    EXPECT_EQ(planck->text, "1.0545887E-34");

    const ReferenceEntry* bohr = FindReferenceEntry(PhysicalConstants(), 'N');
    ASSERT_NE(bohr, nullptr);
    EXPECT_EQ(bohr->item, "N50");

    // The prefix hints write the exponent with the Cyrillic letter (0xC5 in
    // Windows-1251), the inserted texts with the Latin one.
    const ReferenceEntry* exa = FindReferenceEntry(DecimalPrefixes(), '0');
    ASSERT_NE(exa, nullptr);
    EXPECT_EQ(exa->caption, Cp("Экса" + std::string(8, ' ') + "( Э )"));
    // The literal is split after \xC5 because a hex escape takes in every hex digit that follows;
    // "\xC518" would be read as one character that does not fit.
    EXPECT_EQ(exa->hint, Cp("Экса =  1") + "\xC5"
                                           "18");
    EXPECT_EQ(exa->text, "1E18");
    const ReferenceEntry* giga = FindReferenceEntry(DecimalPrefixes(), '3');
    ASSERT_NE(giga, nullptr);
    // Nine blanks here against eight for "Экса", though both names have four letters: the padding
    // cannot be worked out from the length of the name.
    EXPECT_EQ(giga->caption, Cp("Гига" + std::string(9, ' ') + "( Г )"));

    // A selector the table does not use gives a null pointer: J is skipped among the constants,
    // and the prefixes end at F.
    EXPECT_EQ(FindReferenceEntry(PhysicalConstants(), 'J'), nullptr);
    EXPECT_EQ(FindReferenceEntry(DecimalPrefixes(), 'G'), nullptr);
}

} // namespace
