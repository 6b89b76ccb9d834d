#include "core/memory/Statistics.h"

#include "core/text/Cp1251.h"
#include "core/engine/FloatFault.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The fault flags, read only once all five running values of an item exist:
// the empty statement takes them as inputs, and the flag read that follows is
// a volatile statement too, so neither can move before the arithmetic.
inline unsigned FaultsAfterItem(Extended p, Extended s1, Extended s2, Extended s3, Extended s4)
{
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    __asm__ __volatile__(""
                         :
                         : "f"(p), "f"(s1), "f"(s2), "f"(s3), "f"(s4));
#else
    volatile Extended sink[] = {p, s1, s2, s3, s4};
    (void)sink;
#endif
    return fpu::FaultsAfter(s4);
}

// A running value that has left the range: from finite values it first
// becomes an infinity, by an overflow. Checked at the item where that
// happens, since later items may turn the infinity into NaN (0 * inf,
// inf - inf), which is no new fault of the user's numbers.
void NoteIfFailed(Extended value, unsigned& fault)
{
    if (!fault && !std::isfinite(value))
        fault = std::isnan(value) ? fpu::kInvalid : fpu::kOverflow;
}

// The product and the sums of the first to fourth powers, in list order.
struct RawSums {
    Extended P = 1, S1 = 0, S2 = 0, S3 = 0, S4 = 0;
    unsigned faultP = 0, faultS1 = 0, faultS2 = 0, faultS3 = 0, faultS4 = 0;

    void Add(Extended x)
    {
        // Integer powers by repeated squaring, each product rounded to
        // Extended: x^3 = x * (x * x), x^4 = (x * x) * (x * x).
        const Extended square = x * x;
        P = x * P;
        S1 = x + S1;
        S2 = square + S2;
        S3 = x * square + S3;
        S4 = square * square + S4;
    }
    unsigned Faults() const { return FaultsAfterItem(P, S1, S2, S3, S4); }
    void NoteFailed()
    {
        NoteIfFailed(P, faultP);
        NoteIfFailed(S1, faultS1);
        NoteIfFailed(S2, faultS2);
        NoteIfFailed(S3, faultS3);
        NoteIfFailed(S4, faultS4);
        fpu::ClearFaults();
    }
};

// The running sums over the values. A product or sum that leaves the range
// of Extended is marked failed by the overflow that ended it, at the item
// where that happened, and the others go on. The flags are read once a
// block: a block that raised one is summed again item by item from where it
// began, which gives the same sums.
RawSums SumPowers(const std::vector<PackedExtended>& values)
{
    constexpr std::size_t kBlock = 512;
    RawSums sums;
    for (std::size_t begin = 0; begin < values.size(); begin += kBlock) {
        const std::size_t end = std::min(values.size(), begin + kBlock);
        const RawSums before = sums;
        for (std::size_t i = begin; i < end; ++i)
            sums.Add(Unpack(values[i]));
        if (sums.Faults()) [[unlikely]] {
            sums = before;
            fpu::ClearFaults();
            for (std::size_t i = begin; i < end; ++i) {
                sums.Add(Unpack(values[i]));
                if (sums.Faults())
                    sums.NoteFailed();
            }
        }
    }
    // Values handed in directly (not through the engine) may be infinite
    // without any flag.
    sums.NoteFailed();
    return sums;
}

struct Range {
    Extended smallest = 0, largest = 0;
};

Range RangeOf(const std::vector<PackedExtended>& values)
{
    Range range;
    if (values.empty())
        return range;
    range.smallest = range.largest = Unpack(values.front());
    for (const PackedExtended& packed : values) {
        const Extended x = Unpack(packed);
        range.smallest = x < range.smallest ? x : range.smallest;
        range.largest = x > range.largest ? x : range.largest;
    }
    return range;
}

// The first fault among the quantities a statistic is computed from.
unsigned Inherited(std::initializer_list<unsigned> faults)
{
    for (unsigned f : faults)
        if (f)
            return f;
    return 0;
}

// The fault flags the computation of value raised (those of earlier steps
// having been cleared), cleared again for the next step.
unsigned OwnFault(Extended value)
{
    const unsigned flags = fpu::FaultsAfter(value);
    if (flags) [[unlikely]]
        fpu::ClearFaults();
    return flags;
}

// The power of two 2^k by which the deviations of values between smallest
// and largest are divided so that they lie below 2 in magnitude: their
// squares, cubes and fourth powers then neither overflow nor (the largest of
// them) underflow, whatever the size of the spread. The division by a power
// of two is exact, so the scaled deviations round as the plain ones would.
int DeviationScale(Extended smallest, Extended largest)
{
    // Half the range, halved before the subtraction so that it cannot
    // overflow; a bit lost from a subnormal half changes only the estimate.
    const Extended halfRange = largest / 2 - smallest / 2;
    // 2^-k itself must be a number: k from -16383 (2^16383 the largest power
    // of two) to 16383.
    constexpr int kLargest = 16383;
    if (halfRange == 0)
        return -kLargest; // two neighbouring subnormal numbers
    // halfRange < 2^(h+1), so every deviation, at most the range, is below
    // 2^(h+2) = 2 * 2^k.
    const int k = std::ilogb(halfRange) + 1;
    return k < -kLargest ? -kLargest : k > kLargest ? kLargest
                                                    : k;
}

// The sum of the scaled deviations from a provisional mean.
Extended SumDeviations(const std::vector<PackedExtended>& values, Extended scale, Extended scaledMean)
{
    Extended sum = 0;
    for (const PackedExtended& packed : values)
        sum += Unpack(packed) * scale - scaledMean;
    return sum;
}

// The sums of the first to fourth powers of the scaled deviations from the
// mean.
struct DeviationSums {
    Extended T1 = 0, T2 = 0, T3 = 0, T4 = 0;
};

DeviationSums SumDeviationPowers(const std::vector<PackedExtended>& values, Extended scale, Extended scaledMean)
{
    DeviationSums t;
    for (const PackedExtended& packed : values) {
        const Extended e = Unpack(packed) * scale - scaledMean;
        const Extended square = e * e;
        t.T1 += e;
        t.T2 += square;
        t.T3 += e * square;
        t.T4 += square * square;
    }
    return t;
}

// The middle of the sorted values, the mean of the two middle ones for an
// even count; reorders the values.
Extended MedianOf(std::vector<PackedExtended>& values)
{
    const auto less = [](const PackedExtended& a, const PackedExtended& b) { return Unpack(a) < Unpack(b); };
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end(), less);
    const Extended upper = Unpack(*middle);
    if (values.size() % 2 != 0)
        return upper;
    const Extended lower = Unpack(*std::max_element(values.begin(), middle, less));
    // Halves first so that two numbers near the end of the range do not
    // overflow their sum; below 1 the halves of subnormal numbers could lose
    // a bit, and the sum cannot overflow.
    if (std::fabs(lower) < 1 && std::fabs(upper) < 1)
        return (lower + upper) / 2;
    return lower / 2 + upper / 2;
}

} // namespace

StatisticsAccumulator::StatisticsAccumulator(std::size_t expected)
{
    values_.reserve(expected);
}

StatisticsResult StatisticsAccumulator::Result(bool withMedian)
{
    // A flag left by earlier code is not this computation's fault.
    fpu::ClearFaults();
    StatisticsResult r;
    StatisticsFaults& f = r.faults;
    const RawSums sums = SumPowers(values_);
    r.P = sums.P;
    r.S1 = sums.S1;
    r.S2 = sums.S2;
    r.S3 = sums.S3;
    r.S4 = sums.S4;
    f.P = sums.faultP;
    f.S1 = sums.faultS1;
    f.S2 = sums.faultS2;
    f.S3 = sums.faultS3;
    f.S4 = sums.faultS4;
    const std::size_t count = values_.size();
    const Extended N = static_cast<Extended>(count);
    r.N = N;
    const Range range = RangeOf(values_);
    r.smallest = range.smallest;
    r.largest = range.largest;
    // A value handed in directly that is no finite number: an infinity is
    // the smallest or the largest, a NaN makes the sum NaN (finite values
    // only ever overflow it to an infinity).
    unsigned faultValues = 0;
    NoteIfFailed(range.smallest, faultValues);
    NoteIfFailed(range.largest, faultValues);
    if (std::isnan(sums.S1))
        faultValues = fpu::kInvalid;
    f.smallest = f.largest = faultValues;

    // Each quantity fails with the first failed quantity it is computed
    // from, else with the fault of its own computation.
    const auto step = [](unsigned inherited, Extended& out, auto compute) {
        if (inherited)
            return inherited;
        out = compute();
        return OwnFault(out);
    };

    // The mean: S1 / N, off by the rounding of N additions, refined once by
    // the mean deviation of the values from it (a pass over the kept
    // values), which brings it as close to the mean of the values as one
    // rounding allows; equal numbers give their own value.
    Extended mean0 = 0;
    const unsigned faultMean = step(Inherited({faultValues, f.S1}), mean0, [&] { return r.S1 / N; });
    const bool equal = range.smallest == range.largest;
    // The deviations are taken divided by 2^k (see DeviationScale).
    const int k = equal ? 0 : DeviationScale(range.smallest, range.largest);
    const Extended scale = std::ldexp(Extended(1), -k);
    f.Mx = step(faultMean, r.Mx, [&] {
        return mean0 + std::ldexp(SumDeviations(values_, scale, mean0 * scale) / N, k);
    });

    const auto central = {&StatisticsFaults::Dx, &StatisticsFaults::Sigma, &StatisticsFaults::m2,
                          &StatisticsFaults::m3, &StatisticsFaults::m4, &StatisticsFaults::a,
                          &StatisticsFaults::E, &StatisticsFaults::sampleDx, &StatisticsFaults::sampleSigma};
    if (f.Mx) {
        // Without a mean there are no deviations from it.
        for (auto fault : central)
            f.*fault = f.Mx;
    } else if (equal) {
        // Every number is the same: no spread, and every deviation from the
        // mean is zero.
        r.zeroSpread = true;
    } else {
        // The second pass over the values: the deviations from the mean. Their
        // own mean c is a rounding error, small against the spread; the
        // binomial shift by it takes the moments about the exact mean of the
        // values, so that the odd moments of a symmetric list come out as
        // zero. q2 to q4 are the central moments of the scaled deviations, SS
        // the sum of their squares.
        const DeviationSums t = SumDeviationPowers(values_, scale, r.Mx * scale);
        const Extended c = t.T1 / N;
        const Extended n2 = t.T2 / N, n3 = t.T3 / N, n4 = t.T4 / N;
        const Extended SS = t.T2 - c * t.T1;
        const Extended q2 = SS / N;
        const Extended q3 = (n3 - 3 * c * n2) + 2 * (c * (c * c));
        const Extended q4 = ((n4 - 4 * c * n3) + 6 * (c * c) * n2) - 3 * ((c * c) * (c * c));
        const Extended root = std::sqrt(q2);
        // Back to the size of the values; a statistic beyond the range of
        // Extended overflows here.
        f.Dx = step(0, r.Dx, [&] { return std::ldexp(q2, 2 * k); });
        r.m2 = r.Dx;
        f.m2 = f.Dx;
        f.Sigma = step(0, r.Sigma, [&] { return std::ldexp(root, k); });
        f.m3 = step(0, r.m3, [&] { return std::ldexp(q3, 3 * k); });
        f.m4 = step(0, r.m4, [&] { return std::ldexp(q4, 4 * k); });
        // The mean third and fourth powers of the standardised deviations
        // (x - Mx) / б, as ratios of the scaled moments: neither б^3 nor б^4
        // is formed, so a and E have their values wherever they are ordinary
        // numbers. The largest scaled deviation is at least 1/2, so q2 is at
        // least 1 / (4N), and nothing here under- or overflows.
        f.a = step(0, r.a, [&] { return q3 / (q2 * root); });
        f.E = step(0, r.E, [&] { return q4 / (q2 * q2) - 3; });
        const Extended sampleQ2 = SS / (N - 1);
        f.sampleDx = step(0, r.sampleDx, [&] { return std::ldexp(sampleQ2, 2 * k); });
        f.sampleSigma = step(0, r.sampleSigma, [&] { return std::ldexp(std::sqrt(sampleQ2), k); });
    }
    if (count < 2 && !f.sampleDx) {
        // No sample statistics of a single number: its divisor N - 1 is 0.
        f.sampleDx = f.sampleSigma = fpu::kInvalid;
    }

    if (withMedian) {
        f.median = count == 0 ? fpu::kInvalid : faultValues;
        if (!f.median)
            r.median = MedianOf(values_);
        r.hasMedian = true;
    }
    return r;
}

StatisticsResult ComputeStatistics(std::span<const Extended> values)
{
    StatisticsAccumulator sums(values.size());
    for (Extended x : values)
        sums.Add(x);
    return sums.Result(true);
}

namespace {

struct SelectorSource {
    char selector;
    Extended StatisticsResult::*value;
    unsigned StatisticsFaults::*fault;
    const char* label; // UTF-8
    bool noteMayPrecede;
    bool needsMedian = false;
};

// Selector order; the note stands before the statistics of the spread only,
// never before the product, the count, the sums, the mean, the median or the
// smallest and the largest number.
constexpr SelectorSource kSelectors[] = {
    {'0', &StatisticsResult::P, &StatisticsFaults::P, "P = ", false},
    {'1', &StatisticsResult::S1, &StatisticsFaults::S1, "Сумма чисел в списке памяти = ", false},
    {'2', &StatisticsResult::S2, &StatisticsFaults::S2, "Сумма квадратов чисел в списке памяти = ", false},
    {'3', &StatisticsResult::S3, &StatisticsFaults::S3, "Сумма кубов чисел в списке памяти = ", false},
    {'4', &StatisticsResult::S4, &StatisticsFaults::S4, "Сумма четвертого порядка чисел в списке памяти = ", false},
    {'5', &StatisticsResult::Mx, &StatisticsFaults::Mx, "Mx = ", false},
    {'6', &StatisticsResult::Dx, &StatisticsFaults::Dx, "Dx = ", true},
    {'7', &StatisticsResult::Sigma, &StatisticsFaults::Sigma, "б = ", true},
    {'8', &StatisticsResult::a, &StatisticsFaults::a, "a = ", true},
    {'9', &StatisticsResult::E, &StatisticsFaults::E, "E = ", true},
    {'A', &StatisticsResult::m2, &StatisticsFaults::m2, "Нормальный центральный момент второго порядка = ", true},
    {'B', &StatisticsResult::m3, &StatisticsFaults::m3, "Нормальный центральный момент третьего порядка = ", true},
    {'C', &StatisticsResult::m4, &StatisticsFaults::m4, "Нормальный центральный момент четвертого порядка = ", true},
    {'D', &StatisticsResult::N, &StatisticsFaults::N, "N = ", false},
    {'E', &StatisticsResult::sampleDx, &StatisticsFaults::sampleDx, "s^2 = ", true},
    {'F', &StatisticsResult::sampleSigma, &StatisticsFaults::sampleSigma, "s = ", true},
    {'G', &StatisticsResult::median, &StatisticsFaults::median, "Me = ", false, true},
    {'H', &StatisticsResult::smallest, &StatisticsFaults::smallest, "min = ", false},
    {'I', &StatisticsResult::largest, &StatisticsFaults::largest, "max = ", false},
};

constexpr const char* kZeroSpreadNote =
    "(Нет разброса величин в Списке памяти, поэтому этот параметр не вычисляется и равен нулю)\r";

struct MenuSource {
    const char* item;
    const char* caption; // UTF-8
    const char* hint;    // UTF-8
    char selector;
};

constexpr MenuSource kSeparator = {"", "", "", '\0'};

constexpr MenuSource kMenu[] = {
    {"N88", "Произведение ( P )", "Произведение чисел в списке памяти", '0'},
    {"N89", "Количество элементов  ( N )", "Количество элементов в списке памяти", 'D'},
    kSeparator,
    {"N87", "Сумма", "Сумма чисел в списке памяти", '1'},
    {"N95", "Сумма квадратов", "", '2'},
    {"N96", "Сумма кубов", "", '3'},
    {"N411", "Сумма элементов в 4-ой степени", "", '4'},
    kSeparator,
    {"Dx1", "Дисперсия ( Dx )", "Dx = ( Сумма квадратов / N ) - Sqr(Mx)", '6'},
    {"N91", "Математическое ожидание ( Mx )", "Mx = Сумма / N", '5'},
    {"N92", "Среднеквадратическое отклонение ( б )", "б = Sqrt( Dx ) ", '7'},
    kSeparator,
    {"N111", "Центральный момент 2-го порядка ( m2 )", "", 'A'},
    {"N112", "Центральный момент 3-го порядка ( m3 )", "m3 = n3 - 3 * n1 * n2 + 2 * n1^3", 'B'},
    {"N113", "Центральный момент 4-го порядка ( m4 )",
     "m4 = n4 - 4 * n1 * n3 + 6 * n1^2 * n2 - 3 * n1^4", 'C'},
    kSeparator,
    {"N99", "Асимметрия ( a )", "a = m3 / б^3", '8'},
    {"E3", "Эксцесс ( E )", "E = ( m4 / б^4 ) - 3", '9'},
    kSeparator,
    {"N135", "Дисперсия по выборке ( s^2 )", "s^2 = Dx * N / ( N - 1 )", 'E'},
    {"N136", "Среднеквадратическое отклонение по выборке ( s )", "s = Sqrt( s^2 )", 'F'},
    {"N137", "Медиана ( Me )", "Me = число в середине упорядоченного списка (при чётном N - полусумма двух средних)", 'G'},
    {"N138", "Наименьшее число ( min )", "Наименьшее число в списке памяти", 'H'},
    {"N139", "Наибольшее число ( max )", "Наибольшее число в списке памяти", 'I'},
};

} // namespace

const std::vector<StatisticSelector>& StatisticSelectors()
{
    static const std::vector<StatisticSelector> selectors = [] {
        std::vector<StatisticSelector> list;
        for (const SelectorSource& s : kSelectors)
            list.push_back({s.selector, s.value, s.fault, cp1251::FromUtf8(s.label), s.noteMayPrecede, s.needsMedian});
        return list;
    }();
    return selectors;
}

const StatisticSelector* FindStatisticSelector(char selector)
{
    for (const StatisticSelector& s : StatisticSelectors())
        if (s.selector == selector)
            return &s;
    return nullptr;
}

const std::string& ZeroSpreadNote()
{
    static const std::string note = cp1251::FromUtf8(kZeroSpreadNote);
    return note;
}

StatisticOutput SelectStatistic(const StatisticsResult& result, char selector)
{
    const StatisticSelector* s = FindStatisticSelector(selector);
    if (!s)
        throw std::invalid_argument("no statistics selector");
    if (s->needsMedian && !result.hasMedian)
        throw std::logic_error("the median was not computed");
    if (const unsigned fault = result.faults.*(s->fault))
        fpu::RaiseFault(fault);
    StatisticOutput out{result.*(s->value), s->label};
    if (s->noteMayPrecede && result.zeroSpread)
        out.protocolText = ZeroSpreadNote() + out.protocolText;
    return out;
}

const std::vector<StatisticsMenuItem>& StatisticsMenu()
{
    static const std::vector<StatisticsMenuItem> menu = [] {
        std::vector<StatisticsMenuItem> list;
        for (const MenuSource& m : kMenu)
            list.push_back({m.item, cp1251::FromUtf8(m.caption), cp1251::FromUtf8(m.hint), m.selector});
        return list;
    }();
    return menu;
}
