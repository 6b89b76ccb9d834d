/*
 * Checks the rules that carry a number between the expression line and the memory, and those that
 * say which memory controls are on. CopyLineToMemory takes a number out of the line and returns
 * the rewritten line with it; InsertMemoryText goes the other way and puts a memory text into the
 * line. MemoryStates works from counts alone. The rules take and return plain values, so the
 * tables need no window.
 */
#include "core/memory/MemoryRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Positions count UTF-16 units, so the end of "1\U0001F600" is 3 and not 2.
LineState Line(const char16_t* text, std::size_t selStart, std::size_t selLength = 0)
{
    LineState line;
    line.text = text;
    line.selStart = selStart;
    line.selLength = selLength;
    return line;
}

TEST(MemoryRulesTest, CopyLineToMemory)
{
    // candidate is the selected text or, without a selection, the whole line; item is the same
    // text with each "," turned into ".". In rows that are no number, item and newLine stay empty
    // and are not compared.
    struct Case {
        LineState line;
        bool isNumber;
        bool fromSelection;
        std::u16string candidate;
        std::u16string item;
        std::u16string newLine;
    } cases[] = {
        {Line(u"", 0), false, false, u"", u"", u""},
        {Line(u"3,5", 3), true, false, u"3,5", u"3.5", u"3.5"},
        {Line(u"2+3,5", 2, 3), true, true, u"3,5", u"3.5", u"2+3.5"},
        // The selection is a number, the line is not: the whole line still
        // gets its points.
        {Line(u"1,5+3,5", 4, 3), true, true, u"3,5", u"3.5", u"1.5+3.5"},
        {Line(u" 1 000", 6), true, false, u" 1 000", u" 1 000", u" 1 000"},
        {Line(u"\u00a01\u00a0000", 6), true, false, u"\u00a01\u00a0000", u"\u00a01\u00a0000", u"\u00a01\u00a0000"},
        {Line(u"$1F", 0), true, false, u"$1F", u"$1F", u"$1F"},
        {Line(u"B101", 1), true, false, u"B101", u"B101", u"B101"},
        {Line(u"o17", 1), true, false, u"o17", u"o17", u"o17"},
        {Line(u"-1,5E-3", 7), true, false, u"-1,5E-3", u"-1.5E-3", u"-1.5E-3"},
        {Line(u"2+3", 3), false, false, u"2+3", u"", u""},
        {Line(u"2+x", 2, 1), false, true, u"x", u"", u""},
        // A character outside Windows-1251 is no digit.
        {Line(u"1\u4e00", 2), false, false, u"1\u4e00", u"", u""},
        {Line(u"1\U0001F600", 3), false, false, u"1\U0001F600", u"", u""},
    };
    for (const Case& c : cases) {
        // Squeezing each unit into a char loses letters outside ASCII, so this text just labels a
        // failure and is not itself checked.
        const std::string what(c.line.text.begin(), c.line.text.end());
        const CopyToMemory copy = CopyLineToMemory(c.line);
        EXPECT_EQ(copy.isNumber, c.isNumber) << what;
        EXPECT_EQ(copy.fromSelection, c.fromSelection) << what;
        EXPECT_TRUE(copy.candidate == c.candidate) << what;
        if (!c.isNumber)
            continue;
        EXPECT_TRUE(copy.item == c.item) << what;
        EXPECT_TRUE(copy.line.text == c.newLine) << what;
        // A point takes the place of a comma one for one, so the line keeps its length and the old
        // selection still fits.
        EXPECT_EQ(copy.line.selStart, c.line.selStart) << what;
        EXPECT_EQ(copy.line.selLength, c.line.selLength) << what;
    }
}

TEST(MemoryRulesTest, InsertMemoryText)
{
    // An empty line, or one that ends in an operator, an opening bracket or a blank, takes the
    // text bare at its end, and appended is true. Otherwise the text goes in brackets to the caret
    // or over the selection: "2+3" with the 3 selected gives "2+(5)", with the caret behind the
    // bracket at 5.
    struct Case {
        LineState line;
        const char16_t* memory;
        bool inserted;
        bool appended;
        std::u16string newLine;
        std::size_t caret;
    } cases[] = {
        {Line(u"", 0), u"5", true, true, u"5", 1},
        {Line(u"2*", 2), u"5", true, true, u"2*5", 3},
        {Line(u"2 ", 0), u"5", true, true, u"2 5", 3},
        // The caret does not matter when the line takes an operand.
        {Line(u"(", 0), u"5", true, true, u"(5", 2},
        {Line(u"2", 1), u"5", true, false, u"2(5)", 4},
        {Line(u"2", 0), u"5", true, false, u"(5)2", 3},
        {Line(u"2+3", 2, 1), u"5", true, false, u"2+(5)", 5},
        {Line(u"7", 1), u"3.5", true, false, u"7(3.5)", 6},
        {Line(u"2", 1), u"", false, false, u"", 0},
        {Line(u"2", 1), u"1.", true, false, u"2(1.)", 5},
        {Line(u"2", 1), u"1E", false, false, u"", 0},
    };
    for (const Case& c : cases) {
        const std::string what(c.line.text.begin(), c.line.text.end());
        // The memory text has to be a number itself: "1." is accepted, while "1E" and an empty
        // text give no line back.
        const std::optional<InsertFromMemory> insert = InsertMemoryText(c.line, c.memory);
        ASSERT_EQ(insert.has_value(), c.inserted) << what;
        if (!insert)
            continue;
        EXPECT_EQ(insert->appended, c.appended) << what;
        EXPECT_TRUE(insert->line.text == c.newLine) << what;
        EXPECT_EQ(insert->line.selStart, c.caret) << what;
        EXPECT_EQ(insert->line.selLength, 0u) << what;
    }
}

TEST(MemoryRulesTest, MemoryStatesKeepMcWithOneItem)
{
    // mcBefore matters for remove with exactly one item, where the control keeps its earlier
    // state. With no items it is off even if it was on, and with two or more it is on even if it
    // was off. clearHistory follows the history count alone: no items but three history entries
    // still switch it on.
    struct Case {
        std::size_t items;
        bool mcBefore;
        std::size_t history;
        MemoryControlStates expected;
    } cases[] = {
        // clearText, list, insert, clearList, remove, clearHistory
        {0, true, 0, {true, false, false, false, false, false}},
        {0, false, 3, {true, false, false, false, false, true}},
        {1, false, 0, {false, true, true, true, false, false}},
        {1, true, 1, {false, true, true, true, true, true}},
        {2, false, 0, {false, true, true, true, true, false}},
        {1000000, false, 0, {false, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        // The fields are compared one by one, so a failure names the control that is wrong.
        const MemoryControlStates s = MemoryStates(c.items, c.mcBefore, c.history);
        const MemoryControlStates& e = c.expected;
        const std::string what = std::to_string(c.items) + " items, MC " + (c.mcBefore ? "on" : "off");
        EXPECT_EQ(s.clearMemoryText, e.clearMemoryText) << what;
        EXPECT_EQ(s.list, e.list) << what;
        EXPECT_EQ(s.insert, e.insert) << what;
        EXPECT_EQ(s.clearList, e.clearList) << what;
        EXPECT_EQ(s.remove, e.remove) << what;
        EXPECT_EQ(s.clearHistory, e.clearHistory) << what;
    }
}

} // namespace
