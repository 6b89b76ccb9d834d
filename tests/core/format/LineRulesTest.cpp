/*
 * Runs the editing rules on lines written in marked text and compares the results in the same
 * notation, so one string checks text, caret and selection together. L turns the notation into a
 * state, the rule under test returns a new one, and Show turns that back. Flags that a rule
 * returns beside the line are checked apart, since the notation cannot carry them.
 */
#include "core/format/LineRules.h"

#include "core/text/Cp1251.h"
#include "tests/core/format/FunctionInsertionCases.h"
#include "tests/core/format/MarkedLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LineState L(std::string_view marked)
{
    return MarkedLine(marked);
}

// An expected text needs a caret or brackets even where the input left them out, because Marked
// writes one or the other.
std::string Show(const LineState& line)
{
    return Marked(line);
}

struct Case {
    const char* before;
    const char* after;
};

TEST(LineRules, KeypadKeepsTheSelectionAndPutsTheKeyAfterIt)
{
    const Case cases[] = {
        {"12+[34]", "12+345|"},
        {"[12]+34", "125|+34"},
        {"1|2", "15|2"},
        {"", "5|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(TypeKey(L(c.before), u'5')), c.after) << c.before;
}

TEST(LineRules, ClearRemovesTheSelectionOrTheWholeLine)
{
    // With a selection just that part goes and the focus is left alone; without one the line is
    // emptied and asks for the focus.
    ClearResult part = ClearLine(L("2+[3]*4"));
    EXPECT_EQ(Show(part.line), "2+|*4");
    EXPECT_FALSE(part.focusLine);

    ClearResult all = ClearLine(L("2+3"));
    EXPECT_EQ(Show(all.line), "|");
    EXPECT_TRUE(all.focusLine);
}

TEST(LineRules, DeleteLeft)
{
    struct DeleteCase {
        const char* before;
        const char* after;
        bool snapshot;
        bool refocus;
    };
    // With the caret at the start there is nothing to delete, yet a snapshot is still asked for.
    const DeleteCase cases[] = {
        {"", "|", false, true},
        {"12|3", "1|3", true, false},
        {"123", "12|", true, false},
        {"|123", "|123", true, false},
        // A deleted selection takes no snapshot: undo then goes back further.
        {"1[23]", "1|", false, false},
    };
    for (const DeleteCase& c : cases) {
        const DeleteLeftResult result = DeleteLeft(L(c.before));
        EXPECT_EQ(Show(result.line), c.after) << c.before;
        EXPECT_EQ(result.snapshot, c.snapshot) << c.before;
        EXPECT_EQ(result.refocus, c.refocus) << c.before;
    }
}

TEST(LineRules, WrapInBrackets)
{
    const Case cases[] = {
        {"2+3", "(2+3)|"},
        {"2+", "2+(|)"},
        {"", "(|)"},
        {"2 ", "2 (|)"},
        {"2+[3*4]", "2+(3*4)|"},
        {"[2+3]", "(2+3)|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(WrapInBrackets(L(c.before))), c.after) << c.before;
}

TEST(LineRules, OnlyAPartialSelectionIsEvaluatedOnItsOwn)
{
    // A selection of the whole line counts the same as none.
    EXPECT_TRUE(EvaluatesSelection(L("[2+3]*4")));
    EXPECT_FALSE(EvaluatesSelection(L("[2+3*4]")));
    EXPECT_FALSE(EvaluatesSelection(L("2+3|*4")));
}

TEST(LineRules, InsertFactor)
{
    struct FactorCase {
        const char* before;
        const char* after;
        bool btnClick;
    };
    // btnClick is false in the two rows with a selection. There the product gets brackets of its
    // own, so that it stays one operand: "[3]+4" becomes "((3)*6.6720E-11)|+4". Without a
    // selection the whole line becomes the first factor, unless it can take an operand at its end.
    const FactorCase cases[] = {
        {"", "6.6720E-11|", true},
        {"5", "(5)*6.6720E-11|", true},
        {"2*", "2*6.6720E-11|", true},
        {"2+", "2+6.6720E-11|", true},
        {"(1+2)", "((1+2))*6.6720E-11|", true},
        {"3+[4]", "3+((4)*6.6720E-11)|", false},
        {"[3]+4", "((3)*6.6720E-11)|+4", false},
        {"2 ", "2 6.6720E-11|", true},
    };
    for (const FactorCase& c : cases) {
        const FactorResult result = InsertFactor(L(c.before), u"6.6720E-11");
        EXPECT_EQ(Show(result.line), c.after) << c.before;
        EXPECT_EQ(result.btnClick, c.btnClick) << c.before;
    }
}

TEST(LineRules, DropsAppendReplaceOrAskForTheFunctionCommand)
{
    EXPECT_EQ(Show(DropNumber(L("2*"), u"3.5")), "2*3.5|");
    EXPECT_EQ(Show(DropNumber(L("7"), u"3.5")), "3.5|");
    EXPECT_EQ(Show(DropNumber(L(""), u"3.5")), "3.5|");
    // The mouse position does not matter, nor does a selection.
    EXPECT_EQ(Show(DropNumber(L("[1]+"), u"3.5")), "1+3.5|");

    // An empty optional means that the line cannot take an operand at its end, so the caller has
    // to turn to the function command.
    const std::optional<LineState> call = DropFunction(L("2+"), u"Cos");
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(Show(*call), "2+Cos(|)");
    EXPECT_FALSE(DropFunction(L("7"), u"Cos").has_value());
}

TEST(LineRules, FunctionInsertion)
{
    for (const FunctionCase& c : kFunctionInsertionCases) {
        EXPECT_EQ(Show(InsertFunction(L(c.before), u"Sin")), c.insert) << c.before;
        EXPECT_EQ(Show(InsertFunctionFromList(L(c.before), u"Sin")), c.fromList) << c.before;
    }
}

TEST(LineRules, TheLineReachesTheEngineInWindows1251)
{
    EXPECT_EQ(LineToCp1251(u"2+\u0436"), "2+" + cp1251::FromUtf8("ж"));
    // No code in the page, and a lone surrogate half: the engine's stray byte.
    EXPECT_EQ(LineToCp1251(u"\u4e2d"), std::string(1, cp1251::kUnmappable));
    // The half is built from a number because a string literal may not name a surrogate code
    // point.
    EXPECT_EQ(LineToCp1251(std::u16string(1, char16_t(0xD800))), std::string(1, cp1251::kUnmappable));
}

} // namespace
