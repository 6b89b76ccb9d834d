/*
 * Checks the calculator's functions through whole expressions in degree and radian mode, then
 * calls ComputeFunction and Factorial directly. One table holds values with tolerances and another
 * holds arguments that must be refused, each with its error id; both go through Attempt, which
 * returns either a value or an error. Separate tests cover how names are recognised, the order of
 * multiplications, and the split between refusals, which throw, and faults, which only show in the
 * status flags.
 */
#include "EngineTestSupport.h"

#include <cmath>

namespace {

constexpr bool kDeg = true;
constexpr bool kRad = false;
constexpr Extended kPi = 3.14159265358979323851L;

struct NearCase {
    const char* text;
    bool degrees;
    Extended expected;
    // The allowed difference is tolerance times the larger of 1 and |expected|. RAD(PI), about
    // 10313, with 1e-18 may be off by about 1e-14, whereas ASH(-1E-10) is held to an absolute
    // 1e-18. A tolerance of 0 demands exact equality.
    Extended tolerance; // relative, or absolute around zero
};

// Several rows fix conventions rather than mathematics. INT and ROUND take halves to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4. FACT drops the sign and rounds the same way first, so
// FACT(3.5) is 4! = 24. Outside their domains ACH gives 0 and ATH gives plus or minus 1.1E+4932
// instead of an error, and SIN and COS give 0 for huge arguments; 9.3E18 is just above 2^63.
const NearCase kValues[] = {
    {"SIN(30)", kDeg, 0.5L, 1e-18L},
    {"COS(60)", kDeg, 0.5L, 1e-18L},
    {"TAN(45)", kDeg, 1, 1e-18L},
    {"ATAN(1)", kDeg, 45, 1e-18L},
    {"ASIN(1)", kDeg, 90, 1e-18L},
    {"ACOS(-1)", kDeg, 180, 1e-18L},
    {"ACOS(1)", kDeg, 0, 1e-18L},
    {"ASIN(-0.5)", kDeg, -30, 1e-17L},
    {"SEC(0)", kDeg, 1, 0},
    {"SEC(60)", kDeg, 2, 1e-17L},
    {"COSEC(30)", kDeg, 2, 1e-17L},
    {"COTAN(45)", kDeg, 1, 1e-17L},
    {"SIN(PI/6)", kDeg, 0.5L, 1e-18L},
    {"RAD(1)", kDeg, 57.2957795130823208767L, 1e-18L},
    {"RAD(PI)", kDeg, 10313.2403123548177578L, 1e-18L},
    {"DEG(90)", kDeg, 90, 0},
    {"GRAD(100)", kDeg, 90, 1e-18L},
    {"SIN(PI/2)", kRad, 1, 1e-18L},
    {"ATAN(1)", kRad, kPi / 4, 1e-18L},
    {"DEG(180)", kRad, kPi, 1e-18L},
    {"RAD(1)", kRad, 1, 0},
    {"GRAD(200)", kRad, kPi, 1e-18L},
    {"SIN(DEG(90))", kRad, 1, 1e-18L},
    {"SIN(RAD(1.5707963267949))", kDeg, 1, 1e-18L},
    {"ACOS(-1)", kRad, kPi, 1e-18L},
    {"COS(PI)", kRad, -1, 1e-18L},
    {"LOG(1000)", kDeg, 3, 1e-18L},
    {"LOG2(8)", kDeg, 3, 0},
    {"LN(E)", kDeg, 1, 1e-18L},
    {"EXP(1)", kDeg, std::exp(1.0L), 0},
    {"SQRT(0)", kDeg, 0, 0},
    {"SQRT(2)", kDeg, std::sqrt(2.0L), 0},
    {"ABS(-3)", kDeg, 3, 0},
    {"INT(2.7)", kDeg, 3, 0},
    {"INT(2.5)", kDeg, 2, 0},
    {"INT(-2.5)", kDeg, -2, 0},
    {"ROUND(3.5)", kDeg, 4, 0},
    {"ROUND(2.5)", kDeg, 2, 0},
    {"TRUNC(-2.7)", kDeg, -2, 0},
    {"TRUNC(2.7)", kDeg, 2, 0},
    {"FRAC(-2.7)", kDeg, -0.7L, 1e-17L},
    {"FRAC(-2.5)", kDeg, -0.5L, 0},
    {"FRAC(1E30)", kDeg, 0, 0},
    {"SIGN(-3)", kDeg, -1, 0},
    {"SIGN(0)", kDeg, 0, 0},
    {"SIGN(7)", kDeg, 1, 0},
    {"FACT(5)", kDeg, 120, 0},
    {"FACT(-5)", kDeg, 120, 0},
    {"FACT(2.5)", kDeg, 2, 0},
    {"FACT(3.5)", kDeg, 24, 0},
    {"FACT(1)", kDeg, 1, 0},
    {"FACT(0)", kDeg, 1, 0},
    {"FACT(0.4)", kDeg, 1, 0},
    {"FACT(20)", kDeg, 2432902008176640000.0L, 0},
    {"FACT(170)", kDeg, 7.25741561530799896739672821112926311E+306L, 1e-17L},
    {"FACT(1754)", kDeg, 1.9792618e4930L, 1e-7L},
    {"ACH(1)", kDeg, 0, 0},
    {"ACH(0.5)", kDeg, 0, 0},
    {"ACH(-7)", kDeg, 0, 0},
    {"ACH(2)", kDeg, std::acosh(2.0L), 1e-18L},
    {"ACH(1E20)", kDeg, std::acosh(1e20L), 1e-18L},
    {"ASH(1)", kDeg, std::asinh(1.0L), 1e-18L},
    {"ASH(-1E-10)", kDeg, -1e-10L, 1e-18L},
    {"ASH(-1E20)", kDeg, std::asinh(-1e20L), 1e-18L},
    {"ASH(0)", kDeg, 0, 0},
    {"ATH(1)", kDeg, 1.1E+4932L, 0},
    {"ATH(-2)", kDeg, -1.1E+4932L, 0},
    {"ATH(0.5)", kDeg, std::atanh(0.5L), 1e-18L},
    {"ATH(0)", kDeg, 0, 0},
    {"TH(10000)", kDeg, 1, 0},
    {"TH(-10000)", kDeg, -1, 0},
    {"TH(1)", kDeg, std::tanh(1.0L), 1e-18L},
    {"CH(1)", kDeg, std::cosh(1.0L), 1e-18L},
    {"SH(1)", kDeg, std::sinh(1.0L), 1e-18L},
    {"CTH(1)", kDeg, 1 / std::tanh(1.0L), 1e-18L},
    {"EXP(-12000)", kDeg, 0, 0},
    {"SQR(-3)", kDeg, 9, 0},
    {"FAHR(212)", kDeg, 100, 0},
    {"CEILS(100)", kDeg, 212, 0},
    {"FAHR(-40)", kDeg, -40, 0},
    {"CEILS(-40)", kDeg, -40, 0},
    {"SIN(1E30)", kDeg, 0, 0},
    {"COS(1E30)", kDeg, 0, 0},
    {"SIN(1E30)", kRad, 0, 0},
    {"COS(9.3E18)", kRad, 0, 0},
    {"ABS(ABS(-1)-2)", kDeg, 1, 0},
    {"COSEC(90)", kDeg, 1, 1e-18L},
    {"cotan(90)", kDeg, 0, 1e-18L},
};

TEST(Functions, ValuesInBothModes)
{
    for (const auto& c : kValues) {
        if (c.tolerance < 0)
            continue;
        Outcome o = Attempt(c.text, c.degrees);
        // ASSERT rather than EXPECT, because the lines below dereference the optional.
        ASSERT_TRUE(o.value.has_value()) << c.text << ": " << Describe(o);
        Extended scale = std::fabs(c.expected) > 1 ? std::fabs(c.expected) : 1;
        EXPECT_LE(std::fabs(*o.value - c.expected), c.tolerance * scale)
            << c.text << (c.degrees ? " (deg)" : " (rad)") << ": " << Describe(o);
    }
}

// Multiples of 90 degrees turn into radians that are not exactly multiples of pi/2, so the divisor
// comes out tiny but not zero and the quotient is huge. COTAN(0) differs: its sine is exactly 0,
// and kErrors expects ErrDivZero for it.
TEST(Functions, RightAnglesInDegreesGiveHugeValuesNotErrors)
{
    for (const char* text : {"TAN(90)", "SEC(90)", "COTAN(180)", "COSEC(180)"}) {
        Outcome o = Attempt(text);
        ASSERT_TRUE(o.value.has_value()) << text << ": " << Describe(o);
        EXPECT_GT(std::fabs(*o.value), 1e17L) << text;
    }
    EXPECT_EQ(ValueOf("TAN(0)"), 0);
}

struct ErrorCase {
    const char* text;
    bool degrees;
    ParserErrorId id;
};

// The id depends on the function as well as the argument: LN and LOG refuse zero and negatives
// with ErrLogArg, LOG2 with ErrFloat. TAN(1E30) divides by a cosine that is taken as 0, hence
// ErrDivZero. Rounding is limited to signed 64-bit integers, so TRUNC fails at 2^63 itself.
// FACT(1754) is about 2E4930 and still fits, but multiplying by 1755 passes the largest extended
// value, about 1.19E4932.
const ErrorCase kErrors[] = {
    {"ACOS(2)", kDeg, ParserErrorId::ErrFloat},
    {"ASIN(-1.0000001)", kRad, ParserErrorId::ErrFloat},
    {"COSEC(0)", kDeg, ParserErrorId::ErrDivZero},
    {"COTAN(0)", kDeg, ParserErrorId::ErrDivZero},
    {"COTAN(0)", kRad, ParserErrorId::ErrDivZero},
    {"TAN(1E30)", kDeg, ParserErrorId::ErrDivZero},
    {"SEC(1E30)", kRad, ParserErrorId::ErrDivZero},
    {"COTAN(1E30)", kRad, ParserErrorId::ErrDivZero},
    {"COSEC(1E30)", kDeg, ParserErrorId::ErrDivZero},
    {"LN(0)", kDeg, ParserErrorId::ErrLogArg},
    {"LOG(-1)", kDeg, ParserErrorId::ErrLogArg},
    {"LN(-5)", kRad, ParserErrorId::ErrLogArg},
    {"LOG2(0)", kDeg, ParserErrorId::ErrFloat},
    {"LOG2(-8)", kDeg, ParserErrorId::ErrFloat},
    {"SQRT(-1)", kDeg, ParserErrorId::ErrSqrtArg},
    {"LN(SQRT(-1))", kDeg, ParserErrorId::ErrSqrtArg},
    {"INT(1E19)", kDeg, ParserErrorId::ErrFloat},
    {"ROUND(-1E19)", kDeg, ParserErrorId::ErrFloat},
    {"TRUNC(9223372036854775808)", kDeg, ParserErrorId::ErrFloat},
    {"FACT(1755)", kDeg, ParserErrorId::ErrFloat},
    {"FACT(1E19)", kDeg, ParserErrorId::ErrFloat},
    {"FACT(1E18)", kDeg, ParserErrorId::ErrFloat},
    {"CTH(0)", kDeg, ParserErrorId::ErrFloat},
    {"CTH(12000)", kDeg, ParserErrorId::ErrFloat},
    {"EXP(12000)", kDeg, ParserErrorId::ErrFloat},
    {"EXP(12000)*0", kDeg, ParserErrorId::ErrFloat},
    {"CH(12000)", kDeg, ParserErrorId::ErrFloat},
    {"SH(-12000)", kDeg, ParserErrorId::ErrFloat},
    {"SQR(1E3000)", kDeg, ParserErrorId::ErrFloat},
    {"SIN()", kDeg, ParserErrorId::ErrSyntax},
    {"SIN(30", kDeg, ParserErrorId::ErrBracket},
    {"sqrt 4", kDeg, ParserErrorId::ErrSyntax},
};

TEST(Functions, RefusedArguments)
{
    for (const auto& c : kErrors) {
        Outcome o = Attempt(c.text, c.degrees);
        ASSERT_TRUE(o.parserError.has_value()) << c.text << ": " << Describe(o);
        // Comparing names instead of raw ids makes a failed check print readable text.
        EXPECT_EQ(IdName(*o.parserError), std::string(IdName(c.id))) << c.text;
    }
}

TEST(Functions, NamesAreFoundInTableOrderOnlyBeforeABracket)
{
    // COSEC ends in SEC and LOG2 begins with LOG, so these two lines fail if the shorter name is
    // picked: SEC(30) would give about 1.155 instead of 2.
    EXPECT_EQ(ValueOf("COSEC(30)"), ValueOf("1/SIN(30)"));
    EXPECT_EQ(ValueOf("LOG2(1024)"), 10);
    EXPECT_EQ(ValueOf("log(100)"), ValueOf("LOG(100)"));
    EXPECT_EQ(ValueOf("SqRt(16)"), 4);
    EXPECT_EQ(FunctionNames[0], std::string("ATAN"));
    EXPECT_EQ(FunctionNames[kFunctionCount - 1], std::string("CEILS"));
}

// These comparisons are exact, so regrouping the factors in the engine can break them through a
// different last bit. For RAD(3) the product 540 is exact and only the division rounds;
// multiplying by a ready-made 180/pi would round twice.
TEST(Functions, ProductsAreFormedInTheOrderWritten)
{
    // RAD in degree mode is x*180 first, then /pi; GRAD applies both factors.
    EXPECT_EQ(ValueOf("RAD(3)"), 3 * 180.0L / kPi);
    EXPECT_EQ(ValueOf("GRAD(50)"), 50 * 0.0157079632679489661919L * 57.2957795130823208767L);
    EXPECT_EQ(ValueOf("FAHR(100)"), (100 - 32) * 5.0L / 9);
    EXPECT_EQ(ValueOf("CEILS(37)"), 37 * 9.0L / 5 + 32);
}

} // namespace

namespace {

TEST(Functions, ComputeFunctionRaisesRefusalsAndLeavesFaultsInTheFlags)
{
    EvalContext context;
    int lines = 0;
    context.beforeParserError = [&lines] { ++lines; };
    // A refused argument runs the hook once and then throws, even when no parser is involved.
    EXPECT_THROW(ComputeFunction(6 /* LN */, 0, context), ERxParserError);
    EXPECT_EQ(lines, 1);
    fpu::ClearFaults();
    // An overflow does not throw here. The caller has to test the flags after the call, which is
    // why they are cleared just before it.
    Extended overflowed = ComputeFunction(5 /* EXP */, 20000, context);
    EXPECT_TRUE(fpu::FaultsAfter(overflowed) & fpu::kOverflow);
    fpu::ClearFaults();
    EXPECT_EQ(Factorial(0), 1);
    // The sign is dropped and 4.4 rounds to 4, giving 4! = 24.
    EXPECT_EQ(Factorial(-4.4L), 24);
    // 1e19 does not fit a signed 64-bit integer, so the rounding raises the invalid flag rather
    // than an overflow.
    Extended tooBig = Factorial(1e19L);
    EXPECT_TRUE(fpu::FaultsAfter(tooBig) & fpu::kInvalid);
    // Status flags belong to the thread, so they are cleared to keep this fault away from tests
    // that run later.
    fpu::ClearFaults();
}

} // namespace
