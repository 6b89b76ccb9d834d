/*
 * Computes a formula straight from its characters by recursive descent, without building tokens or
 * a tree. Evaluate hands the text to Run, which puts it into a plain form in FText and starts
 * ParseSum; that descends through ParseProduct and ParsePower to ParseOperand, which goes back to
 * ParseSum for brackets and function arguments. They share the cursor FPos: a reader that does not
 * recognise its operand leaves FPos as it was, so the next one can try. Results pass through
 * fpu::Check, so a bad step stops the evaluation.
 */
#include "engine/Funct.h"

#include "engine/DecimalText.h"
#include "engine/FloatFault.h"
#include "engine/LargeStack.h"
#include "engine/UnString.h"

#include <cmath>
#include <cstring>

namespace {

// Characters that may follow a number literal or a constant: every code up
// to 32, ")", "*", "+", "-", "/", "^".
bool IsOperandEnd(unsigned char c)
{
    // The NUL that Run puts behind the text counts as a code up to 32, so an operand may be the
    // last thing in it.
    return c <= 32 || c == ')' || c == '*' || c == '+' || c == '-' || c == '/' || c == '^';
}

// Characters at which a complete sum stops.
bool IsSumEnd(unsigned char c)
{
    return c == 0 || c == ')' || c == ',' || c == '<' || c == '=' || c == '>';
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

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
    // Goes from the last digit to the first, so i is the power of the base: "1F" in base 16 gives
    // 15 * 1 + 1 * 16 = 31. Letters must be upper case, which Run sees to.
    Extended sum = 0;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(digits[n - 1 - i]);
        int value = IsDigit(c) ? c - '0' : c - 'A' + 10;
        Extended place = fpu::Check(Power(base, static_cast<Extended>(i)));
        sum = fpu::Check(sum + place * value);
    }
    return sum;
}

} // namespace

Extended Evaluate(std::string_view text, const EvalContext& context)
{
    // A fault left over from earlier work must not be charged to this formula.
    fpu::ClearFaults();
    TRxMathParser parser(context);
    return parser.Run(StripSpaces(text));
}

Extended TRxMathParser::BinToValue(std::string_view digits) { return DigitsToValue(digits, 2); }
Extended TRxMathParser::OctToValue(std::string_view digits) { return DigitsToValue(digits, 8); }
Extended TRxMathParser::HexToValue(std::string_view digits) { return DigitsToValue(digits, 16); }

Extended TRxMathParser::Run(std::string_view text)
{
    FText.clear();
    // Two more than the text: one for the zero put in front of a sign, one for the closing NUL.
    FText.reserve(text.size() + 2);
    // A leading sign becomes a subtraction from zero.
    for (char ch : text) {
        if (static_cast<unsigned char>(ch) <= 32)
            continue;
        // With the zero the sign binds weaker than a power: "-2^2" becomes "0-2^2" and gives -4,
        // while "(-2)^2" gives 4 because there ReadNumber takes the sign as part of the literal.
        if (ch == '+' || ch == '-')
            FText += '0';
        break;
    }
    // This pass checks the balance, not the order: ")(" ends at depth 0 and is refused later by
    // the parser. The deepest level decides which stack the parsing runs on.
    long depth = 0;
    long deepest = 0;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '(') {
            if (++depth > deepest)
                deepest = depth;
        } else if (c == ')') {
            --depth;
        }
        if (c > 32)
            FText += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : ch;
    }
    if (depth != 0)
        Fail(ParserErrorId::ErrBracket);
    FPos = 0;
    FText += '\0';
    // A run that ended in an error leaves its levels counted, so the count starts afresh.
    depth_ = 0;
    if (deepest <= kNestingOnCallerStack)
        return ParseSum();

    // Deep nesting recurses once per level: parse on a stack that holds the
    // deepest nesting the parser follows. The error hook belongs to the
    // caller's thread, so the helper only counts its calls and the caller
    // makes them, in order, before the error travels on.
    Extended result = 0;
    // A count and not a flag, as one formula can fail twice: an error inside a divisor is caught
    // in ParseProduct and raised again as a division by zero.
    int hookCalls = 0;
    EvalContext counting = context_;
    counting.beforeParserError = [&hookCalls] { ++hookCalls; };
    TRxMathParser deep(counting);
    // The text is already prepared, so ParseSum is called directly; a second Run would put another
    // zero in front and close the text twice.
    deep.FText = std::move(FText);
    try {
        RunWithLargeStack([&] { result = deep.ParseSum(); });
    } catch (...) {
        if (context_.beforeParserError)
            for (int i = 0; i < hookCalls; ++i)
                context_.beforeParserError();
        throw;
    }
    return result;
}

void TRxMathParser::EnterNesting()
{
    // Brackets and function calls share this count. ParseOperand takes the level back once the
    // closing bracket is read; a nesting of exactly kMaxNesting still passes.
    if (++depth_ > kMaxNesting)
        Fail(ParserErrorId::ErrNesting);
}

Extended TRxMathParser::ParseSum()
{
    // Works from left to right, so 10-4-3 is (10-4)-3 = 3. The character that ends the sum stays
    // unread for the caller to judge.
    Extended v = ParseProduct();
    for (;;) {
        unsigned char c = Current();
        if (c == '+') {
            ++FPos;
            Extended rhs = ParseProduct();
            v = fpu::Check(v + rhs);
        } else if (c == '-') {
            ++FPos;
            Extended rhs = ParseProduct();
            v = fpu::Check(v - rhs);
        } else {
            break;
        }
    }
    // Catches an operand that follows another without an operator: in "(2)3" the sum stops at the
    // 3, which is a syntax error and not a multiplication.
    if (!IsSumEnd(Current()))
        Fail(ParserErrorId::ErrSyntax);
    return v;
}

Extended TRxMathParser::ParseProduct()
{
    // Multiplication and division rank equally and go from left to right: 8/2*4 is 16.
    Extended v = ParsePower();
    for (;;) {
        unsigned char c = Current();
        if (c == '*') {
            ++FPos;
            Extended rhs = ParsePower();
            v = fpu::Check(v * rhs);
        } else if (c == '/') {
            ++FPos;
            // Whatever fails while the divisor is evaluated or the quotient
            // formed is reported as a division by zero.
            try {
                Extended divisor = ParsePower();
                v = fpu::Check(v / divisor);
            } catch (const ERxNestingError&) {
                // Must stand before the general handler, which would turn too deep a nesting into
                // a division by zero.
                throw;
            } catch (...) {
                Fail(ParserErrorId::ErrDivZero);
            }
        } else {
            return v;
        }
    }
}

Extended TRxMathParser::ParsePower()
{
    // Powers also group from the left: 2^3^2 is (2^3)^2 = 64, not 512. An exponent may carry a
    // sign if it is a literal, as in 2^-3, since ReadNumber accepts one.
    Extended v = ParseOperand();
    while (Current() == '^') {
        ++FPos;
        Extended exponent = ParseOperand();
        v = fpu::Check(Power(v, exponent));
    }
    return v;
}

Extended TRxMathParser::ParseOperand()
{
    if (Current() == '(') {
        ++FPos;
        EnterNesting();
        Extended v = ParseSum();
        // ParseSum also stops at a comma, a comparison sign or the end of the text, so the bracket
        // has to be checked here.
        if (Current() != ')')
            Fail(ParserErrorId::ErrBracket);
        ++FPos;
        --depth_;
        return v;
    }
    Extended value;
    if (ReadNumber(value))
        return value;
    if (ReadConstant(value))
        return value;
    int index;
    if (ReadFunctionName(index)) {
        // ReadFunctionName leaves FPos on the opening bracket, which is skipped here.
        ++FPos;
        EnterNesting();
        // Evaluated outside the try block, so an error in the argument keeps its own kind instead
        // of becoming ErrFloat.
        Extended argument = ParseSum();
        Extended result;
        // A failure of the computation itself is a floating-point error,
        // unless the function reported its own.
        try {
            result = fpu::Check(ComputeFunction(index, argument, context_));
        } catch (const ERxParserError&) {
            throw;
        } catch (...) {
            Fail(ParserErrorId::ErrFloat);
        }
        // A function takes one argument: a comma after it ends the sum and fails here, after the
        // function has been computed.
        if (Current() != ')')
            Fail(ParserErrorId::ErrBracket);
        ++FPos;
        --depth_;
        return result;
    }
    Fail(ParserErrorId::ErrSyntax);
}

bool TRxMathParser::ReadNumber(Extended& value)
{
    // Kept so that a refused literal gives back all its characters for ReadConstant and
    // ReadFunctionName.
    const std::size_t saved = FPos;
    const unsigned char separator = static_cast<unsigned char>(context_.decimalSeparator);
    std::string digits;
    bool ok = false;
    int base = 10;
    unsigned char c = Current();

    // Skips the prefix and gathers the digits of the base. A prefix without digits is no number,
    // and "B102" stops at the 2, which the check for an operand end then refuses.
    auto collect = [&](auto isDigitOfBase) {
        ++FPos;
        while (isDigitOfBase(Current())) {
            digits += static_cast<char>(Current());
            ++FPos;
        }
        ok = !digits.empty();
    };

    if (c == 'B') {
        base = 2;
        collect([](unsigned char d) { return d == '0' || d == '1'; });
    } else if (c == 'O') {
        base = 8;
        collect([](unsigned char d) { return d >= '0' && d <= '7'; });
    } else if (c == '$') {
        base = 16;
        collect([](unsigned char d) { return IsDigit(d) || (d >= 'A' && d <= 'F'); });
    } else {
        auto isBody = [&](unsigned char d) { return d == '.' || IsDigit(d) || d == 'E' || d == 'e' || d == separator; };
        bool isStart = c == '+' || c == '-' || c == '.' || IsDigit(c) || c == separator;
        if (isStart) {
            // The point is supplied at once, so ".5" is gathered as "0.5"; a signed "-.5" gets its
            // zero below and becomes "-0.5".
            if (c == '.' || c == separator)
                digits = "0.";
            else
                digits = static_cast<char>(c);
            ++FPos;
            if ((digits == "+" || digits == "-") && (Current() == '.' || Current() == separator))
                digits += '0';
            // Gathers loosely and leaves the shape to ConvertDecimal: "1.2.3" is collected whole
            // and refused there.
            while (isBody(Current())) {
                unsigned char d = Current();
                if (d == separator)
                    d = '.';
                digits += static_cast<char>(d);
                if (d == 'E') {
                    // Fills the empty fraction before an exponent: "2.E3" becomes "2.0E3".
                    if (digits.size() >= 2 && digits[digits.size() - 2] == '.')
                        digits.insert(digits.size() - 1, 1, '0');
                    ++FPos;
                    // The sign is taken here because the loop would stop at it: "1E-3" would end
                    // after the E.
                    if (Current() == '+' || Current() == '-') {
                        digits += static_cast<char>(Current());
                        ++FPos;
                    }
                } else {
                    ++FPos;
                }
            }
            if (!digits.empty() && digits.back() == '.' && digits.find('E') == std::string::npos)
                digits += '0';
            Extended converted = 0;
            // Returns false for a malformed text; a number too large, such as 1E5000, raises an
            // overflow fault instead.
            ok = ConvertDecimal(digits, converted);
            if (ok)
                value = converted;
        }
    }

    // Without this "2PI" would be read as 2 with the rest left over; it is refused as a number
    // instead.
    if (ok && !IsOperandEnd(Current()))
        ok = false;
    if (!ok) {
        value = 0;
        FPos = saved;
        return false;
    }
    if (base == 2)
        value = BinToValue(digits);
    else if (base == 8)
        value = OctToValue(digits);
    else if (base == 16)
        value = HexToValue(digits);
    return true;
}

bool TRxMathParser::ReadConstant(Extended& value)
{
    const unsigned char c = Current();
    // A constant counts only if an operand end follows its name, so a longer name that begins with
    // the same letter is left for ReadFunctionName. A length of 0 means nothing has matched yet.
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
        // "E0" fails as the single E because the 0 is no operand end, and is then tried as a pair.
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
    // In degree mode PI stands for half a turn in degrees, so PI/2 gives 90.
    case 'P': pair('I', context_.degreeMode ? 180.0L : kPi); break;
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
    // The bracket must follow the name directly, so a name that is the beginning of a longer one
    // is not mistaken for it, whatever the order of the table.
    for (int i = 0; i < kFunctionCount; ++i) {
        const char* name = FunctionNames[i];
        const std::size_t length = std::strlen(name);
        // The text is upper case already, and the NUL at its end never
        // matches a letter, so this never reads past it.
        if (length < available && std::memcmp(FText.data() + FPos, name, length) == 0 &&
            FText[FPos + length] == '(') {
            FPos += length;
            index = i;
            return true;
        }
    }
    return false;
}
