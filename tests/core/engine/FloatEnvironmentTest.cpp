// Stale floating-point status flags, as a library or the toolkit may leave
// them, must neither fake a fault nor hide one.
#include "EngineTestSupport.h"

#include "core/engine/FlaggedMath.h"

#include <cfenv>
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
