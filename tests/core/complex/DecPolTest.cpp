/*
 * Tests the conversion of complex numbers between rectangular and polar form and the four
 * operations on them in either form, with arguments in degrees. Tables of cases go through
 * ExpectPair, which compares both parts of a result exactly or within a tolerance. The remaining
 * tests fix what a caller can observe beyond the values: outputs that share variables with the
 * inputs, the kind of each floating-point fault, and which outputs are already written when a
 * fault is thrown. The fixture sets up floating-point arithmetic before each test.
 */
#include "core/complex/DecPol.h"

#include "core/engine/FloatFault.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <string>

namespace {

constexpr Extended kSqrt2 = 1.41421356237309504880L;
constexpr Extended kNegZero = -0.0L;
// Exact results are compared exactly; the others to a few units of the 80-bit
// type's last place.
constexpr Extended kExact = 0;
constexpr Extended kClose = 1E-16L;

class DecPolTest : public ::testing::Test {
protected:
    void SetUp() override { fpu::InitFloatingPoint(); }
};

// A tolerance of zero selects plain equality, under which -0 equals 0, so the sign of a zero
// result is not checked.
void ExpectPair(Extended a, Extended b, Extended wantA, Extended wantB, Extended tolerance,
                const std::string& what)
{
    if (tolerance == kExact) {
        EXPECT_EQ(a, wantA) << what;
        EXPECT_EQ(b, wantB) << what;
    } else {
        EXPECT_LE(std::fabs(a - wantA), tolerance) << what << ": " << static_cast<double>(a);
        EXPECT_LE(std::fabs(b - wantB), tolerance) << what << ": " << static_cast<double>(b);
    }
}

TEST_F(DecPolTest, RectToPolarQuadrantsAndAxes)
{
    // The axes differ from atan2: for (-2, -0) that would give -180 and for (0, 0) it would give
    // 0, while 180 and 90 are expected here. For (-1, -1) the quotient im/re is 1, the same as for
    // (1, 1), so the signs have to select the quadrant, -135.
    struct Case {
        Extended re, im, r, phi, tolerance;
    } cases[] = {
        {-2, 0, 2, 180, kExact},
        {-2, kNegZero, 2, 180, kExact}, // -0 counts as non-negative
        {0, 0, 0, 90, kExact},
        {kNegZero, 0, 0, 90, kExact},
        {0, kNegZero, 0, 90, kExact},
        {0, -3, 3, -90, kExact},
        {kNegZero, -3, 3, -90, kExact},
        {0, 5, 5, 90, kExact},
        {-1, -1, kSqrt2, -135, kClose},
        {-1, 1, kSqrt2, 135, kClose},
        {1, -1, kSqrt2, -45, kClose},
        {3, 4, 5, 53.13010235415597870314L, kClose},
        {7, 0, 7, 0, kExact},
    };
    for (const Case& c : cases) {
        // No case expects -999, so an output left unwritten shows up as a failure.
        Extended r = -999, phi = -999;
        RectToPolar(c.re, c.im, r, phi);
        ExpectPair(r, phi, c.r, c.phi, c.tolerance,
                   "RectToPolar(" + std::to_string(static_cast<double>(c.re)) + ", " +
                       std::to_string(static_cast<double>(c.im)) + ")" +
                       (std::signbit(c.re) ? " re -" : "") + (std::signbit(c.im) ? " im -" : ""));
    }
}

TEST_F(DecPolTest, PolarToRectHasNoSpecialCaseForRightAngles)
{
    Extended re, im;
    PolarToRect(1, 90, re, im);
    // The cosine of a right angle must keep its rounding remnant; replacing it with a clean zero
    // would fail here.
    EXPECT_NE(re, 0) << "90 degrees in the type is not exactly pi/2";
    EXPECT_LT(std::fabs(re), 1E-18L);
    EXPECT_EQ(im, 1);

    PolarToRect(2, 0, re, im);
    EXPECT_EQ(re, 2);
    EXPECT_EQ(im, 0);

    PolarToRect(-2, 0, re, im); // a negative modulus is taken as it stands
    EXPECT_EQ(re, -2);
}

// a1 and b1 are the first number, a2 and b2 the second: real and imaginary part for RectOperation,
// modulus and argument for PolarOperation. With convert set, the wanted pair is in the other form.
struct OperationCase {
    char op;
    bool convert;
    Extended a1, b1, a2, b2;
    Extended want1, want2, tolerance;
};

TEST_F(DecPolTest, RectOperationTable)
{
    // Worked through: (3 + j4) * (3 - j4) is 9 + 16 = 25 with no imaginary part. With conversion,
    // (1 + j1) * (2 + j2) is j4, which becomes modulus 4 and argument 90.
    const OperationCase cases[] = {
        {'+', false, 1, 2, 3, 4, 4, 6, kExact},
        {'-', false, 1, 2, 3, 4, -2, -2, kExact},
        {'*', false, 3, 4, 3, -4, 25, 0, 1E-15L},
        {'/', false, 1, 1, 1, -1, 0, 1, kClose},
        {'/', false, -6, 0, 2, 0, -3, 0, 1E-17L},
        {'+', true, 1, 0, 0, 1, kSqrt2, 45, kClose},
        {'-', true, -1, 0, 1, 0, 2, 180, kExact},
        {'*', true, 1, 1, 2, 2, 4, 90, 1E-15L},
    };
    for (const OperationCase& c : cases) {
        Extended out1 = -999, out2 = -999;
        RectOperation(c.op, c.convert, c.a1, c.b1, c.a2, c.b2, out1, out2);
        ExpectPair(out1, out2, c.want1, c.want2, c.tolerance,
                   std::string("RectOperation '") + c.op + "' convert=" + (c.convert ? "1" : "0"));
    }
}

TEST_F(DecPolTest, JTimesJLeavesATinyImaginaryPart)
{
    Extended re, im;
    // Multiplying the parts directly would give an imaginary part of 0*1 + 1*0, exactly zero. The
    // remnant comes from working with arguments: 90 + 90 is 180 degrees, whose sine is not quite
    // zero once converted to radians.
    RectOperation('*', false, 0, 1, 0, 1, re, im);
    EXPECT_EQ(re, -1);
    EXPECT_NE(im, 0);
    EXPECT_LT(std::fabs(im), 1E-18L);
}

TEST_F(DecPolTest, PolarOperationTable)
{
    // Multiplication and division work on moduli and arguments directly, so 170 + 170 stays 340.
    // Addition has to form a new argument from the sum, so the same two arguments give 170. With
    // conversion, 4 at 180 divided by 2 at 0 is 2 at 180, which becomes -2 and 0.
    const OperationCase cases[] = {
        {'*', false, 2, 170, 3, 170, 6, 340, kExact}, // the argument is not reduced
        {'/', false, 6, 340, 3, 170, 2, 170, kExact},
        {'*', false, -2, 10, 3, 20, -6, 30, kExact}, // nor is a negative modulus
        {'+', false, 1, 0, 1, 90, kSqrt2, 45, kClose},
        {'+', false, 1, 0, 1, 0, 2, 0, kExact},
        {'-', false, 2, 90, 1, 90, 1, 90, 1E-15L},
        {'+', false, 1, 170, 1, 170, 2, 170, 1E-15L}, // "+" goes back into (-180, 180]
        {'*', true, 2, 0, 3, 90, 0, 6, kClose},
        {'/', true, 4, 180, 2, 0, -2, 0, kClose},
    };
    for (const OperationCase& c : cases) {
        Extended out1 = -999, out2 = -999;
        PolarOperation(c.op, c.convert, c.a1, c.b1, c.a2, c.b2, out1, out2);
        ExpectPair(out1, out2, c.want1, c.want2, c.tolerance,
                   std::string("PolarOperation '") + c.op + "' convert=" + (c.convert ? "1" : "0"));
    }
}

TEST_F(DecPolTest, UnknownOperationKeepsOutputsButStillConverts)
{
    Extended a = 12.5L, b = -7;
    RectOperation('^', false, 1, 2, 3, 4, a, b);
    EXPECT_EQ(a, 12.5L);
    EXPECT_EQ(b, -7);
    PolarOperation('^', false, 1, 2, 3, 4, a, b);
    EXPECT_EQ(a, 12.5L);
    EXPECT_EQ(b, -7);

    // The conversion of the result runs on whatever the outputs held.
    a = -2;
    b = 0;
    // The pair (-2, 0) already in the outputs is taken as the rectangular result and converted to
    // modulus 2 and argument 180.
    RectOperation('^', true, 1, 2, 3, 4, a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 180);
    a = 2;
    b = 0;
    PolarOperation('\0', true, 1, 2, 3, 4, a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
}

TEST_F(DecPolTest, OutputsMayAliasTheInputs)
{
    // Into the variables of the first number.
    Extended x = -1, y = 1;
    // The modulus goes into x, yet the argument still needs the old x. Computed from the
    // overwritten value it would be about 35.3 instead of 135.
    RectToPolar(x, y, x, y);
    EXPECT_NEAR(static_cast<double>(x), static_cast<double>(kSqrt2), 1E-15);
    EXPECT_NEAR(static_cast<double>(y), 135, 1E-15);

    x = 1;
    y = 90;
    PolarToRect(x, y, x, y);
    EXPECT_LT(std::fabs(x), 1E-18L);
    EXPECT_EQ(y, 1);

    // Crossed: the first output is the first number's second part.
    Extended re = 1, im = 2;
    // im receives 1 + 10 = 11 first; the second sum must still use the old 2, or it would be 31
    // instead of 22.
    RectOperation('+', false, re, im, 10, 20, im, re);
    EXPECT_EQ(im, 11);
    EXPECT_EQ(re, 22);

    Extended r = 2, phi = 170;
    // phi receives 2 * 3 = 6, and the sum of the arguments must still start from 170, not from
    // that 6.
    PolarOperation('*', false, r, phi, 3, 170, phi, r);
    EXPECT_EQ(phi, 6);
    EXPECT_EQ(r, 340);

    re = 1;
    im = 1;
    // The same variables serve as both operands and as the result, and the conversion reads them
    // again: (1 + j1) squared is j2, hence 2 and 90.
    RectOperation('*', true, re, im, re, im, re, im);
    EXPECT_NEAR(static_cast<double>(re), 2, 1E-15);
    EXPECT_NEAR(static_cast<double>(im), 90, 1E-13);
}

// A plain function pointer suffices, as the lambdas in the table capture nothing. If no fault is
// thrown the failure is recorded first; the Invalid returned afterwards only completes the
// function, so a row expecting Invalid cannot pass by it.
FloatFaultKind FaultOf(void (*run)())
{
    try {
        run();
    } catch (const EFloatFault& fault) {
        return fault.Kind();
    }
    ADD_FAILURE() << "no floating-point fault";
    return FloatFaultKind::Invalid;
}

TEST_F(DecPolTest, FaultsHaveTheirKind)
{
    // The 80-bit type ends near 1.19E4932. The square of 1E3000 would be 1E6000, and 1E10 /
    // 1E-4940 would be 1E4950, so both overflow. Zero divided by zero is Invalid, while another
    // number divided by zero is DivideByZero.
    struct Case {
        const char* what;
        void (*run)();
        FloatFaultKind kind;
    } cases[] = {
        {"rect (1,1) / (0,0)",
         [] { Extended a, b; RectOperation('/', false, 1, 1, 0, 0, a, b); },
         FloatFaultKind::DivideByZero},
        {"rect (0,0) / (0,0)",
         [] { Extended a, b; RectOperation('/', false, 0, 0, 0, 0, a, b); },
         FloatFaultKind::Invalid},
        {"polar r2 = 0",
         [] { Extended a, b; PolarOperation('/', false, 5, 30, 0, 10, a, b); },
         FloatFaultKind::DivideByZero},
        {"polar 0 / 0",
         [] { Extended a, b; PolarOperation('/', false, 0, 30, 0, 10, a, b); },
         FloatFaultKind::Invalid},
        {"square too large",
         [] { Extended a, b; RectToPolar(1E3000L, 1, a, b); },
         FloatFaultKind::Overflow},
        {"im/re with a tiny re",
         [] { Extended a, b; RectToPolar(1E-4940L, 1E10L, a, b); },
         FloatFaultKind::Overflow},
        {"rect product of moduli",
         [] { Extended a, b; RectOperation('*', false, 1E3000L, 0, 1E3000L, 0, a, b); },
         FloatFaultKind::Overflow},
        {"polar product",
         [] { Extended a, b; PolarOperation('*', false, 1E3000L, 0, 1E3000L, 0, a, b); },
         FloatFaultKind::Overflow},
        {"rect sum",
         [] { Extended a, b; RectOperation('+', false, LDBL_MAX, 0, LDBL_MAX, 0, a, b); },
         FloatFaultKind::Overflow},
        {"converted result",
         [] { Extended a, b; RectOperation('+', true, 1E3000L, 0, 1, 0, a, b); },
         FloatFaultKind::Overflow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf(c.run), c.kind) << c.what;
        // Once the fault is caught, only the inexact and underflow flags may remain set, so it
        // cannot be reported again for a later operation.
        EXPECT_FALSE(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT & ~FE_UNDERFLOW)) << c.what;
    }
}

TEST_F(DecPolTest, OutputsWrittenBeforeAFaultKeepTheirNewValues)
{
    // The modulus is written before the argument's division overflows.
    Extended r = -1, phi = -1;
    EXPECT_THROW(RectToPolar(1E-4940L, 1E10L, r, phi), EFloatFault);
    // The square of 1E-4940 vanishes beside 1E20, so the modulus is exactly 1E10.
    EXPECT_EQ(r, 1E10L);
    EXPECT_EQ(phi, -1);

    // The real part is written, the imaginary sum overflows.
    Extended re = -1, im = -1;
    EXPECT_THROW(RectOperation('+', false, 1, LDBL_MAX, 2, LDBL_MAX, re, im), EFloatFault);
    EXPECT_EQ(re, 3);
    EXPECT_EQ(im, -1);

    // A zero modulus fails before anything is written.
    re = -1;
    im = -1;
    EXPECT_THROW(RectOperation('/', false, 1, 1, 0, 0, re, im), EFloatFault);
    EXPECT_EQ(re, -1);
    EXPECT_EQ(im, -1);

    // The rectangular result stands when only its conversion overflows.
    EXPECT_THROW(RectOperation('+', true, 1E3000L, 0, 1, 0, re, im), EFloatFault);
    EXPECT_EQ(re, 1E3000L + 1);
    EXPECT_EQ(im, 0);
}

TEST_F(DecPolTest, AFaultFlagLeftByEarlierCodeIsNotBlamedOnTheArithmetic)
{
    // Status flags stay set until they are cleared, so the operation must not take these two for
    // faults of its own.
    std::feraiseexcept(FE_OVERFLOW | FE_DIVBYZERO);
    Extended re = 0, im = 0;
    EXPECT_NO_THROW(RectOperation('+', false, 1, 2, 3, 4, re, im));
    EXPECT_EQ(re, 4);
    EXPECT_EQ(im, 6);
}

} // namespace
