/*
 * Evaluates the engine's built-in functions, powers and factorials in Extended arithmetic. A
 * function's number, its argument and the context go in together, and the context's degreeMode
 * decides whether angles are converted on the way in or out. Failures leave by two routes:
 * TryComputeFunction reports a refused argument through an optional error id, which
 * ComputeFunction turns into a raised error, while arithmetic faults stay in the floating-point
 * status flags for the caller to inspect. Names and numbers are tied in one table checked at
 * compile time, from which FunctionNames is built.
 */
#include "core/engine/Funct.h"

#include "core/engine/FlaggedMath.h"
#include "core/engine/FloatFault.h"
#include "core/engine/Trigonometry.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>

namespace {

// The functions by number: ComputeFunction chooses by it, and the parser
// tries the names in this order.
enum FunctionIndex {
    fATAN,
    fCOS,
    fSIN,
    fTAN,
    fABS,
    fEXP,
    fLN,
    fLOG,
    fSQRT,
    fSQR,
    fINT,
    fFRAC,
    fTRUNC,
    fROUND,
    fASIN,
    fACOS,
    fSIGN,
    fCOTAN,
    fCH,
    fSH,
    fTH,
    fACH,
    fASH,
    fATH,
    fRAD,
    fDEG,
    fLOG2,
    fFACT,
    fCTH,
    fSEC,
    fCOSEC,
    fGRAD,
    fFAHR,
    fCEILS,
    // Enumerators start at 0, so this last one equals the number of functions. A new function goes
    // before it and needs a row in kNamedFunctions and a larger kFunctionCount, or the build
    // stops.
    kFunctionsNumbered,
};

struct NamedFunction {
    FunctionIndex index;
    const char* name;
};

// Each number beside its name, in the order of the numbers.
constexpr NamedFunction kNamedFunctions[] = {
    {fATAN, "ATAN"},
    {fCOS, "COS"},
    {fSIN, "SIN"},
    {fTAN, "TAN"},
    {fABS, "ABS"},
    {fEXP, "EXP"},
    {fLN, "LN"},
    {fLOG, "LOG"},
    {fSQRT, "SQRT"},
    {fSQR, "SQR"},
    {fINT, "INT"},
    {fFRAC, "FRAC"},
    {fTRUNC, "TRUNC"},
    {fROUND, "ROUND"},
    {fASIN, "ASIN"},
    {fACOS, "ACOS"},
    {fSIGN, "SIGN"},
    {fCOTAN, "COTAN"},
    {fCH, "CH"},
    {fSH, "SH"},
    {fTH, "TH"},
    {fACH, "ACH"},
    {fASH, "ASH"},
    {fATH, "ATH"},
    {fRAD, "RAD"},
    {fDEG, "DEG"},
    {fLOG2, "LOG2"},
    {fFACT, "FACT"},
    {fCTH, "CTH"},
    {fSEC, "SEC"},
    {fCOSEC, "COSEC"},
    {fGRAD, "GRAD"},
    {fFAHR, "FAHR"},
    {fCEILS, "CEILS"},
};

// The compiler holds the numbers and the names together: one row for each
// number, each in its number's place.
static_assert(kFunctionsNumbered == kFunctionCount && std::size(kNamedFunctions) == kFunctionCount,
              "one name for each function number");
// If the COS and SIN rows changed places, row 1 would hold fSIN, which is 2, and the check would
// fail. FunctionNames copies names by position, so it relies on this order.
constexpr bool NamesInNumberOrder()
{
    for (std::size_t i = 0; i < std::size(kNamedFunctions); ++i)
        if (kNamedFunctions[i].index != static_cast<FunctionIndex>(i))
            return false;
    return true;
}
static_assert(NamesInNumberOrder(), "the names stand in the order of the function numbers");

} // namespace

// constinit has the table filled before any code runs, so initialisers of other static objects can
// read it.
constinit const std::array<const char*, kFunctionCount> FunctionNames = [] {
    std::array<const char*, kFunctionCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = kNamedFunctions[i].name;
    return names;
}();

namespace {

// Angle factors, each the Extended nearest to the exact value.
constexpr Extended kPi = 3.14159265358979323851L;
constexpr Extended kDegToRad = 0.0174532925199432957691L;
constexpr Extended kRadToDeg = 57.2957795130823208767L;
constexpr Extended kGradToRad = 0.0157079632679489661919L;
constexpr Extended kLn2 = 0.693147180559945309417232L;
// 2^63: the first magnitude that no 64-bit signed integer holds, and from
// which the hardware sine and cosine give up.
constexpr Extended kTwoPow63 = 9223372036854775808.0L;
constexpr Extended kThLimit = 5678.2224944132200L;
constexpr Extended kAthInfinity = 1.1E+4932L;

Extended ToRad(Extended x, const EvalContext& c) { return c.degreeMode ? x * kDegToRad : x; }
Extended FromRad(Extended r, const EvalContext& c) { return c.degreeMode ? r * kRadToDeg : r; }

// From 2^63 up, infinity included, sine and cosine are exactly 0, so TAN, COTAN, SEC and COSEC
// refuse such arguments as a division by zero. The limit also keeps finite arguments within the
// range that the reduction by pi/2 handles.
Extended Sin(Extended a) { return std::fabs(a) >= kTwoPow63 ? 0.0L : ReducedSin(a); }
Extended Cos(Extended a) { return std::fabs(a) >= kTwoPow63 ? 0.0L : ReducedCos(a); }

// Rounding through a 64-bit signed integer: magnitudes it cannot hold are an
// invalid operation, left in the status flags like every other fault of a
// function for the caller's guard to see.
Extended ToInt64Nearest(Extended x)
{
    // The negated form also catches NaN, for which the comparison is false.
    if (!(std::fabs(x) < kTwoPow63)) {
        std::feraiseexcept(FE_INVALID);
        return 0;
    }
    // llrint follows the current rounding mode; in the default one ties go to the even neighbour,
    // so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<Extended>(std::llrint(x));
}

Extended ToInt64Truncated(Extended x)
{
    if (!(std::fabs(x) < kTwoPow63)) {
        std::feraiseexcept(FE_INVALID);
        return 0;
    }
    // The cast drops the fraction whatever the rounding mode: -2.7 gives -2.
    return static_cast<Extended>(static_cast<long long>(x));
}

// ln(1 + y), accurate for small y.
Extended Ln1p(Extended y) { return std::fabs(y) < 0.25L ? fpu::Log1p(y) : fpu::Log(1 + y); }

// Squares the base once per binary digit of n and multiplies in the squares whose digit is 1: 3^5
// takes 3, then 81, giving 243. Squaring happens only while a digit is left, so no unused square
// can overflow. A negative n inverts the finished product.
Extended IntPower(Extended base, long long n)
{
    unsigned long long bits = n < 0 ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
    Extended result = 1;
    while (bits) {
        while (!(bits & 1)) {
            bits >>= 1;
            base *= base;
        }
        --bits;
        result *= base;
    }
    return n < 0 ? 1 / result : result;
}

} // namespace

Extended Power(Extended base, Extended exponent)
{
    // Tested before the base, so 0^0 is 1.
    if (exponent == 0)
        return 1;
    if (base == 0 && exponent > 0)
        return 0;
    // Whole exponents avoid the logarithm, which has no real value for a negative base: (-2)^3
    // gives -8. The bound excludes infinity and keeps the conversion and negation of the exponent
    // in range.
    if (exponent == std::trunc(exponent) && std::fabs(exponent) <= 2147483647.0L)
        return IntPower(base, static_cast<long long>(exponent));
    return fpu::Exp(exponent * fpu::Log(base));
}

Extended Factorial(Extended x)
{
    // Sign and fraction are dropped first, so -3 gives 6. A NaN or an argument too large for the
    // integer becomes 0 here and yields 1, with the invalid flag raised.
    const Extended n = ToInt64Nearest(std::fabs(x));
    if (n > 1) {
        Extended i = 1;
        Extended r = 1;
        do {
            i = i + 1;
            r = r * i;
        } while (i != n && !std::isinf(r)); // 1755! overflows: no need to go on
        return r;
    }
    // 0! = 1 as for every other natural number.
    return 1;
}

Extended ComputeFunction(int index, Extended x, const EvalContext& context)
{
    std::optional<ParserErrorId> refusal;
    Extended result = TryComputeFunction(index, x, context, refusal);
    // ParserError does not return, so a refused call never hands back its placeholder 0.
    if (refusal)
        ParserError(*refusal, context);
    return result;
}

// refusal is set only when an argument is refused and is not cleared here, so it must be empty on
// entry.
Extended TryComputeFunction(int index, Extended x, const EvalContext& c, std::optional<ParserErrorId>& refusal)
{
    auto refuse = [&refusal](ParserErrorId id) {
        refusal = id;
        return 0.0L;
    };
    switch (index) {
    case fATAN: return FromRad(std::atan(x), c);
    case fCOS: return Cos(ToRad(x, c));
    case fSIN: return Sin(ToRad(x, c));
    case fTAN: {
        Extended a = ToRad(x, c);
        if (Cos(a) == 0)
            return refuse(ParserErrorId::ErrDivZero);
        return ReducedTan(a);
    }
    case fABS: return std::fabs(x);
    case fEXP: return fpu::Exp(x);
    case fLN:
        if (x <= 0)
            return refuse(ParserErrorId::ErrLogArg);
        return fpu::Log(x);
    case fLOG:
        if (x <= 0)
            return refuse(ParserErrorId::ErrLogArg);
        return fpu::Log(x) / fpu::Log(10.0L);
    case fSQRT:
        if (x < 0)
            return refuse(ParserErrorId::ErrSqrtArg);
        return fpu::Sqrt(x);
    case fSQR: return x * x;
    case fINT:
    case fROUND: return ToInt64Nearest(x);
    case fFRAC: return x - std::trunc(x);
    case fTRUNC: return ToInt64Truncated(x);
    // atan2 needs no division, so the ends work: ASIN(1) is atan2(1, 0), a right angle, and
    // ACOS(-1) is atan2(0, -1), a half turn.
    case fASIN: return FromRad(std::atan2(x, fpu::Sqrt(1 - x * x)), c);
    case fACOS: return FromRad(std::atan2(fpu::Sqrt(1 - x * x), x), c);
    case fSIGN: return x > 0 ? 1.0L : (x < 0 ? -1.0L : x);
    case fCOTAN: {
        Extended a = ToRad(x, c);
        if (Sin(a) == 0)
            return refuse(ParserErrorId::ErrDivZero);
        return 1 / ReducedTan(a);
    }
    case fCH: {
        // With h = e^x / 2, the term 0.25 / h equals e^-x / 2, which saves a second exponential.
        // For x = 0 both are 0.5, so CH gives 1 and SH gives 0.
        Extended h = fpu::Exp(x) / 2;
        return h + 0.25L / h;
    }
    case fSH: {
        Extended h = fpu::Exp(x) / 2;
        return h - 0.25L / h;
    }
    case fTH: {
        // Far out the result rounds to 1 or -1, while the square of e^x would overflow and leave
        // infinity over infinity; x = 6000 would do so.
        if (x > kThLimit)
            return 1;
        if (x < -kThLimit)
            return -1;
        Extended t = fpu::Exp(x);
        t = t * t;
        return (t - 1) / (t + 1);
    }
    case fACH:
        if (x <= 1)
            return 0;
        // For large x the root is indistinguishable from x, so the result is ln(2x). Adding kLn2
        // avoids both the square and the doubling, either of which could overflow.
        if (x > 1E10L)
            return kLn2 + fpu::Log(x);
        return fpu::Log(x + fpu::Sqrt((x - 1) * (x + 1)));
    case fASH: {
        if (x == 0)
            return 0;
        Extended a = std::fabs(x);
        // The argument of Ln1p equals a + sqrt(a^2 + 1) - 1, rearranged so that small a loses no
        // digits. For a = 0.75 it is 0.75 + 0.5625 / 2.25 = 1, giving ln 2.
        Extended r = a > 1E10L ? kLn2 + fpu::Log(a) : Ln1p(a + a * a / (fpu::Sqrt(a * a + 1) + 1));
        return x < 0 ? -r : r;
    }
    case fATH: {
        if (x == 0)
            return 0;
        Extended a = std::fabs(x);
        // Half of ln((1 + a) / (1 - a)), written for Ln1p: a = 0.5 gives 0.5 * ln 3. From 1 up a
        // huge finite value stands in, which avoids dividing by zero at 1.
        Extended r = a >= 1 ? kAthInfinity : 0.5L * Ln1p(2 * a / (1 - a));
        return x < 0 ? -r : r;
    }
    // RAD, DEG and GRAD read x in a fixed unit and return it in the current one: 180 through DEG
    // stays 180 in degree mode and becomes pi otherwise.
    case fRAD: return c.degreeMode ? x * 180 / kPi : x;
    case fDEG: return c.degreeMode ? x : x * kPi / 180;
    case fLOG2: return fpu::Log2(x);
    case fFACT: return Factorial(x);
    case fCTH: {
        Extended ex = fpu::Exp(x);
        Extended emx = fpu::Exp(x * -1);
        return (ex + emx) / (ex - emx);
    }
    case fSEC: {
        Extended a = ToRad(x, c);
        Extended cosine = Cos(a);
        if (cosine == 0)
            return refuse(ParserErrorId::ErrDivZero);
        return 1 / cosine;
    }
    case fCOSEC: {
        Extended a = ToRad(x, c);
        Extended sine = Sin(a);
        if (sine == 0)
            return refuse(ParserErrorId::ErrDivZero);
        return 1 / sine;
    }
    case fGRAD: return c.degreeMode ? x * kGradToRad * kRadToDeg : x * kPi / 200;
    // 212 gives 100 here, and CEILS turns 100 back into 212.
    case fFAHR: return (x - 32) * 5 / 9;
    case fCEILS: return x * 9 / 5 + 32;
    default: break;
    }
    // An unknown number raises a flag, not a refusal, so ComputeFunction returns 0 without an
    // error.
    std::feraiseexcept(FE_INVALID); // no such function
    return 0;
}
