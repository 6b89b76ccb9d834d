#include "memory/Statistics.h"

#include "engine/Cp1251.h"
#include "engine/FloatFault.h"

#include <cmath>
#include <stdexcept>

namespace {

// The fault flags, read only once all five running values of an item exist:
// the empty statement takes them as inputs, and the flag read that follows is
// a volatile statement too, so neither can move before the arithmetic.
inline unsigned FaultsAfterItem(Extended p, Extended s1, Extended s2, Extended s3, Extended s4)
{
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
    __asm__ __volatile__("" : : "f"(p), "f"(s1), "f"(s2), "f"(s3), "f"(s4));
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
    // Checked per item rather than once at the end: after an overflow the
    // infinities would go on to raise "invalid" (0 * inf, inf - inf), which
    // would then be reported instead of the overflow that came first.
    if (unsigned faults = FaultsAfterItem(P_, S1_, S2_, S3_, S4_)) [[unlikely]]
        fpu::RaiseFault(faults);
}

StatisticsResult StatisticsAccumulator::Result() const
{
    StatisticsResult r;
    r.P = P_;
    r.S1 = S1_;
    r.S2 = S2_;
    r.S3 = S3_;
    r.S4 = S4_;
    const Extended N = static_cast<Extended>(count_);
    r.N = N;

    // Each quantity in the order and grouping of its formula.
    const Extended n1 = fpu::Check(S1_ / N);
    r.Mx = n1;
    Extended Dx = fpu::Check(S2_ / N - n1 * n1);
    const Extended n2 = fpu::Check(S2_ / N);
    const Extended n3 = fpu::Check(S3_ / N);
    const Extended n4 = fpu::Check(S4_ / N);
    r.m2 = fpu::Check(n2 - n1 * n1);
    r.m3 = fpu::Check(2 * (n1 * (n1 * n1)) + (n3 - 3 * n1 * n2));
    r.m4 = fpu::Check((6 * (n1 * n1) * n2 + (n4 - 4 * n1 * n3)) - 3 * ((n1 * n1) * (n1 * n1)));

    // Equal numbers can leave Dx a rounding error below zero, whose root is no
    // real number; that is the zero spread as much as an exact zero is.
    if (Dx > 0) {
        const Extended sigma = std::sqrt(Dx);
        r.Dx = Dx;
        r.Sigma = sigma;
        r.a = fpu::Check(r.m3 / (sigma * (sigma * sigma)));
        r.E = fpu::Check(r.m4 / ((sigma * sigma) * (sigma * sigma)) - 3);
    } else {
        // m2 is the variance by another name; it stays equal to Dx.
        r.Dx = 0;
        r.m2 = 0;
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
    const char* label;  // UTF-8
    bool noteMayPrecede;
};

// Selector order; the note never stands before the product, the count, the
// sums or the mean.
constexpr SelectorSource kSelectors[] = {
    {'0', &StatisticsResult::P, "P = ", false},
    {'1', &StatisticsResult::S1, "Сумма чисел в списке памяти = ", false},
    {'2', &StatisticsResult::S2, "Сумма квадратов чисел в списке памяти = ", false},
    {'3', &StatisticsResult::S3, "Сумма кубов чисел в списке памяти = ", false},
    {'4', &StatisticsResult::S4, "Сумма четвертого порядка чисел в списке памяти = ", false},
    {'5', &StatisticsResult::Mx, "Mx = ", false},
    {'6', &StatisticsResult::Dx, "Dx = ", true},
    {'7', &StatisticsResult::Sigma, "б = ", true},
    {'8', &StatisticsResult::a, "a = ", true},
    {'9', &StatisticsResult::E, "E = ", true},
    {'A', &StatisticsResult::m2, "Нормальный центральный момент второго порядка = ", true},
    {'B', &StatisticsResult::m3, "Нормальный центральный момент третьего порядка = ", true},
    {'C', &StatisticsResult::m4, "Нормальный центральный момент четвертого порядка = ", true},
    {'D', &StatisticsResult::N, "N = ", false},
};

constexpr const char* kZeroSpreadNote =
    "(Нет разброса величин в Списке памяти, поэтому этот параметр не вычисляется и равен нулю)\r";

struct MenuSource {
    const char* item;
    const char* caption;  // UTF-8
    const char* hint;     // UTF-8
    const char* handler;
    char selector;
};

constexpr MenuSource kSeparator = {"", "", "", "", '\0'};

constexpr MenuSource kMenu[] = {
    {"N88", "Произведение ( P )", "Произведение чисел в списке памяти", "RxSpeedButton27Click", '0'},
    {"N89", "Количество элементов  ( N )", "Количество элементов в списке памяти", "N89Click", 'D'},
    kSeparator,
    {"N87", "Сумма", "Сумма чисел в списке памяти", "RxSpeedButton26Click", '1'},
    {"N95", "Сумма квадратов", "", "N95Click", '2'},
    {"N96", "Сумма кубов", "", "N96Click", '3'},
    {"N411", "Сумма элементов в 4-ой степени", "", "N411Click", '4'},
    kSeparator,
    {"Dx1", "Дисперсия ( Dx )", "Dx = ( Сумма квадратов / N ) - Sqr(Mx)", "Dx1Click", '6'},
    {"N91", "Математическое ожидание ( Mx )", "Mx = Сумма / N", "N91Click", '5'},
    {"N92", "Среднеквадратическое отклонение ( б )", "б = Sqrt( Dx ) ", "N92Click", '7'},
    kSeparator,
    {"N111", "Центральный момент 2-го порядка ( m2 )", "", "N111Click", 'A'},
    {"N112", "Центральный момент 3-го порядка ( m3 )", "m3 = n3 - 3 * n1 * n2 + 2 * n1^3", "N112Click", 'B'},
    {"N113", "Центральный момент 4-го порядка ( m4 )",
     "m4 = n4 - 4 * n1 * n3 + 6 * n1^2 * n2 - 3 * n1^4", "N113Click", 'C'},
    kSeparator,
    {"N99", "Асимметрия ( a )", "a = m3 / б^3", "N99Click", '8'},
    {"E3", "Эксцесс ( E )", "E = ( m4 / б^4 ) - 3", "E3Click", '9'},
};

} // namespace

const std::vector<StatisticSelector>& StatisticSelectors()
{
    static const std::vector<StatisticSelector> selectors = [] {
        std::vector<StatisticSelector> list;
        for (const SelectorSource& s : kSelectors)
            list.push_back({s.selector, s.value, cp1251::FromUtf8(s.label), s.noteMayPrecede});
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
            list.push_back({m.item, cp1251::FromUtf8(m.caption), cp1251::FromUtf8(m.hint), m.handler,
                            m.selector});
        return list;
    }();
    return menu;
}
