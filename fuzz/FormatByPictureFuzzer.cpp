// FormatByPicture and FormatResult on every 80-bit pattern (NaNs, infinities,
// denormals, pseudo-denormals, unnormals), under each picture the program
// uses and any other picture text, with any pair of separators.
//
// Input: ten bytes of the value's bits, a picture selector, the precision,
// the decimal and thousands separators; for the free picture the rest of the
// input is the picture text.
//
// Properties:
// - nothing crashes, and a picture of another shape is refused only with
//   std::invalid_argument;
// - NaNs and unnormals read "NAN", infinities "INF" or "-INF", everything
//   below the normal range reads as zero does;
// - the fast decimal digits of a normal value equal the exact ones;
// - the result text of a finite value evaluates again (with "." as the
//   decimal separator) to a value within the precision it shows: half a unit
//   of its last place, plus the 18-digit limit of the digits shown. Where the
//   shown value lies beyond the range (the largest values rounded up) the
//   evaluation may overflow instead. Where the thousands separator is a
//   character the evaluator does not skip (an apostrophe, say), the money
//   picture's text does not read back, so only the other pictures are checked.
#include "EvalOutcome.h"

#include "core/format/DecimalDigits.h"
#include "core/format/ResultFormat.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

enum class Shape { Integer,
                   Fixed,
                   ExponentOnly,
                   Exponent,
                   Money,
                   Free };

struct Bits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

Extended FromBits(const Bits& bits)
{
    Extended value = 0;
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    std::memcpy(bytes + 8, &bits.signAndExponent, 2);
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::string Picture(Shape shape, int precision)
{
    switch (shape) {
    case Shape::Integer: return BuildResultFormat(false, 0, false);
    case Shape::Fixed: return BuildResultFormat(false, precision, false);
    case Shape::ExponentOnly: return BuildResultFormat(false, 0, true);
    case Shape::Exponent: return BuildResultFormat(false, precision, true);
    case Shape::Money: return BuildResultFormat(true, precision, false);
    case Shape::Free: break;
    }
    return {};
}

// Does the evaluator read past this thousands separator in a result text?
// FormatResult writes "," and "." as blanks; blanks and no-break spaces are
// skipped.
bool ReadsPast(char thousands)
{
    return thousands == ',' || thousands == '.' || thousands == ' ' || thousands == '\xA0';
}

void CheckReadsBack(Extended value, Shape shape, int precision, const std::string& result, const Detail& detail)
{
    const bool exponentForm = result.find('E') != std::string::npos;
    int fixedDecimals = shape == Shape::Money ? 2 : (shape == Shape::Integer ? 0 : precision);
    int significant = shape == Shape::Exponent ? precision + 1 : (shape == Shape::ExponentOnly ? 1 : 15);
    if (exponentForm && shape != Shape::Exponent && shape != Shape::ExponentOnly)
        significant = 15; // a fixed picture's fallback beyond 18 integer digits

    const Extended magnitude = std::fabs(value);
    Extended halfUnit;
    if (exponentForm)
        halfUnit = 0.5L * std::pow(10.0L, 1 - significant) * magnitude;
    else
        halfUnit = 0.5L * std::pow(10.0L, -fixedDecimals);
    // Rounding to 18 significant digits first, then the conversion back.
    const Extended digitLimit = 0.5E-17L * magnitude;

    const EvalOutcome back = EvaluateOutcome(result, true, '.');
    const Detail described = [&] { return detail() + "\nresult " + Quoted(result) + " reads " + back.Describe(); };
    if (back.kind == EvalOutcome::Kind::Fault && back.fault == FloatFaultKind::Overflow) {
        // The largest values, rounded up to the digits shown, lie beyond
        // the range.
        FUZZ_CHECK(magnitude + 2 * halfUnit > LDBL_MAX / (1 + 1E-17L), described());
        return;
    }
    FUZZ_CHECK(back.kind == EvalOutcome::Kind::Value, described());
    const Extended error = std::fabs(back.value - value);
    const Extended tolerance = (halfUnit + digitLimit) * (1 + 1E-9L) + std::fabs(back.value) * 0x1p-63L;
    FUZZ_CHECK(error <= tolerance,
               described() + "\nerror " + LongDoubleText(error) + " above " + LongDoubleText(tolerance));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fpu::InitFloatingPoint();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Bits bits;
    bits.significand = input.ConsumeIntegral<std::uint64_t>();
    bits.signAndExponent = input.ConsumeIntegral<std::uint16_t>();
    const auto shape = static_cast<Shape>(input.ConsumeIntegralInRange<int>(0, 5));
    const int precision = input.ConsumeIntegralInRange<int>(1, 32);
    Separators seps;
    seps.decimal = static_cast<char>(input.ConsumeIntegral<std::uint8_t>());
    seps.thousands = static_cast<char>(input.ConsumeIntegral<std::uint8_t>());

    const Extended value = FromBits(bits);
    std::string picture = Picture(shape, precision);
    if (shape == Shape::Free)
        picture = input.ConsumeRemainingBytesAsString();

    char bitText[40];
    std::snprintf(bitText, sizeof bitText, "%04X:%016llX", bits.signAndExponent,
                  static_cast<unsigned long long>(bits.significand));
    const Detail detail = [&] {
        return std::string("bits ") + bitText + " (" + LongDoubleText(value) + "), picture " + Quoted(picture) +
               ", separators " + Quoted(std::string{seps.decimal, seps.thousands});
    };

    std::string text;
    std::string result;
    try {
        text = FormatByPicture(picture, value, seps);
        result = FormatResult(value, picture, seps);
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(shape == Shape::Free, detail());
        return 0;
    }
    FUZZ_CHECK(!text.empty() && !result.empty(), detail());

    const int field = bits.signAndExponent & 0x7FFF;
    const bool negative = (bits.signAndExponent & 0x8000) != 0;
    const bool integerBit = (bits.significand >> 63) != 0;
    const bool infinite = field == 0x7FFF && integerBit && (bits.significand << 1) == 0;
    if (field == 0x7FFF || (field != 0 && !integerBit)) {
        const std::string expected = infinite ? (negative ? "-INF" : "INF") : "NAN";
        FUZZ_CHECK(text == expected && result == expected, detail() + "\ngives " + Quoted(text));
        return 0;
    }
    if (field == 0) {
        const std::string zero = FormatByPicture(picture, 0.0L, seps);
        FUZZ_CHECK(text == zero, detail() + "\ngives " + Quoted(text) + ", zero gives " + Quoted(zero));
        return 0;
    }

    const ExtendedParts parts = Decompose(value);
    FUZZ_CHECK(parts.kind == ExtendedParts::Kind::Normal, detail());
    const DecimalDigits fast = ToDecimalDigits(parts.significand, parts.binaryExponent);
    const DecimalDigits exact = ToDecimalDigitsExact(parts.significand, parts.binaryExponent);
    FUZZ_CHECK(fast.digits == exact.digits && fast.exponent == exact.exponent,
               detail() + "\nfast " + std::to_string(fast.digits) + "E" + std::to_string(fast.exponent) + ", exact " +
                   std::to_string(exact.digits) + "E" + std::to_string(exact.exponent));

    if (shape == Shape::Free || (shape == Shape::Money && !ReadsPast(seps.thousands)))
        return 0;
    CheckReadsBack(value, shape, precision, result, detail);
    return 0;
}
