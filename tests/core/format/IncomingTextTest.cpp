#include "core/format/IncomingText.h"

#include "core/engine/Funct.h"
#include "core/format/LineRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Readable names for the characters in the failure output.
std::string Codes(std::u16string_view text)
{
    std::string codes;
    for (char16_t c : text) {
        char code[8];
        std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(c));
        codes += code;
    }
    return codes;
}

struct Case {
    std::u16string_view from;
    std::u16string_view to;
};

TEST(IncomingText, EachForeignOperatorAndSpaceBecomesTheEnginesForm)
{
    const Case cases[] = {
        {u"\u2212", u"-"}, // minus sign
        {u"\u2012", u"-"}, // figure dash
        {u"\u2013", u"-"}, // en dash
        {u"\u2014", u"-"}, // em dash
        {u"\u2015", u"-"}, // horizontal bar
        {u"\u00D7", u"*"}, // multiplication sign
        {u"\u22C5", u"*"}, // dot operator
        {u"\u00F7", u"/"}, // division sign
        {u"\u2215", u"/"}, // division slash
        {u"\u1680", u" "}, // ogham space mark
        {u"\u2000", u" "}, // en quad
        {u"\u2001", u" "}, // em quad
        {u"\u2002", u" "}, // en space
        {u"\u2003", u" "}, // em space
        {u"\u2004", u" "}, // three-per-em space
        {u"\u2005", u" "}, // four-per-em space
        {u"\u2006", u" "}, // six-per-em space
        {u"\u2007", u" "}, // figure space
        {u"\u2008", u" "}, // punctuation space
        {u"\u2009", u" "}, // thin space
        {u"\u200A", u" "}, // hair space
        {u"\u202F", u" "}, // narrow no-break space
        {u"\u205F", u" "}, // medium mathematical space
        {u"\u3000", u" "}, // ideographic space
        // Line breaks and tabs: one blank each, CR LF one blank.
        {u"1+\n2", u"1+ 2"},
        {u"1+\r\n2", u"1+ 2"},
        {u"1+\r2", u"1+ 2"},
        {u"1+\r\r\n2", u"1+  2"},
        {u"\t1\v+\f2\u0085\u2028\u2029", u" 1 + 2   "},
        // What has no other meaning stays: the engine reports it.
        {u"\u00A0", u"\u00A0"}, // no-break space, removed by evaluation itself
        {u"\u2010", u"\u2010"}, // hyphen
        {u"\u200B", u"\u200B"}, // zero width space
        {u"\u00B7", u"\u00B7"}, // middle dot
        {u"\u2216", u"\u2216"}, // set minus
        {u"2\u0436\u4e2d", u"2\u0436\u4e2d"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IncomingText(c.from), c.to) << Codes(c.from);
}

TEST(IncomingText, OneLineTextChangesOnlyBreaksAndTabs)
{
    const Case cases[] = {
        {u"1+\r\n2\t*3\n", u"1+ 2 *3 "},
        {u"\u2212"
         u"4\u00D7"
         u"2\u2009",
         u"\u2212"
         u"4\u00D7"
         u"2\u2009"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OneLineText(c.from), c.to) << Codes(c.from);
}

// Texts as other calculators put them on the clipboard evaluate once they
// have reached the line.
TEST(IncomingText, ExpressionsFromOtherProgramsEvaluate)
{
    struct Evaluation {
        std::u16string_view pasted;
        Extended value;
    };
    const Evaluation cases[] = {
        {u"\u2212"
         u"4*2",
         -8},
        {u"\u2212"
         u"765\u202F"
         u"432,109",
         -765432.109L},
        {u"6\u00D7"
         u"7",
         42},
        {u"6\u22C5"
         u"7",
         42},
        {u"84\u00F7"
         u"2",
         42},
        {u"84\u2215"
         u"2",
         42},
        {u"1\u2009"
         u"000\u2007"
         u"000",
         1000000},
        {u"50\u2013"
         u"8",
         42},
        {u"(40\r\n+2)", 42},
    };
    EvalContext context;
    context.decimalSeparator = ',';
    for (const Evaluation& c : cases)
        EXPECT_EQ(Evaluate(LineToCp1251(IncomingText(c.pasted)), context), c.value) << Codes(c.pasted);
}

} // namespace
