/*
 * Checks the line state on its own: replacing a selection, deciding whether a line can take an
 * operand at its end, and telling a full selection from a partial one.
 */
#include "core/format/LineModel.h"

#include <gtest/gtest.h>

namespace {

TEST(LineModel, ReplaceSelectionPutsTheCaretAfterTheText)
{
    // The caret lands at 3 + 1 = 4, right behind the inserted text.
    LineState line{u"12+34", 3, 2};
    line.ReplaceSelection(u"5");
    EXPECT_EQ(line.text, u"12+5");
    EXPECT_EQ(line.selStart, 4u);
    EXPECT_EQ(line.selLength, 0u);

    LineState caret{u"12", 1, 0};
    caret.ReplaceSelection(u"x");
    EXPECT_EQ(caret.text, u"1x2");
    EXPECT_EQ(caret.selStart, 2u);

    // A selection that runs past the text is cut to it.
    LineState stale{u"ab", 1, 9};
    stale.ReplaceSelection(u"");
    EXPECT_EQ(stale.text, u"a");
}

TEST(LineModel, IsInsert)
{
    for (const char16_t* yes : {u"", u"2 ", u"(", u"2*", u"2+", u"2-", u"2/", u"2^"})
        EXPECT_TRUE(IsInsert(yes));
    // U+00A0 is refused although a plain blank at the end is accepted.
    for (const char16_t* no : {u"2", u"x", u")", u"2.", u"2,", u"\u00A0", u"\u0436"})
        EXPECT_FALSE(IsInsert(no));
}

TEST(LineModel, SelectsAll)
{
    EXPECT_TRUE((LineState{u"ab", 0, 2}).SelectsAll());
    EXPECT_FALSE((LineState{u"ab", 0, 1}).SelectsAll());
    // An empty line counts as not selected, even though its zero selection length equals its text
    // length.
    EXPECT_FALSE((LineState{u"", 0, 0}).SelectsAll());
}

} // namespace
