/*
 * Checks the expression parser by giving it texts and comparing what comes back. Attempt returns
 * an Outcome in which a value, a parser error or a floating-point fault may be present, plus a
 * count of hook calls; ValueOf serves the texts that must yield a value, with optional arguments
 * for the angle mode and the decimal separator. Two tables hold the short cases, one for exact
 * values and one for error ids, and the later tests build texts too long to write out, at the
 * edges of nesting depth and number range.
 */
#include "EngineTestSupport.h"

#include <cmath>
#include <string>

namespace {

// One row pairs a text with the value it must give under Attempt's default settings. Fractions
// carry the L suffix because a plain double such as 0.1 has already lost bits that Extended keeps,
// and the comparison is exact.
struct ValueCase {
    const char* text;
    Extended expected;
};

// Values that must come out exactly.
const ValueCase kExactValues[] = {
    {"1 000 000", 1000000}, {"1 2", 12}, {"2+2 ", 4}, {" 2 + 2\t", 4}, {"1\xC2\xA0" "000", 1000},
    {"2+3*4", 14}, {"2-3-4", -5}, {"8/2/2", 2}, {"2^3^2", 64}, {"-2^2", -4},
    {"3*-2^2", 12}, {"2^-2", 0.25L}, {"--2", 2}, {"-(2)", -2}, {"+5", 5}, {"2*-3", -6},
    {"2)+(3", 2}, {"(2),5", 2}, {"(2)<3", 2}, {"(2)>3", 2},
    {".", 0}, {".5", 0.5L}, {"5.", 5}, {"-.5", -0.5L}, {"5.E3", 5000}, {"1.5E-3", 0.0015L},
    {"1.5e+3", 1500}, {"017", 17}, {"2*-E5", 0}, {"2*-.E5", 0},
    {"B101", 5}, {"b101", 5}, {"O17", 15}, {"o17", 15}, {"$FF", 255}, {"$ff", 255},
    {"$1E", 30}, {"$1E+5", 35}, {"b01", 1}, {"$0F", 15}, {"o377", 255}, {"-$10", -16},
    {"$FFFFFFFFFFFFFFFF", 18446744073709551615.0L},
    {"0^0", 1}, {"0^2", 0}, {"(-2)^3", -8},
    {"C", 299792458}, {"c", 299792458}, {"G0", 9.80665L}, {"NA", 6.022045E+23L}, {"NL", 2.7E+25L},
    {"R", 8.31441L}, {"M", 1.25663706144E-6L}, {"E0", 8.85418782E-12L}, {"A", 5.2917706E-11L},
    {"F", 96484.56L}, {"G", 6.672E-11L}, {"H", 6.626176E-34L}, {"K", 1.380662E-23L},
    {"PI", 180}, {"pi", 180}, {"Pi/6", 30}, {"SQRT(4)", 2}, {"SQR(4)", 16}, {"LOG2(8)", 3},
    {"sin(30)", std::sin(30 * 0.0174532925199432957691L)}, {"Sin (30)", std::sin(30 * 0.0174532925199432957691L)},
    {"SIN(30)=0.5", std::sin(30 * 0.0174532925199432957691L)},
    {"9223372036854775807", 9223372036854775807.0L}, {"123456789012345678901234567890", 123456789012345678901234567890.0L},
    {"1E-4940", 1E-4940L}, {"1E-5000", 0}, {"0E99999", 0},
    {"0.1", 0.1L}, {"3.14159265358979323846264338327950288", 3.14159265358979323846264338327950288L},
};

// Several rows pin rules that are easy to break. Powers group from the left, so 2^3^2 is (2^3)^2 =
// 64, and a leading minus applies after the power, so -2^2 is -4. In "$1E+5" the E is a hex digit,
// giving 30 + 5 = 35. A mantissa without digits counts as zero, which makes "2*-E5" 0.
TEST(Grammar, ExactValues)
{
    for (const auto& c : kExactValues) {
        Outcome o = Attempt(c.text);
        // ASSERT leaves the test at the first row without a value, because the next line
        // dereferences the optional.
        ASSERT_TRUE(o.value.has_value()) << c.text << ": " << Describe(o);
        EXPECT_EQ(*o.value, c.expected) << c.text;
        // The hook belongs to the failure path: the nesting test below expects one call for a
        // reported error, and here there must be none.
        EXPECT_EQ(o.hookCalls, 0) << c.text;
    }
}

TEST(Grammar, ConstantsFollowTheAngleModeAndE)
{
    // The false argument selects radians; in the table above, with the default mode, the same text
    // gives 180.
    EXPECT_EQ(ValueOf("PI", false), 3.14159265358979323851L);
    EXPECT_EQ(ValueOf("E"), std::exp(1.0L));
    // The E must be read as the constant here and not as the start of an exponent, so the text
    // means e minus 1.
    EXPECT_EQ(ValueOf("E-1"), std::exp(1.0L) - 1);
}

struct ErrorCase {
    const char* text;
    ParserErrorId id;
};

// After an operator a minus is taken only before a decimal number: "2*-3" evaluates in the table
// above, while "2*-(3)", "2*-PI" and "2*-$10" are syntax errors. "1/(2+)" shows precedence between
// errors, as the division error wins over the broken divisor.
const ErrorCase kErrors[] = {
    {"", ParserErrorId::ErrSyntax}, {"   ", ParserErrorId::ErrSyntax},
    {"2*-(3)", ParserErrorId::ErrSyntax}, {"2*-PI", ParserErrorId::ErrSyntax}, {"2*-SIN(1)", ParserErrorId::ErrSyntax},
    {"2(3)", ParserErrorId::ErrSyntax}, {"(2)(3)", ParserErrorId::ErrSyntax}, {"(2)3", ParserErrorId::ErrSyntax},
    {"2PI", ParserErrorId::ErrSyntax}, {"2E", ParserErrorId::ErrSyntax}, {"1E", ParserErrorId::ErrSyntax},
    {"(2", ParserErrorId::ErrBracket}, {"2)", ParserErrorId::ErrBracket}, {")(", ParserErrorId::ErrSyntax},
    {"()", ParserErrorId::ErrSyntax}, {"SIN()", ParserErrorId::ErrSyntax}, {"SIN(30", ParserErrorId::ErrBracket},
    {"SIN((2),3)", ParserErrorId::ErrBracket}, {"((2)=3)", ParserErrorId::ErrBracket}, {"SIN(2,3)", ParserErrorId::ErrSyntax},
    {"30=", ParserErrorId::ErrSyntax}, {"1.2.3", ParserErrorId::ErrSyntax}, {"1,5", ParserErrorId::ErrSyntax},
    {"B2", ParserErrorId::ErrSyntax}, {"B", ParserErrorId::ErrSyntax}, {"$", ParserErrorId::ErrSyntax},
    {"$G", ParserErrorId::ErrSyntax}, {"0B1", ParserErrorId::ErrSyntax}, {"B102", ParserErrorId::ErrSyntax},
    {"O19", ParserErrorId::ErrSyntax}, {"$1G", ParserErrorId::ErrSyntax}, {"2*-$10", ParserErrorId::ErrSyntax},
    {"PI(2)", ParserErrorId::ErrSyntax}, {"E5", ParserErrorId::ErrSyntax}, {"SIN30", ParserErrorId::ErrSyntax},
    {"2+", ParserErrorId::ErrSyntax}, {"N", ParserErrorId::ErrSyntax}, {"2\xD1\x85", ParserErrorId::ErrSyntax},
    {"\xE2\x82\xAC", ParserErrorId::ErrSyntax}, {"2\xF0\x9F\x98\x80", ParserErrorId::ErrSyntax},
    {"1/0", ParserErrorId::ErrDivZero}, {"1/(2+)", ParserErrorId::ErrDivZero}, {"0/0", ParserErrorId::ErrDivZero},
};

TEST(Grammar, Errors)
{
    for (const auto& c : kErrors) {
        Outcome o = Attempt(c.text);
        ASSERT_TRUE(o.parserError.has_value()) << c.text << ": " << Describe(o);
        // Comparing names instead of enum values makes a failure readable, and the std::string on
        // one side makes the comparison go by characters.
        EXPECT_EQ(IdName(*o.parserError), std::string(IdName(c.id))) << c.text;
    }
}

TEST(Grammar, RegionalDecimalSeparator)
{
    // With a comma as the regional separator, the comma and the point are both accepted; without
    // it "1,5" is a syntax error, as kErrors has it.
    EXPECT_EQ(ValueOf("1,5", true, ','), 1.5L);
    EXPECT_EQ(ValueOf("1.5", true, ','), 1.5L);
    EXPECT_EQ(ValueOf(",5", true, ','), 0.5L);
    EXPECT_EQ(ValueOf("-,5", true, ','), -0.5L);
    // After a closing bracket the comma still ends the expression, so the result is 2 and not 2.5.
    EXPECT_EQ(ValueOf("(2),5", true, ','), 2);
    EXPECT_EQ(ValueOf("1.5", true, '.'), 1.5L);
}

TEST(Grammar, NestingToTheLimitEvaluatesAndDeeperIsReported)
{
    // The limit is inclusive: exactly this many open levels must still evaluate.
    const int limit = kMaxNesting;
    std::string brackets = std::string(limit, '(') + "1" + std::string(limit, ')');
    EXPECT_EQ(ValueOf(brackets), 1);

    // A function call uses up one level just as a bracket does. The innermost ABS turns -2 into 2
    // and the outer ones leave it alone, so 2 comes out only if the whole chain was evaluated.
    std::string functions;
    for (int i = 0; i < limit; ++i)
        functions += "ABS(";
    functions += "-2" + std::string(limit, ')');
    EXPECT_EQ(ValueOf(functions), 2);

    // limit + 1 is the first depth to be refused. The million levels show that the refusal comes
    // from the limit and not from running out of stack.
    for (int depth : {limit + 1, 1000000}) {
        std::string deep = std::string(depth, '(') + "1" + std::string(depth, ')');
        Outcome o = Attempt(deep);
        ASSERT_TRUE(o.parserError.has_value()) << depth;
        EXPECT_EQ(*o.parserError, ParserErrorId::ErrNesting);
        // One report for the whole text, not one for each level that is left on the way out.
        EXPECT_EQ(o.hookCalls, 1);
    }
    // The limit passes the division guard: the report says what went wrong.
    std::string divisor = "1/" + std::string(limit + 1, '(') + "1" + std::string(limit + 1, ')');
    Outcome o = Attempt(divisor);
    ASSERT_TRUE(o.parserError.has_value());
    // A divisor with broken syntax, "1/(2+)", comes out as ErrDivZero in kErrors; a nesting error
    // must not be replaced in that way.
    EXPECT_EQ(*o.parserError, ParserErrorId::ErrNesting);
    EXPECT_EQ(o.hookCalls, 1);
}

TEST(Grammar, LongSumsAndLongLiterals)
{
    // The loop starts at 1 because the first term is already there: 1 plus 99999 further terms
    // makes 100000.
    std::string sum = "1";
    for (int i = 1; i < 100000; ++i)
        sum += "+1";
    EXPECT_EQ(ValueOf(sum), 100000);

    // Exact up to 64 significant bits, then rounded as the sum is formed.
    EXPECT_EQ(ValueOf("B" + std::string(64, '1')), 18446744073709551615.0L);
    // A one and 16383 zeros is 2^16383, the largest power of two Extended can hold. One more zero,
    // below, overflows, and that arrives as a fault instead of a parser error.
    EXPECT_EQ(ValueOf("B1" + std::string(16383, '0')), std::ldexp(1.0L, 16383));
    Outcome tooLong = Attempt("B1" + std::string(16384, '0'));
    ASSERT_TRUE(tooLong.fault.has_value()) << Describe(tooLong);
    EXPECT_EQ(*tooLong.fault, FloatFaultKind::Overflow);

    // A decimal literal's exponent counts in full, however many zeros its
    // mantissa starts with.
    EXPECT_EQ(ValueOf("0." + std::string(99972, '0') + "1E100010"), 1E37L);
    // The 1 stands 100000 places after the point, so the number is 1E-100000 times 1E150000, or
    // 1E50000, far above the largest Extended of about 1.19E4932.
    Outcome beyond = Attempt("0." + std::string(99999, '0') + "1E150000");
    ASSERT_TRUE(beyond.fault.has_value()) << Describe(beyond);
    EXPECT_EQ(*beyond.fault, FloatFaultKind::Overflow);

    // Too long overflows whatever the digits are, zeros beyond the range
    // included: the place of every digit is formed.
    for (const std::string& text : {"$" + std::string(4100, '0') + "1", "O" + std::string(5500, '0'),
                                    "b" + std::string(16400, '0') + "1", "$" + std::string(4096, 'F'),
                                    "$1" + std::string(4200, '0') + "+1"}) {
        // The first text has the value 1, yet its leading digit stands at 16^4100 = 2^16400, past
        // the range, so it must overflow too.
        Outcome o = Attempt(text);
        ASSERT_TRUE(o.fault.has_value()) << text.substr(0, 8) << "...: " << Describe(o);
        EXPECT_EQ(*o.fault, FloatFaultKind::Overflow) << text.substr(0, 8) << "...";
    }
}

} // namespace
