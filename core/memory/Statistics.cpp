#include "core/memory/Statistics.h"

#include "core/text/Cp1251.h"
#include "core/engine/FloatFault.h"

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

} // namespace

StatisticsAccumulator::StatisticsAccumulator()
{
    fpu::ClearFaults();
}

void StatisticsAccumulator::Add(Extended x)
{
    // Integer powers by repeated squaring, each product rounded to Extended:
    // x^3 = x * (x * x), x^4 = (x * x) * (x * x).
    const Extended square = x * x;
    P_ = x * P_;
    S1_ = x + S1_;
    S2_ = square + S2_;
    S3_ = x * square + S3_;
    S4_ = square * square + S4_;
    ++count_;
    if (FaultsAfterItem(P_, S1_, S2_, S3_, S4_)) [[unlikely]]
        NoteFailedSums();
}

namespace {

// A running value that has left the range: from finite values it first
// becomes an infinity, by an overflow. Checked at the item where that
// happens, since later items may turn the infinity into NaN (0 * inf,
// inf - inf), which is no new fault of the user's numbers.
void NoteIfFailed(Extended value, unsigned& fault)
{
    if (!fault && !std::isfinite(value))
        fault = std::isnan(value) ? fpu::kInvalid : fpu::kOverflow;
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

bool IsPowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

// The largest |Dx| that is still the rounding error of Dx = S2/N - Mx*Mx
// rather than a spread of the values, for N values whose S2/N is n2.
Extended ZeroSpreadBound(std::size_t N, Extended n2)
{
    // The rounding error of Dx = S2/N - Mx*Mx, to first order in the unit
    // roundoff u = 2^-64 of Extended, with A = sum|x| / N (A*A <= n2 and
    // |Mx| <= A, so every term below is at most a multiple of u * n2):
    // - S2: N squares and N - 1 additions after the first (adding to zero is
    //   exact), each off by at most u times a partial sum <= S2: N * u * S2;
    //   S2/N adds one more rounding unless N is a power of two (d = 1, else 0):
    //   n2 is off by (N + d) * u * n2;
    // - S1: N - 1 additions, each off by at most u * N * A, so Mx is off by
    //   (N - 1) * u * A + d * u * |Mx|, and Mx*Mx, rounded once more, by
    //   2 * |Mx| * that + u * Mx*Mx <= (2N - 1 + 2d) * u * n2;
    // - the final subtraction errs relative to its own result only, so it
    //   cannot make a spread out of none.
    // In all |Dx - exact Dx| <= (3N - 1 + 3d) * u * n2; the terms in u^2 left
    // out are below 1E-9 of that for any list that fits in memory. Equal
    // values leave well inside it (three times 7.7 leave 2.2 u * n2; up to
    // 4.4 for three equal values, 680 for a thousand, were seen), while
    // 1 and 1 + 1E-9 keep their spread: its true Dx is 4.6 u * n2, computed
    // as 8 u * n2, above their bound of 5.
    constexpr Extended kUnitRoundoff = 0x1p-64L;
    const Extended d = IsPowerOfTwo(N) ? 0 : 1;
    const Extended roundings = 3 * static_cast<Extended>(N) - 1 + 3 * d;
    return roundings * kUnitRoundoff * n2;
}

} // namespace

void StatisticsAccumulator::NoteFailedSums()
{
    NoteIfFailed(P_, faultP_);
    NoteIfFailed(S1_, faultS1_);
    NoteIfFailed(S2_, faultS2_);
    NoteIfFailed(S3_, faultS3_);
    NoteIfFailed(S4_, faultS4_);
    fpu::ClearFaults();
}

StatisticsResult StatisticsAccumulator::Result() const
{
    StatisticsResult r;
    StatisticsFaults& f = r.faults;
    r.P = P_;
    r.S1 = S1_;
    r.S2 = S2_;
    r.S3 = S3_;
    r.S4 = S4_;
    f.P = faultP_;
    f.S1 = faultS1_;
    f.S2 = faultS2_;
    f.S3 = faultS3_;
    f.S4 = faultS4_;
    // Values handed in directly (not through the engine) may be infinite
    // without any flag.
    NoteIfFailed(r.P, f.P);
    NoteIfFailed(r.S1, f.S1);
    NoteIfFailed(r.S2, f.S2);
    NoteIfFailed(r.S3, f.S3);
    NoteIfFailed(r.S4, f.S4);
    const Extended N = static_cast<Extended>(count_);
    r.N = N;

    // Each quantity in the order and grouping of its formula; it fails with
    // the first failed quantity it is computed from, else with the fault of
    // its own computation.
    const auto step = [](unsigned inherited, Extended& out, auto compute) {
        if (inherited)
            return inherited;
        out = compute();
        return OwnFault(out);
    };
    Extended n1 = 0, n2 = 0, n3 = 0, n4 = 0, Dx = 0;
    f.Mx = step(f.S1, n1, [&] { return r.S1 / N; });
    r.Mx = n1;
    const unsigned faultDx = step(Inherited({f.S2, f.Mx}), Dx, [&] { return r.S2 / N - n1 * n1; });
    const unsigned fault2 = step(f.S2, n2, [&] { return r.S2 / N; });
    const unsigned fault3 = step(f.S3, n3, [&] { return r.S3 / N; });
    const unsigned fault4 = step(f.S4, n4, [&] { return r.S4 / N; });
    f.m2 = step(Inherited({fault2, f.Mx}), r.m2, [&] { return n2 - n1 * n1; });
    f.m3 = step(Inherited({f.Mx, fault3, fault2}), r.m3,
                [&] { return 2 * (n1 * (n1 * n1)) + (n3 - 3 * n1 * n2); });
    f.m4 = step(Inherited({f.Mx, fault2, fault4, fault3}), r.m4,
                [&] { return (6 * (n1 * n1) * n2 + (n4 - 4 * n1 * n3)) - 3 * ((n1 * n1) * (n1 * n1)); });

    if (faultDx) {
        // Without a variance there is no deviation, asymmetry or excess.
        f.Dx = f.Sigma = f.a = f.E = faultDx;
    } else if (Dx > ZeroSpreadBound(count_, n2)) {
        const Extended sigma = std::sqrt(Dx);
        r.Dx = Dx;
        r.Sigma = sigma;
        f.a = step(f.m3, r.a, [&] { return r.m3 / (sigma * (sigma * sigma)); });
        f.E = step(f.m4, r.E, [&] { return r.m4 / ((sigma * sigma) * (sigma * sigma)) - 3; });
    } else {
        // No spread beyond the rounding of the formula (Dx may even have come
        // out below zero, whose root is no real number). m2 is the variance by
        // another name; it stays equal to Dx.
        r.Dx = 0;
        r.m2 = 0;
        f.m2 = 0;
        r.Sigma = 0;
        r.a = 0;
        r.E = 0;
        r.zeroSpread = true;
    }
    return r;
}

StatisticsResult ComputeStatistics(std::span<const Extended> values)
{
    StatisticsAccumulator sums;
    for (Extended x : values)
        sums.Add(x);
    return sums.Result();
}

namespace {

struct SelectorSource {
    char selector;
    Extended StatisticsResult::*value;
    unsigned StatisticsFaults::*fault;
    const char* label; // UTF-8
    bool noteMayPrecede;
};

// Selector order; the note never stands before the product, the count, the
// sums or the mean.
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
};

} // namespace

const std::vector<StatisticSelector>& StatisticSelectors()
{
    static const std::vector<StatisticSelector> selectors = [] {
        std::vector<StatisticSelector> list;
        for (const SelectorSource& s : kSelectors)
            list.push_back({s.selector, s.value, s.fault, cp1251::FromUtf8(s.label), s.noteMayPrecede});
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
