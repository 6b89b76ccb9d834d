#include "core/engine/Funct.h"

#include "core/engine/DecimalText.h"
#include "core/engine/FloatFault.h"
#include "core/engine/LargeStack.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

// Characters that may follow a number literal or a constant: every code up
// to 32, ")", "*", "+", "-", "/", "^".
bool IsOperandEnd(unsigned char c)
{
    return c <= 32 || c == ')' || c == '*' || c == '+' || c == '-' || c == '/' || c == '^';
}

// Characters at which a complete sum stops.
bool IsSumEnd(unsigned char c)
{
    return c == 0 || c == ')' || c == ',' || c == '<' || c == '=' || c == '>';
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Characters the prepared text leaves out: control characters, blanks and
// no-break spaces.
bool IsDropped(unsigned char c) { return c <= 32 || c == 160; }

bool IsDigitOfBase(unsigned char c, int base)
{
    if (base == 16)
        return IsDigit(c) || (c >= 'A' && c <= 'F');
    return c >= '0' && c < '0' + base;
}

// How Run prepares each character: its upper-case form, whether it stays in
// the text, and how it changes the bracket depth.
struct PreparedChar {
    char upper;
    unsigned char kept;
    signed char depth;
};

const std::array<PreparedChar, 256> kPrepared = [] {
    std::array<PreparedChar, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c].upper = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        table[c].kept = !IsDropped(static_cast<unsigned char>(c));
        table[c].depth = static_cast<signed char>(c == '(' ? 1 : (c == ')' ? -1 : 0));
    }
    return table;
}();

// The function names with their lengths.
const std::array<std::string_view, kFunctionCount> kFunctionNameViews = [] {
    std::array<std::string_view, kFunctionCount> views{};
    for (int i = 0; i < kFunctionCount; ++i)
        views[i] = FunctionNames[i];
    return views;
}();

// Values of the named constants other than PI and E.
constexpr Extended kBohrRadius = 5.2917706E-11L;
constexpr Extended kLightSpeed = 299792458.0L;
constexpr Extended kElectricConstant = 8.85418782E-12L;
constexpr Extended kFaraday = 96484.56L;
constexpr Extended kGravitation = 6.672E-11L;
constexpr Extended kGravityAcceleration = 9.80665L;
constexpr Extended kPlanck = 6.626176E-34L;
constexpr Extended kBoltzmann = 1.380662E-23L;
constexpr Extended kMagneticConstant = 1.25663706144E-6L;
constexpr Extended kAvogadro = 6.022045E+23L;
constexpr Extended kLoschmidt = 2.7E+25L;
constexpr Extended kGasConstant = 8.31441L;
constexpr Extended kPi = 3.14159265358979323851L;

Extended DigitsToValue(std::string_view digits, int base)
{
    // place runs through the exact powers base^0, base^1, ... and overflows
    // exactly where the power of that position would; the overflow stays in
    // the status flags.
    Extended sum = 0;
    Extended place = 1;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            place = place * base;
            // From here on the literal overflows whatever its digits are;
            // going on would add an invalid operation (an infinite place
            // times a zero digit) to the overflow.
            if (std::isinf(place))
                break;
        }
        unsigned char c = static_cast<unsigned char>(digits[n - 1 - i]);
        int value = IsDigit(c) ? c - '0' : c - 'A' + 10;
        sum = sum + place * value;
    }
    return sum;
}

} // namespace

Extended Evaluate(std::string_view text, const EvalContext& context)
{
    fpu::ClearFaults();
    TRxMathParser parser(context);
    // Run drops blanks and no-break spaces itself while it prepares the text,
    // which saves a copy of every expression.
    return parser.Run(text);
}

Extended TRxMathParser::BinToValue(std::string_view digits) { return DigitsToValue(digits, 2); }
Extended TRxMathParser::OctToValue(std::string_view digits) { return DigitsToValue(digits, 8); }
Extended TRxMathParser::HexToValue(std::string_view digits) { return DigitsToValue(digits, 16); }

Extended TRxMathParser::Run(std::string_view text)
{
    // Upper-case ASCII letters, drop control characters and blanks, keep
    // everything else; a leading sign becomes a subtraction from zero.
    FText.assign(text.size() + 2, '\0');
    char* out = FText.data();
    std::size_t n = 0;
    for (char ch : text) {
        if (IsDropped(static_cast<unsigned char>(ch)))
            continue;
        if (ch == '+' || ch == '-')
            out[n++] = '0';
        break;
    }
    long depth = 0;
    long deepest = 0;
    const PreparedChar* table = kPrepared.data();
    for (const char ch : text) {
        const PreparedChar& p = table[static_cast<unsigned char>(ch)];
        depth += p.depth;
        deepest = depth > deepest ? depth : deepest;
        out[n] = p.upper;
        n += p.kept;
    }
    // A dropped character left its own code in the slot after the last kept
    // one; the closing NUL goes there.
    out[n] = '\0';
    FText.resize(n + 1); // the closing NUL belongs to the text
    if (depth != 0) {
        Fail(ParserErrorId::ErrBracket);
        RaiseFailure();
    }
    FPos = 0;
    FDepth = 0;
    if (deepest <= kNestingOnCallerStack)
        return ParseAll();

    // Deep nesting recurses once per level: parse on a stack that holds the
    // deepest nesting the parser follows. The error hook belongs to the
    // caller's thread, so the helper only counts its calls and the caller
    // makes them, in order, before the error is raised.
    int hookCalls = 0;
    EvalContext counting = FContext;
    counting.beforeParserError = [&hookCalls] { ++hookCalls; };
    TRxMathParser deep(counting);
    deep.FText = std::move(FText);
    Extended result = 0;
    RunWithLargeStack([&] {
        result = deep.ParseSum();
        deep.FaultAfter(result);
    });
    if (FContext.beforeParserError)
        for (int i = 0; i < hookCalls; ++i)
            FContext.beforeParserError();
    if (deep.Failed())
        deep.RaiseFailure();
    return result;
}

Extended TRxMathParser::ParseAll()
{
    Extended result = ParseSum();
    if (Failed())
        RaiseFailure();
    return result;
}

void TRxMathParser::Fail(ParserErrorId id)
{
    if (FContext.beforeParserError)
        FContext.beforeParserError();
    FFailure = Failure::Parser;
    FFailedId = id;
}

bool TRxMathParser::FaultAfter(Extended x)
{
    unsigned flags = fpu::FaultsAfter(x);
    if (!flags) [[likely]]
        return false;
    fpu::ClearFaults();
    FFailure = Failure::Fault;
    FFaultFlags = flags;
    return true;
}

bool TRxMathParser::ArithmeticFaultAfter(Extended x)
{
    if (!fpu::ArithmeticFaultsAfter(x)) [[likely]]
        return false;
    return FaultAfter(x);
}

void TRxMathParser::RaiseFailure() const
{
    if (FFailure == Failure::Fault)
        fpu::RaiseFault(FFaultFlags);
    if (FFailedId == ParserErrorId::ErrNesting)
        throw ERxNestingError(ParserErrorMessage(FFailedId));
    throw ERxParserError(ParserErrorMessage(FFailedId));
}

void TRxMathParser::EnterNesting()
{
    if (++FDepth > kMaxNesting)
        Fail(ParserErrorId::ErrNesting);
}

Extended TRxMathParser::ParseSum()
{
    Extended v = ParseProduct();
    if (Failed())
        return 0;
    for (;;) {
        const unsigned char c = Current();
        if (c != '+' && c != '-')
            break;
        ++FPos;
        Extended rhs = ParseProduct();
        if (Failed())
            return 0;
        v = c == '+' ? v + rhs : v - rhs;
        if (ArithmeticFaultAfter(v))
            return 0;
    }
    if (!IsSumEnd(Current())) {
        Fail(ParserErrorId::ErrSyntax);
        return 0;
    }
    return v;
}

Extended TRxMathParser::ParseProduct()
{
    Extended v = ParsePower();
    if (Failed())
        return 0;
    for (;;) {
        const unsigned char c = Current();
        if (c == '*') {
            ++FPos;
            Extended rhs = ParsePower();
            if (Failed())
                return 0;
            v = v * rhs;
            if (ArithmeticFaultAfter(v))
                return 0;
        } else if (c == '/') {
            ++FPos;
            // Whatever fails while the divisor is evaluated or the quotient
            // formed is reported as a division by zero; only the nesting
            // limit goes through as it is.
            Extended divisor = ParsePower();
            if (Failed()) {
                if (FFailure == Failure::Parser && FFailedId == ParserErrorId::ErrNesting)
                    return 0;
                Fail(ParserErrorId::ErrDivZero);
                return 0;
            }
            v = v / divisor;
            if (fpu::ArithmeticFaultsAfter(v)) {
                fpu::ClearFaults();
                Fail(ParserErrorId::ErrDivZero);
                return 0;
            }
        } else {
            return v;
        }
    }
}

Extended TRxMathParser::ParsePower()
{
    Extended v = ParseOperand();
    if (Failed())
        return 0;
    while (Current() == '^') {
        ++FPos;
        Extended exponent = ParseOperand();
        if (Failed())
            return 0;
        v = Power(v, exponent);
        if (FaultAfter(v))
            return 0;
    }
    return v;
}

Extended TRxMathParser::ParseOperand()
{
    if (Current() == '(') {
        ++FPos;
        EnterNesting();
        if (Failed())
            return 0;
        Extended v = ParseSum();
        if (Failed())
            return 0;
        if (Current() != ')') {
            Fail(ParserErrorId::ErrBracket);
            return 0;
        }
        ++FPos;
        --FDepth;
        return v;
    }
    Extended value;
    if (ReadNumber(value))
        return value;
    if (Failed())
        return 0;
    if (ReadConstant(value))
        return value;
    int index;
    if (ReadFunctionName(index)) {
        ++FPos;
        EnterNesting();
        if (Failed())
            return 0;
        Extended argument = ParseSum();
        if (Failed())
            return 0;
        // A fault of the computation itself is a floating-point error; the
        // function's own argument checks report their errors.
        std::optional<ParserErrorId> refusal;
        Extended result = TryComputeFunction(index, argument, FContext, refusal);
        if (refusal) {
            fpu::ClearFaults();
            Fail(*refusal);
            return 0;
        }
        if (fpu::FaultsAfter(result)) {
            fpu::ClearFaults();
            Fail(ParserErrorId::ErrFloat);
            return 0;
        }
        if (Current() != ')') {
            Fail(ParserErrorId::ErrBracket);
            return 0;
        }
        ++FPos;
        --FDepth;
        return result;
    }
    Fail(ParserErrorId::ErrSyntax);
    return 0;
}

bool TRxMathParser::ReadNumber(Extended& value)
{
    const std::size_t saved = FPos;
    const unsigned char separator = static_cast<unsigned char>(FContext.decimalSeparator);
    const unsigned char c = Current();
    bool ok = false;
    int base = 10;
    std::size_t begin = FPos;

    if (c == 'B' || c == 'O' || c == '$') {
        // A prefix and the digits of its base that follow it.
        base = c == 'B' ? 2 : (c == 'O' ? 8 : 16);
        begin = ++FPos;
        while (IsDigitOfBase(Current(), base))
            ++FPos;
        ok = FPos > begin;
    } else if (c == '+' || c == '-' || c == '.' || IsDigit(c) || c == separator) {
        // The literal runs on over digits, points and exponent letters; a
        // sign right after an exponent letter belongs to it. Whether that
        // makes a number is the conversion's to say: "5.", ".5", "-.5" and
        // "5.E3" do, "1.2.3" and "2E" do not.
        ++FPos;
        for (;;) {
            unsigned char d = Current();
            if (!(d == '.' || IsDigit(d) || d == 'E' || d == 'e' || d == separator))
                break;
            ++FPos;
            if (d == 'E' && (Current() == '+' || Current() == '-'))
                ++FPos;
        }
        Extended converted = 0;
        switch (ParseDecimal(std::string_view(FText.data() + begin, FPos - begin), converted,
                             static_cast<char>(separator))) {
        case DecimalStatus::Converted:
            ok = true;
            value = converted;
            break;
        case DecimalStatus::NotANumber: break;
        case DecimalStatus::Overflow:
            // A literal beyond the Extended range overflows as it is read.
            FFailure = Failure::Fault;
            FFaultFlags = fpu::kOverflow;
            return false;
        }
    }

    if (ok && !IsOperandEnd(Current()))
        ok = false;
    if (!ok) {
        value = 0;
        FPos = saved;
        return false;
    }
    if (base != 10) {
        std::string_view digits(FText.data() + begin, FPos - begin);
        value = base == 2 ? BinToValue(digits) : (base == 8 ? OctToValue(digits) : HexToValue(digits));
        if (FaultAfter(value))
            return false;
    }
    return true;
}

bool TRxMathParser::ReadConstant(Extended& value)
{
    const unsigned char c = Current();
    const unsigned char next = At(FPos + 1);
    std::size_t length = 0;
    auto single = [&](Extended v) {
        if (IsOperandEnd(next)) {
            value = v;
            length = 1;
        }
    };
    auto pair = [&](unsigned char second, Extended v) {
        if (next == second && IsOperandEnd(At(FPos + 2))) {
            value = v;
            length = 2;
        }
    };
    switch (c) {
    case 'A': single(kBohrRadius); break;
    case 'C': single(kLightSpeed); break;
    case 'E':
        single(std::exp(1.0L));
        if (!length)
            pair('0', kElectricConstant);
        break;
    case 'F': single(kFaraday); break;
    case 'G':
        single(kGravitation);
        if (!length)
            pair('0', kGravityAcceleration);
        break;
    case 'H': single(kPlanck); break;
    case 'K': single(kBoltzmann); break;
    case 'M': single(kMagneticConstant); break;
    case 'N':
        pair('A', kAvogadro);
        if (!length)
            pair('L', kLoschmidt);
        break;
    case 'P': pair('I', FContext.degreeMode ? 180.0L : kPi); break;
    case 'R': single(kGasConstant); break;
    default: break;
    }
    if (!length)
        return false;
    FPos += length;
    return true;
}

bool TRxMathParser::ReadFunctionName(int& index)
{
    const unsigned char c = Current();
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'))
        return false;
    const std::size_t available = FText.size() - FPos;
    for (int i = 0; i < kFunctionCount; ++i) {
        const std::string_view name = kFunctionNameViews[i];
        // The text is upper case already, and the NUL at its end never
        // matches a letter, so this never reads past it.
        if (name[0] == c && name.size() < available &&
            std::memcmp(FText.data() + FPos, name.data(), name.size()) == 0 && FText[FPos + name.size()] == '(') {
            FPos += name.size();
            index = i;
            return true;
        }
    }
    return false;
}
