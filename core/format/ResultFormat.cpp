#include "core/format/ResultFormat.h"

#include "core/format/DecimalDigits.h"
#include "core/format/FormatPicture.h"

#include <algorithm>
#include <cstdint>

namespace {

// Significant digits left after rounding, trailing zeros dropped.
struct KeptDigits {
    char text[kSignificantDigits];
    int count;
    int exponent; // integer digits, as in DecimalDigits
};

// Rounds the 18-digit form half away from zero to at most `keep` digits
// (0..18). Rounding the decimal form rather than the binary value is what
// makes 1.005 show as 1.01 at two decimals.
KeptDigits KeepDigits(const DecimalDigits& d, int keep)
{
    KeptDigits kept{};
    kept.exponent = d.exponent;
    std::uint64_t value = d.digits;
    if (keep < kSignificantDigits) {
        const std::uint64_t divisor = PowerOfTen64(kSignificantDigits - keep);
        const std::uint64_t rest = value % divisor;
        value /= divisor;
        if (rest >= divisor / 2 && ++value == PowerOfTen64(keep)) {
            value = 1;
            ++kept.exponent;
        }
    }
    if (value == 0)
        return kept;
    while (value % 10 == 0)
        value /= 10;
    char reversed[kSignificantDigits];
    int n = 0;
    for (; value != 0; value /= 10)
        reversed[n++] = static_cast<char>('0' + value % 10);
    kept.count = n;
    for (int i = 0; i < n; ++i)
        kept.text[i] = reversed[n - 1 - i];
    return kept;
}

// Enough for the longest rendering the picture limits allow.
constexpr int kBufferSize = kMaxPicturePrefix + 1 + 18 + 6 + 1 + kMaxPictureFraction + 8;

class Writer {
public:
    void Put(char c) { buffer_[size_++] = c; }
    void Put(std::string_view text)
    {
        std::copy(text.begin(), text.end(), buffer_ + size_);
        size_ += static_cast<int>(text.size());
    }
    void PutInteger(int value)
    {
        if (value < 0) {
            Put('-');
            value = -value;
        }
        char reversed[12];
        int n = 0;
        do {
            reversed[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0)
            Put(reversed[--n]);
    }
    std::string Text() const { return std::string(buffer_, static_cast<std::size_t>(size_)); }

private:
    char buffer_[kBufferSize];
    int size_ = 0;
};

struct Marks {
    char decimal;
    char thousands;
};

void PutExponentForm(Writer& out, const KeptDigits& s, int minFraction, char decimal)
{
    out.Put(s.count > 0 ? s.text[0] : '0');
    const int fraction = std::max(s.count - 1, minFraction);
    if (fraction > 0) {
        out.Put(decimal);
        for (int i = 1; i <= fraction; ++i)
            out.Put(i < s.count ? s.text[i] : '0');
    }
    out.Put('E');
    out.PutInteger(s.count > 0 ? s.exponent - 1 : 0);
}

void PutFixedForm(Writer& out, const PictureSection& section, const KeptDigits& s, Marks marks)
{
    const int e = s.exponent;
    if (e >= 1) {
        for (int i = 0; i < e; ++i) {
            out.Put(i < s.count ? s.text[i] : '0');
            const int after = e - 1 - i;
            if (section.grouping && after > 0 && after % 3 == 0)
                out.Put(marks.thousands);
        }
    } else {
        out.Put('0');
    }

    // Fraction: the digits after the first e, or -e zeros and all digits.
    const int leadingZeros = e >= 1 ? 0 : -e;
    const int firstDigit = e >= 1 ? e : 0;
    const int digitsInFraction = std::max(s.count - firstDigit, 0);
    const int length = std::max(leadingZeros + digitsInFraction, section.minFraction);
    if (length == 0)
        return;
    out.Put(marks.decimal);
    for (int i = 0; i < length; ++i) {
        if (i < leadingZeros)
            out.Put('0');
        else if (i - leadingZeros < digitsInFraction)
            out.Put(s.text[firstDigit + i - leadingZeros]);
        else
            out.Put('0');
    }
}

void PutSection(Writer& out, const PictureSection& section, const KeptDigits& s, Marks marks)
{
    out.Put(section.prefix);
    if (section.exponent)
        PutExponentForm(out, s, section.minFraction, marks.decimal);
    else
        PutFixedForm(out, section, s, marks);
}

void PutZero(Writer& out, const PictureSection& section, Marks marks)
{
    PutSection(out, section, KeptDigits{{}, 0, 0}, marks);
}

std::string Render(const FormatPicture& picture, Extended value, Marks marks)
{
    Writer out;
    const ExtendedParts parts = Decompose(value);
    switch (parts.kind) {
    case ExtendedParts::Kind::NotANumber:
        return "NAN";
    case ExtendedParts::Kind::Infinite:
        return parts.negative ? "-INF" : "INF";
    case ExtendedParts::Kind::Zero:
        PutZero(out, picture.positive, marks);
        return out.Text();
    case ExtendedParts::Kind::Normal:
        break;
    }

    const DecimalDigits d = ToDecimalDigits(parts.significand, parts.binaryExponent);
    const bool ownNegativeSection = parts.negative && picture.hasNegativeSection;
    const PictureSection& section = ownNegativeSection ? picture.negative : picture.positive;

    const int keep = section.exponent ? 1 + section.maxFraction : d.exponent + section.maxFraction;
    if (keep < 0) {
        PutZero(out, picture.positive, marks);
        return out.Text();
    }
    const KeptDigits s = KeepDigits(d, std::min(keep, kSignificantDigits));

    if (s.count == 0) {
        // Rounded away entirely: unsigned, but the fraction keeps its zeros
        // ("0,000000" at six decimals).
        if (picture.positive.exponent)
            PutZero(out, picture.positive, marks);
        else
            PutSection(out, picture.positive, s, marks);
        return out.Text();
    }

    if (!section.exponent && s.exponent > kSignificantDigits) {
        // Too many integer digits for a fixed picture: 15 significant digits
        // in exponent form, whatever the picture says.
        if (parts.negative)
            out.Put('-');
        PutExponentForm(out, KeepDigits(d, 15), 0, marks.decimal);
        return out.Text();
    }

    if (parts.negative && !ownNegativeSection)
        out.Put('-');
    PutSection(out, section, s, marks);
    return out.Text();
}

// The parsed form of the picture used last. Every result of a session is
// written with the same picture, so parsing it once saves a third of the
// formatting time.
const FormatPicture& ParsedPicture(const std::string& picture)
{
    thread_local std::string cachedText;
    thread_local FormatPicture cached;
    thread_local bool valid = false;
    if (!valid || cachedText != picture) {
        valid = false;
        cachedText = picture;
        cached = ParseFormatPicture(cachedText); // views into cachedText
        valid = true;
    }
    return cached;
}

} // namespace

std::string BuildResultFormat(bool money, int precision, bool exponent)
{
    if (money)
        return ",0.00;-,0.00";
    precision = std::clamp(precision, 0, 32);
    std::string format = "0";
    if (precision > 0) {
        format += '.';
        format.append(static_cast<std::size_t>(precision), '#');
    }
    if (exponent)
        format += "E-0";
    return format;
}

std::string FormatByPicture(const std::string& picture, Extended value, const Separators& seps)
{
    return Render(ParsedPicture(picture), value, Marks{seps.decimal, seps.thousands});
}

std::string FormatResult(Extended value, const std::string& resultFormat, const Separators& seps)
{
    // The decimal point is written as "." directly rather than replaced
    // afterwards, so that a "," or "." thousands separator cannot turn into a
    // second point: groups of those locales become blanks instead.
    const char thousands = seps.thousands == ',' || seps.thousands == '.' ? ' ' : seps.thousands;
    return Render(ParsedPicture(resultFormat), value, Marks{'.', thousands});
}

std::string RemoveBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}
