// Stale floating-point status flags, as a library or the toolkit may leave
// them, must neither fake a fault nor hide one.
#include "EngineTestSupport.h"

#include "core/engine/FlaggedMath.h"
#include "core/engine/Trigonometry.h"

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Raises every status flag of both units: invalid operation, denormal
// operand, division by zero, overflow, underflow and inexact result. The
// exceptions stay masked, so nothing traps; the flags are only left set.
void RaiseEveryFlag()
{
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    struct {
        unsigned short control, pad0, status, pad1, tags, pad2;
        unsigned int rest[4];
    } x87;
    __asm__ __volatile__("fnstenv %0"
                         : "=m"(x87));
    x87.status |= 0x3F;
    __asm__ __volatile__("fldenv %0"
                         :
                         : "m"(x87));
#if defined(__SSE__)
    unsigned mxcsr;
    __asm__ __volatile__("stmxcsr %0"
                         : "=m"(mxcsr));
    mxcsr |= 0x3F;
    __asm__ __volatile__("ldmxcsr %0"
                         :
                         : "m"(mxcsr));
#endif
#else
    std::feraiseexcept(FE_ALL_EXCEPT);
#endif
}

// The flags as both units hold them, x87 status word low bits then MXCSR's.
unsigned RaisedFlags()
{
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    unsigned short status;
    __asm__ __volatile__("fnstsw %0"
                         : "=a"(status));
    unsigned mxcsr = 0;
#if defined(__SSE__)
    __asm__ __volatile__("stmxcsr %0"
                         : "=m"(mxcsr));
#endif
    return (status & 0x3Fu) | ((mxcsr & 0x3Fu) << 8);
#else
    return static_cast<unsigned>(std::fetestexcept(FE_ALL_EXCEPT));
#endif
}

bool SameOutcome(const Outcome& a, const Outcome& b)
{
    if (a.value.has_value() != b.value.has_value() || a.parserError != b.parserError || a.fault != b.fault ||
        a.hookCalls != b.hookCalls)
        return false;
    return !a.value || std::memcmp(&*a.value, &*b.value, 10) == 0;
}

// Values, each of the engine's errors and each trapped fault, underflows
// and denormals, and a nesting deep enough to be parsed on the helper
// thread.
std::vector<std::string> Expressions()
{
    std::vector<std::string> texts = {
        "2+2",
        "1/3",
        "2^0.5",
        "sin(30)",
        "cos(PI)",
        "tan(45)",
        "atan(1)",
        "ln(2)",
        "log(1000)",
        "exp(1)",
        "fact(20)",
        "sqrt(2)",
        "1E-4940/1E10",
        "1E-4930*1E-4",
        "B101+O17+$FF",
        "1,5",
        "-.5",
        "2^-2",
        "1/0",
        "0/0",
        "1/(2+)",
        "1/SQRT(-1)",
        "EXP(12000)",
        "EXP(12000)*0",
        "LN(0)",
        "SQRT(-4)",
        "TAN(90)",
        "(2",
        "2+",
        "",
        "0^-1",
        "(-8)^(1/3)",
        "1E4000*1E4000",
        "1E5000",
        "FACT(2000)",
        "TRUNC(1E30)",
        std::string(4100, 'F').insert(0, "$"),
    };
    std::string deep(300, '(');
    deep += "1+1";
    deep += std::string(300, ')');
    texts.push_back(deep);
    texts.push_back(deep + "/0");
    return texts;
}

TEST(FloatEnvironment, StaleFlagsChangeNoResultAndNoError)
{
    fpu::InitFloatingPoint();
    for (const std::string& text : Expressions()) {
        for (bool degrees : {true, false}) {
            fpu::ClearFaults();
            const Outcome clean = Attempt(text, degrees, ',');
            RaiseEveryFlag();
            ASSERT_EQ(RaisedFlags(), 0x3F3Fu) << "the flags could not be set";
            const Outcome stale = Attempt(text, degrees, ',');
            EXPECT_TRUE(SameOutcome(clean, stale))
                << text.substr(0, 40) << ": clean " << Describe(clean) << ", stale " << Describe(stale);
        }
    }
    fpu::ClearFaults();
}

TEST(FloatEnvironment, AFaultClearsItsFlagsForTheNextEvaluation)
{
    fpu::InitFloatingPoint();
    for (const char* failing : {"0^-1", "(-8)^(1/3)", "1E4000*1E4000", "1/0", "EXP(12000)"}) {
        Outcome failed = Attempt(failing);
        EXPECT_FALSE(failed.value.has_value()) << failing;
        EXPECT_EQ(RaisedFlags() & (fpu::kFaults | fpu::kFaults << 8), 0u) << failing << " left its fault raised";
        EXPECT_EQ(ValueOf("2*3"), 6) << "after " << failing;
    }
}

} // namespace

namespace {

// The exponential, the logarithms and the square root raise the flags of their results
// whatever the C library does; the engine's faults are read from them.
TEST(FloatEnvironment, LibraryFunctionsRaiseTheFlagsOfTheirResults)
{
    struct Case {
        const char* name;
        Extended (*function)(Extended);
        Extended argument;
        unsigned fault; // 0: none
    };
    const Case cases[] = {
        {"Exp", fpu::Exp, 12000, fpu::kOverflow},
        {"Exp", fpu::Exp, -12000, 0},
        {"Exp", fpu::Exp, 1, 0},
        {"Log", fpu::Log, 0, fpu::kDivideByZero},
        {"Log", fpu::Log, -8, fpu::kInvalid},
        {"Log", fpu::Log, 8, 0},
        {"Log2", fpu::Log2, 0, fpu::kDivideByZero},
        {"Log2", fpu::Log2, -1, fpu::kInvalid},
        {"Log1p", fpu::Log1p, -1, fpu::kDivideByZero},
        {"Log1p", fpu::Log1p, -1.5L, fpu::kInvalid},
        {"Log1p", fpu::Log1p, -0.5L, 0},
        {"Sqrt", fpu::Sqrt, -3, fpu::kInvalid},
        {"Sqrt", fpu::Sqrt, 0, 0},
    };
    fpu::InitFloatingPoint();
    for (const Case& c : cases) {
        fpu::ClearFaults();
        const Extended result = c.function(c.argument);
        EXPECT_EQ(fpu::FaultsAfter(result), c.fault) << c.name << "(" << static_cast<double>(c.argument) << ")";
    }
    fpu::ClearFaults();
}

} // namespace

namespace {

// Large arguments are reduced by pi/2 exactly: the x87 unit's own reduction
// (MinGW-w64's sinl, cosl and tanl) lost most digits of COS(1E12). The
// expected values are exact to 25 digits; a few units of the last of the
// 64 bits are allowed for the library's evaluation within pi/4.
TEST(FloatEnvironment, TrigonometryOfLargeArgumentsKeepsItsDigits)
{
    struct Case {
        Extended x, sine, cosine, tangent;
    };
    const Case cases[] = {
        {1E12L, -6.1123870237688949819202042e-1L, 7.9144630185289027005376621e-1L, -7.7230596813187614161063494e-1L},
        {-1E12L, 6.1123870237688949819202042e-1L, 7.9144630185289027005376621e-1L, 7.7230596813187614161063494e-1L},
        {355, -3.0144353359488449214330280e-5L, -9.9999999954565898016593584e-1L, 3.0144353373184265468141231e-5L},
        {1000000, -3.4999350217129295211765249e-1L, 9.3675212753314478693853254e-1L, -3.7362445398759902917349709e-1L},
        {4611686018427387904.0L, -7.0292244361920887641538156e-1L, -7.1126650297648638694690315e-1L,
         9.8826873004371843014531078e-1L},
        {9.2E18L, 4.4686970734379472314348722e-1L, 8.9459905245784340506635821e-1L, 4.9951954019630796117010417e-1L},
        {0.9L, 7.8332690962748338846138232e-1L, 6.2160996827066445648471615e-1L, 1.2601582175503391371345755e+0L},
        {2.5L, 5.9847214410395649405185470e-1L, -8.0114361554693371483350279e-1L, -7.4702229723866027935535269e-1L},
        {-7.5L, -9.3799997677473885794846380e-1L, 3.4663531783502581097161934e-1L, -2.7060138667726907767628023e+0L},
    };
    const auto close = [](Extended got, Extended want) {
        return std::fabs(got - want) <= std::fabs(want) * 0x1p-60L;
    };
    for (const Case& c : cases) {
        const double x = static_cast<double>(c.x);
        EXPECT_PRED2(close, ReducedSin(c.x), c.sine) << "sin " << x;
        EXPECT_PRED2(close, ReducedCos(c.x), c.cosine) << "cos " << x;
        EXPECT_PRED2(close, ReducedTan(c.x), c.tangent) << "tan " << x;
    }
}

} // namespace
