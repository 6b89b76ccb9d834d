#include "core/memory/Statistics.h"

#include "core/text/Cp1251.h"
#include "core/engine/FloatFault.h"
#include "tests/core/memory/NearNormalValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Cp(const char* utf8) { return cp1251::FromUtf8(utf8); }

// The closing \r is part of the note: it ends the note's line in the protocol text, and the label
// of the statistic follows it.
const char* const kNote =
    "(Нет разброса величин в Списке памяти, поэтому этот параметр не вычисляется и равен нулю)\r";

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { fpu::InitFloatingPoint(); }
};

struct Expected {
    char selector;
    Extended value;
    const char* label; // UTF-8
    // Set for the statistics that measure spread; their text starts with the note when the list
    // has none.
    bool noteWhenNoSpread;
};

// Every selector for a list with spread and for a list without it.
TEST_F(StatisticsTest, EverySelectorOfTwoSmallLists)
{
    const std::vector<Extended> spread = {2, 4};
    const Expected forSpread[] = {
        {'0', 8, "P = ", false},
        {'D', 2, "N = ", false},
        {'1', 6, "Сумма чисел в списке памяти = ", false},
        {'2', 20, "Сумма квадратов чисел в списке памяти = ", false},
        {'3', 72, "Сумма кубов чисел в списке памяти = ", false},
        {'4', 272, "Сумма четвертого порядка чисел в списке памяти = ", false},
        {'6', 1, "Dx = ", true},
        {'5', 3, "Mx = ", false},
        {'7', 1, "б = ", true},
        {'A', 1, "Нормальный центральный момент второго порядка = ", true},
        {'B', 0, "Нормальный центральный момент третьего порядка = ", true},
        {'C', 1, "Нормальный центральный момент четвертого порядка = ", true},
        {'8', 0, "a = ", true},
        {'9', -2, "E = ", true},
        {'E', 2, "s^2 = ", true},
        {'F', 1.4142135623730950488016887L, "s = ", true},
        {'G', 3, "Me = ", false},
        {'H', 2, "min = ", false},
        {'I', 4, "max = ", false},
    };
    const std::vector<Extended> equal = {5, 5};
    const Extended forEqual[] = {25, 2, 10, 50, 250, 1250, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5};

    const StatisticsResult withSpread = ComputeStatistics(spread);
    const StatisticsResult noSpread = ComputeStatistics(equal);
    EXPECT_FALSE(withSpread.zeroSpread);
    EXPECT_TRUE(noSpread.zeroSpread);

    std::set<char> seen;
    for (std::size_t i = 0; i < std::size(forSpread); ++i) {
        const Expected& e = forSpread[i];
        seen.insert(e.selector);
        const StatisticOutput a = SelectStatistic(withSpread, e.selector);
        EXPECT_EQ(a.value, e.value) << "list 2, 4, selector " << e.selector;
        EXPECT_EQ(a.protocolText, Cp(e.label)) << "selector " << e.selector;

        const StatisticOutput b = SelectStatistic(noSpread, e.selector);
        EXPECT_EQ(b.value, forEqual[i]) << "list 5, 5, selector " << e.selector;
        EXPECT_EQ(b.protocolText, e.noteWhenNoSpread ? Cp(kNote) + Cp(e.label) : Cp(e.label))
            << "selector " << e.selector;
    }
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_EQ(StatisticSelectors().size(), 19u);
}

TEST_F(StatisticsTest, MomentsOfAnAsymmetricList)
{
    // Deviations from the mean 3 are -2, -1, 3.
    const std::vector<Extended> values = {1, 2, 6};
    // The squares 4+1+9 give Dx = 14/3, the cubes -8-1+27 give m3 = 18/3 = 6, and the fourth
    // powers 16+1+81 give m4 = 98/3. Then E = (98/3)/(14/3)² - 3 = 1.5 - 3 = -1.5.
    const StatisticsResult r = ComputeStatistics(values);
    EXPECT_EQ(r.P, 12);
    EXPECT_EQ(r.S3, 225);
    EXPECT_EQ(r.Mx, 3);
    EXPECT_NEAR(static_cast<double>(r.Dx), 14.0 / 3, 1E-15);
    EXPECT_NEAR(static_cast<double>(r.Sigma), std::sqrt(14.0 / 3), 1E-15);
    EXPECT_NEAR(static_cast<double>(r.m3), 6, 1E-14);
    EXPECT_NEAR(static_cast<double>(r.m4), 98.0 / 3, 1E-13);
    EXPECT_NEAR(static_cast<double>(r.a), 6 / std::pow(14.0 / 3, 1.5), 1E-15);
    EXPECT_NEAR(static_cast<double>(r.E), -1.5, 1E-15);

    // Negative numbers: the odd powers and the product keep their signs.
    const std::vector<Extended> negative = {-1, -2, -3};
    const StatisticsResult n = ComputeStatistics(negative);
    EXPECT_EQ(n.P, -6);
    EXPECT_EQ(n.S1, -6);
    EXPECT_EQ(n.S3, -36);
    EXPECT_EQ(n.S4, 98);
}

TEST_F(StatisticsTest, RoundingBelowZeroIsAZeroSpread)
{
    // Equal numbers whose variance by the formula over the raw sums,
    // S2 / N - (S1 / N)^2, rounds to a value just below zero: the sums the
    // result reports show that the list really goes there.
    for (auto [value, count] : {std::pair{0.1L, 7}, std::pair{0.7L, 5}, std::pair{1.1L, 10}}) {
        const std::vector<Extended> values(count, value);
        const StatisticsResult r = ComputeStatistics(values);
        const Extended n = static_cast<Extended>(count);
        ASSERT_LT(r.S2 / n - (r.S1 / n) * (r.S1 / n), 0)
            << "fixture no longer rounds below zero: " << static_cast<double>(value);
        EXPECT_TRUE(r.zeroSpread);
        EXPECT_EQ(r.Dx, 0);
        EXPECT_EQ(r.m2, r.Dx) << "m2 is the variance by another name";
        EXPECT_EQ(r.Sigma, 0);
        EXPECT_EQ(r.a, 0);
        EXPECT_EQ(r.E, 0);
        EXPECT_FALSE(std::isnan(r.Sigma));
        EXPECT_EQ(r.Mx, value) << "equal numbers are their own mean";
        for (char selector : {'6', '7', '8', '9', 'A', 'E', 'F'}) {
            const StatisticOutput out = SelectStatistic(r, selector);
            EXPECT_EQ(out.value, 0) << selector;
            EXPECT_EQ(out.protocolText.substr(0, ZeroSpreadNote().size()), ZeroSpreadNote());
        }
    }
}

// Equal values leave the formula over the raw sums a rounding error away
// from zero, above it as often as below; they have no spread, and they are
// their own mean.
TEST_F(StatisticsTest, EqualValuesHaveNoSpread)
{
    std::vector<std::vector<Extended>> lists = {
        std::vector<Extended>(3, 7.7L), // Dx = 6.9E-18 by the formula
        std::vector<Extended>(7, 0.1L),
        std::vector<Extended>(1000, 1.0L / 3),
        std::vector<Extended>(100000, 123.456L),
        std::vector<Extended>(5, -2.5E-1000L),
        std::vector<Extended>(3, 1E1200L),
    };
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        const Extended x = std::ldexp(0.5L + static_cast<Extended>(random() >> 11) / 0x1p54L,
                                      static_cast<int>(random() % 200) - 100);
        lists.emplace_back(2 + random() % 60, random() % 2 ? x : -x);
    }
    int aboveZero = 0;
    for (const std::vector<Extended>& values : lists) {
        const StatisticsResult r = ComputeStatistics(values);
        const Extended n = static_cast<Extended>(values.size());
        aboveZero += r.S2 / n - (r.S1 / n) * (r.S1 / n) > 0;
        ASSERT_TRUE(r.zeroSpread) << values.size() << " times " << static_cast<double>(values[0]);
        EXPECT_EQ(r.Mx, values[0]) << values.size() << " times " << static_cast<double>(values[0]);
        for (char selector : {'6', '7', '8', '9', 'A', 'B', 'C', 'E', 'F'}) {
            const StatisticOutput out = SelectStatistic(r, selector);
            EXPECT_EQ(out.value, 0) << selector;
            EXPECT_EQ(out.protocolText, ZeroSpreadNote() + FindStatisticSelector(selector)->label);
        }
    }
    EXPECT_GT(aboveZero, 100) << "the fixture no longer shows the formula's positive noise";
}

// Values that differ keep their spread, however small it is against their
// size.
TEST_F(StatisticsTest, ASmallRealSpreadIsKept)
{
    std::vector<Extended> alternating;
    for (int i = 0; i < 1000; ++i)
        alternating.push_back(i % 2 ? 1 + 1E-6L : 1);
    const struct {
        const char* what;
        std::vector<Extended> values;
        Extended Dx;       // exact variance
        Extended accuracy; // asked of the computed variance
    } cases[] = {
        {"1, 1+1E-9", {1, 1.000000001L}, 2.5E-19L, 2E-19L},
        {"1, 1+1E-8, 1", {1, 1.00000001L, 1}, 2E-16L / 9, 1E-18L},
        {"-1E-300, -1E-300 (1+1E-8)", {-1E-300L, -1.00000001E-300L}, 2.5E-617L, 1E-619L},
        {"a thousand alternating 1 and 1+1E-6", alternating, 2.5E-13L, 1E-15L},
    };
    for (const auto& c : cases) {
        const StatisticsResult r = ComputeStatistics(c.values);
        EXPECT_FALSE(r.zeroSpread) << c.what;
        EXPECT_NEAR(static_cast<double>(r.Dx), static_cast<double>(c.Dx), static_cast<double>(c.accuracy)) << c.what;
        EXPECT_GT(r.Sigma, 0) << c.what;
    }
}

// |actual - exact| within tolerance times scale (the size of the quantity:
// its own, or that of its deviations where it is 0).
void ExpectClose(const char* what, const char* name, Extended actual, Extended exact, Extended scale,
                 Extended tolerance)
{
    EXPECT_LE(std::fabs(actual - exact), tolerance * scale)
        << what << ": " << name << " = " << static_cast<double>(actual) << ", exactly "
        << static_cast<double>(exact);
}

// The exact statistics of each list's Extended values, computed apart from
// the program in rational arithmetic (tests/core/memory/statistics_expected.py).
struct ExactMoments {
    const char* what;
    std::vector<Extended> values;
    Extended Mx, Dx, sigma, m3, m4, a, E;
};

void ExpectMoments(const ExactMoments& c, Extended tolerance)
{
    const StatisticsResult r = ComputeStatistics(c.values);
    EXPECT_FALSE(r.zeroSpread) << c.what;
    for (char selector : {'5', '6', '7', '8', '9', 'A', 'B', 'C'})
        EXPECT_NO_THROW(SelectStatistic(r, selector)) << c.what << ": " << selector;
    const Extended spread3 = c.sigma * c.sigma * c.sigma;
    ExpectClose(c.what, "Mx", r.Mx, c.Mx, std::fabs(c.Mx), tolerance);
    ExpectClose(c.what, "Dx", r.Dx, c.Dx, c.Dx, tolerance);
    ExpectClose(c.what, "m2", r.m2, c.Dx, c.Dx, tolerance);
    ExpectClose(c.what, "б", r.Sigma, c.sigma, c.sigma, tolerance);
    ExpectClose(c.what, "m3", r.m3, c.m3, std::max(std::fabs(c.m3), spread3), tolerance);
    ExpectClose(c.what, "m4", r.m4, c.m4, c.m4, tolerance);
    ExpectClose(c.what, "a", r.a, c.a, 1, tolerance);
    ExpectClose(c.what, "E", r.E, c.E, 1, tolerance);
}

// Lists whose mean is large against their spread: over the raw sums the
// leading digits cancel (1E9, 1E9+1, 1E9+2 gave Dx 0.6875 and m4
// 2.9E17), and б^3, б^4 of a tiny spread fell below the range. Every
// statistic now keeps the accuracy of Extended.
TEST_F(StatisticsTest, MomentsOfAListWhoseMeanIsLargeAgainstItsSpread)
{
    const ExactMoments cases[] = {
        {"1000000000, 1000000001, 1000000002", {1000000000, 1000000001, 1000000002}, 1000000001, 2.0L / 3, 0.81649658092772603273242802L, 0, 2.0L / 3, 0, -1.5L},
        {"1000000, 1000001, 1000002", {1000000, 1000001, 1000002}, 1000001, 2.0L / 3, 0.81649658092772603273242802L, 0, 2.0L / 3, 0, -1.5L},
        {"10000, 10001, 10002", {10000, 10001, 10002}, 10001, 2.0L / 3, 0.81649658092772603273242802L, 0, 2.0L / 3, 0, -1.5L},
        {"1700000000, 1700000001, 1700000002", {1700000000, 1700000001, 1700000002}, 1700000001, 2.0L / 3, 0.81649658092772603273242802L, 0, 2.0L / 3, 0, -1.5L},
        {"10000000000, 10000000001", {10000000000, 10000000001}, 10000000000.5L, 0.25L, 0.5L, 0, 0.0625L, 0, -2},
        {"1, 1.000000001", {1, 1.000000001L}, 1.0000000005000000000078726L, 2.5000000000787261922325458E-19L, 5.0000000000787261922319260E-10L, 0, 6.2500000003936309611689268E-38L, 0, -2},
        // m4 = 6.25E-8002 lies below the range of Extended: it is 0.
        {"1E-2000, 2E-2000", {1E-2000L, 2E-2000L}, 1.4999999999999999999838119E-2000L, 2.4999999999999999999460397E-4001L, 4.9999999999999999999460397E-2001L, 0, 0, 0, -2},
        {"3, -1, 7, 2, 10", {3, -1, 7, 2, 10}, 4.2L, 14.96L, 3.8678159211627432360648679L, 12.816L, 389.9552L, 0.22149050250588788155852034L, -1.2575852898281334896622723L},
        {"1, 1, 2, 2, 2, 3", {1, 1, 2, 2, 2, 3}, 1.8333333333333333333333333L, 0.47222222222222222222222222L, 0.68718427093627675830356831L, 0.074074074074074074074074074L, 0.46990740740740740740740741L, 0.22826882356360750448838255L, -0.89273356401384083044982699L},
    };
    for (const ExactMoments& c : cases)
        ExpectMoments(c, 1E-18L);
}

TEST_F(StatisticsTest, MomentsOfAMillionValuesAboutAThousand)
{
    // Over the raw sums m4 and E of such a list came out 2.996691 and
    // 0.000281 for 2.996731 and 0.000321.
    std::vector<Extended> values;
    for (long k : NearNormalSteps(1000000))
        values.push_back(1000 + static_cast<Extended>(k) / 4096);
    ExpectMoments({"a million values about 1000 (tests/core/memory/NearNormalValues.h)", values, 1000.0013811850585937500000L,
                   1.0010512621029622819423676L, 1.0005254929800451026298684L,
                   -2.7470729620914525075892538E-3L, 2.9083692309966579505667489L,
                   -2.7427468069442364935370899E-3L, -9.7736056639068500836007884E-2L},
                  1E-15L);
}

// The note and the zero branch stand for lists of one number only; numbers
// that differ, however little, have a spread.
TEST_F(StatisticsTest, OnlyEqualNumbersHaveNoSpread)
{
    std::vector<Extended> oneApart(1000, 1);
    oneApart[500] = 1 + 0x1p-63L; // the next number after 1
    const struct {
        const char* what;
        std::vector<Extended> values;
        bool zeroSpread;
    } cases[] = {
        {"5, 5", {5, 5}, true},
        {"0 and -0 are the same number", {0, -0.0L}, true},
        {"1700000000, 1700000001, 1700000002", {1700000000, 1700000001, 1700000002}, false},
        {"10000000000, 10000000001", {10000000000, 10000000001}, false},
        {"a thousand ones, one of them a unit of the last place more", oneApart, false},
        {"two numbers one unit of the last place apart", {1E4000L, std::nextafter(1E4000L, 2E4000L)}, false},
    };
    for (const auto& c : cases) {
        const StatisticsResult r = ComputeStatistics(c.values);
        EXPECT_EQ(r.zeroSpread, c.zeroSpread) << c.what;
        EXPECT_EQ(r.Dx == 0, c.zeroSpread) << c.what;
        EXPECT_EQ(r.Sigma == 0, c.zeroSpread) << c.what;
        const StatisticOutput out = SelectStatistic(r, '9');
        EXPECT_EQ(out.protocolText.rfind(ZeroSpreadNote(), 0) == 0, c.zeroSpread) << c.what;
    }

    // 1E9 + 1, twice, with 1E9: the m3 of {1E10, 1E10 + 1} once showed
    // 137438953472 under the note; it is 0.
    const StatisticsResult two = ComputeStatistics(std::vector<Extended>{10000000000, 10000000001});
    EXPECT_EQ(two.m3, 0);
    EXPECT_EQ(two.Dx, 0.25L);

    // A spread whose variance lies below the range: Dx rounds to 0 as every
    // underflow does, without the note, and the other statistics of the
    // spread keep their values.
    const StatisticsResult tiny = ComputeStatistics(std::vector<Extended>{0, 1E-4940L});
    EXPECT_FALSE(tiny.zeroSpread);
    EXPECT_EQ(tiny.Dx, 0);
    ExpectClose("0, 1E-4940", "б", tiny.Sigma, 4.9999999999802662600059283E-4941L, 4.9999999999802662600059283E-4941L,
                1E-18L);
    EXPECT_EQ(tiny.a, 0);
    EXPECT_EQ(tiny.E, -2);
}

// The variance and deviation of a sample (divisor N - 1), the median, the
// smallest and the largest number, against their exact values.
TEST_F(StatisticsTest, SampleStatisticsMedianAndRange)
{
    const struct {
        const char* what;
        std::vector<Extended> values;
        Extended s2, s, median, smallest, largest;
    } cases[] = {
        {"two numbers", {2, 4}, 2, 1.4142135623730950488016887L, 3, 2, 4},
        {"equal numbers", {5, 5, 5}, 0, 0, 5, 5, 5},
        {"an odd count", {3, -1, 7, 2, 10}, 18.7L, 4.3243496620879306503212492L, 3, -1, 10},
        {"an even count", {4, 1, 8, 2}, 9.5833333333333333333333333L, 3.0956959368344516618309479L, 3, 1, 8},
        {"an even count, the middle two equal", {1, 1, 2, 2, 2, 3}, 0.56666666666666666666666667L, 0.75277265270908099499068333L, 2, 1, 3},
        {"fractions", {0.2L, 0.1L}, 5.0000000000000000001355253E-3L, 7.0710678118654752441042745E-2L, 1.5000000000000000000203288E-1L, 0.1L, 0.2L},
        {"a mean far from the spread", {10000000001, 10000000000}, 0.5L, 0.70710678118654752440084436L, 10000000000.5L, 10000000000, 10000000001},
        {"two numbers whose sum is beyond the range", {1.1E4932L, 1E4932L},
         // s^2 = 5E9861 is beyond it too.
         0,
         0,
         1.0499999999999999999901960E+4932L,
         1E4932L,
         1.1E4932L},
    };
    for (const auto& c : cases) {
        const StatisticsResult r = ComputeStatistics(c.values);
        ExpectClose(c.what, "Me", r.median, c.median, std::fabs(c.median), 1E-19L);
        EXPECT_EQ(r.smallest, c.smallest) << c.what;
        EXPECT_EQ(r.largest, c.largest) << c.what;
        EXPECT_EQ(SelectStatistic(r, 'G').value, r.median) << c.what;
        EXPECT_EQ(SelectStatistic(r, 'H').value, c.smallest) << c.what;
        EXPECT_EQ(SelectStatistic(r, 'I').value, c.largest) << c.what;
        if (c.s2 == 0 && !r.zeroSpread) {
            EXPECT_THROW(SelectStatistic(r, 'E'), EFloatFault) << c.what;
            continue;
        }
        ExpectClose(c.what, "s^2", r.sampleDx, c.s2, c.s2, 1E-18L);
        ExpectClose(c.what, "s", r.sampleSigma, c.s, c.s, 1E-18L);
        // Only a list without spread puts the note before them.
        for (char selector : {'E', 'F'})
            EXPECT_EQ(SelectStatistic(r, selector).protocolText.rfind(ZeroSpreadNote(), 0) == 0, r.zeroSpread)
                << c.what;
    }
}

// One number: the window asks for two, but the core answers too. The median
// and the ends are the number; a sample of one has no variance.
TEST_F(StatisticsTest, OneNumberHasNoSampleVariance)
{
    const StatisticsResult r = ComputeStatistics(std::vector<Extended>{7.5L});
    EXPECT_EQ(SelectStatistic(r, 'G').value, 7.5L);
    EXPECT_EQ(SelectStatistic(r, 'H').value, 7.5L);
    EXPECT_EQ(SelectStatistic(r, 'I').value, 7.5L);
    EXPECT_EQ(SelectStatistic(r, '5').value, 7.5L);
    EXPECT_EQ(SelectStatistic(r, '6').value, 0);
    for (char selector : {'E', 'F'}) {
        try {
            SelectStatistic(r, selector);
            ADD_FAILURE() << selector << " has a value";
        } catch (const EFloatFault& fault) {
            EXPECT_EQ(fault.Kind(), FloatFaultKind::Invalid);
        }
    }
}

// The median reorders the kept values, so it is found only when asked for,
// after the pass that sums them in list order.
TEST_F(StatisticsTest, TheMedianIsFoundOnlyWhenAskedFor)
{
    const std::vector<Extended> values = {1E20L, 3, -1E20L, 1, 2};
    StatisticsAccumulator without;
    StatisticsAccumulator with;
    for (Extended x : values) {
        without.Add(x);
        with.Add(x);
    }
    const StatisticsResult a = without.Result();
    const StatisticsResult b = with.Result(true);
    EXPECT_THROW(SelectStatistic(a, 'G'), std::logic_error);
    EXPECT_EQ(SelectStatistic(b, 'G').value, 2);
    for (const StatisticSelector& s : StatisticSelectors()) {
        if (!s.needsMedian) {
            EXPECT_EQ(SelectStatistic(a, s.selector).value, SelectStatistic(b, s.selector).value) << s.selector;
        }
    }
}

// A fault in one running sum fails the statistics computed from it; the
// others keep their values. The fault is the one that came first, however
// later items go on with the infinity. The statistics of the spread come
// from the deviations, not from the sums of powers, so they fail only where
// their own value leaves the range.
TEST_F(StatisticsTest, AFaultFailsOnlyTheStatisticsThatUseIt)
{
    const struct Case {
        const char* what;
        std::vector<Extended> values;
        const char* failing; // selectors
        FloatFaultKind kind;
    } cases[] = {
        {"two huge equal numbers: no spread", {1E3000L, 1E3000L}, "0234", FloatFaultKind::Overflow},
        {"product alone, then a zero that would turn it invalid",
         {1E1000L, 1E1000L, 1E1000L, 1E1000L, 1E1000L, 0},
         "0",
         FloatFaultKind::Overflow},
        {"2,500 items of 100: the product", std::vector<Extended>(2500, 100), "0", FloatFaultKind::Overflow},
        {"fourth power of one item, and m4 = 6.25E5198", {1E1300L, 2}, "4C", FloatFaultKind::Overflow},
        {"cubes of opposite sign", {1E2000L, -1E2000L}, "34C", FloatFaultKind::Overflow},
        // m3 is 0, but its rounding error, some 1E-20 of б^3 = 1E6000, lies
        // beyond the range too.
        {"sum of cubes", {1E2000L, 3E2000L}, "34BC", FloatFaultKind::Overflow},
        {"Dx = 1E8000 beyond the range, б = 1E4000 within it", {-1E4000L, 1E4000L}, "02346ACE", FloatFaultKind::Overflow},
        {"the ends of the range: б and s = 1.4E4932 too", {-1E4932L, 1E4932L}, "02346ACEF", FloatFaultKind::Overflow},
        {"a deviation whose cube and fourth power are below the range", {1E-2000L, 2E-2000L}, "", FloatFaultKind::Invalid},
    };
    for (const Case& c : cases) {
        StatisticsResult r;
        ASSERT_NO_THROW(r = ComputeStatistics(c.values)) << c.what;
        for (const StatisticSelector& s : StatisticSelectors()) {
            const bool fails = std::string(c.failing).find(s.selector) != std::string::npos;
            try {
                const StatisticOutput out = SelectStatistic(r, s.selector);
                EXPECT_FALSE(fails) << c.what << ": " << s.selector << " has a value";
                EXPECT_TRUE(std::isfinite(out.value)) << c.what << ": " << s.selector;
            } catch (const EFloatFault& fault) {
                EXPECT_TRUE(fails) << c.what << ": " << s.selector << " fails";
                EXPECT_EQ(fault.Kind(), c.kind) << c.what << ": " << s.selector;
            }
        }
    }

    const StatisticsResult hundreds = ComputeStatistics(std::vector<Extended>(2500, 100));
    EXPECT_EQ(hundreds.N, 2500);
    EXPECT_EQ(hundreds.S1, 250000);
    EXPECT_EQ(hundreds.Mx, 100);
    EXPECT_EQ(hundreds.S4, 2.5E11L);
    EXPECT_TRUE(hundreds.zeroSpread);

    const StatisticsResult cubes = ComputeStatistics(std::vector<Extended>{1E2000L, 3E2000L});
    EXPECT_EQ(cubes.Mx, 2E2000L);
    EXPECT_NEAR(static_cast<double>(cubes.Sigma / 1E2000L), 1, 1E-15);
    EXPECT_LE(std::fabs(cubes.a), 1E-18L);
    EXPECT_LE(std::fabs(cubes.E + 2), 1E-18L);

    // The deviations of the two ends of the range are 1E4932: the root of
    // the variance still has its value where the variance has none.
    const StatisticsResult ends = ComputeStatistics(std::vector<Extended>{-1E4932L, 1E4932L});
    EXPECT_EQ(ends.Mx, 0);
    EXPECT_EQ(ends.Sigma, 1E4932L);
    EXPECT_EQ(ends.a, 0);
    EXPECT_EQ(ends.E, -2);
}

TEST_F(StatisticsTest, AccumulatorGoesOnPastASumThatOverflows)
{
    // The fifth factor takes the product beyond 1E4932; every power still fits.
    StatisticsAccumulator sums;
    for (int i = 0; i < 5; ++i)
        sums.Add(1E1000L);
    sums.Add(2);
    // The count shows that the item after the overflow was taken in; in S1 the 2 disappears in the
    // rounding of 5E1000.
    EXPECT_EQ(sums.Count(), 6u);
    const StatisticsResult r = sums.Result();
    // The mask must hold the overflow bit and no other, and the next line shows that the fault
    // stays with the product.
    EXPECT_EQ(r.faults.P, fpu::kOverflow);
    EXPECT_EQ(r.faults.S1, 0u);
    EXPECT_EQ(r.S1, 5E1000L + 2);
}

TEST_F(StatisticsTest, AFaultFlagLeftByEarlierCodeIsNotBlamedOnTheStatistics)
{
    // Exception flags stay set until they are cleared, so code that merely read them after adding
    // would take these two for its own. They are raised after SetUp, which therefore cannot clear
    // them.
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID);
    StatisticsAccumulator sums;
    sums.Add(2);
    sums.Add(4);
    EXPECT_EQ(sums.Result().Dx, 1);
}

TEST_F(StatisticsTest, SelectorsAndMenu)
{
    EXPECT_EQ(FindStatisticSelector('J'), nullptr);
    EXPECT_EQ(FindStatisticSelector('a'), nullptr);
    EXPECT_THROW(SelectStatistic(StatisticsResult{}, 'J'), std::invalid_argument);
    ASSERT_NE(FindStatisticSelector('7'), nullptr);
    EXPECT_EQ(FindStatisticSelector('7')->label, "\xE1 = ") << "the Cyrillic letter in Windows-1251";
    EXPECT_EQ(ZeroSpreadNote().back(), '\r');

    // The fourteen classic statistics in their order and groups, then the
    // five more behind a separator of their own.
    const auto& menu = StatisticsMenu();
    ASSERT_EQ(menu.size(), 24u);
    std::string order;
    int separators = 0;
    for (const StatisticsMenuItem& item : menu) {
        if (item.item.empty()) {
            ++separators;
            continue;
        }
        order += item.selector;
        ASSERT_NE(FindStatisticSelector(item.selector), nullptr) << item.item;
    }
    EXPECT_EQ(order, "0D1234657ABC89EFGHI");
    EXPECT_EQ(separators, 5);
    EXPECT_TRUE(menu[18].item.empty()) << "a separator before the five";
    const struct {
        std::size_t row;
        const char* item;
        const char* caption;
        const char* hint;
        const char* label;
        bool note;
    } added[] = {
        {19, "N135", "Дисперсия по выборке ( s^2 )", "s^2 = Dx * N / ( N - 1 )", "s^2 = ", true},
        {20, "N136", "Среднеквадратическое отклонение по выборке ( s )", "s = Sqrt( s^2 )", "s = ", true},
        {21, "N137", "Медиана ( Me )",
         "Me = число в середине упорядоченного списка (при чётном N - полусумма двух средних)", "Me = ", false},
        {22, "N138", "Наименьшее число ( min )", "Наименьшее число в списке памяти", "min = ", false},
        {23, "N139", "Наибольшее число ( max )", "Наибольшее число в списке памяти", "max = ", false},
    };
    for (const auto& row : added) {
        const StatisticsMenuItem& item = menu[row.row];
        EXPECT_EQ(item.item, row.item);
        EXPECT_EQ(item.caption, Cp(row.caption)) << row.item;
        EXPECT_EQ(item.hint, Cp(row.hint)) << row.item;
        const StatisticSelector* s = FindStatisticSelector(item.selector);
        ASSERT_NE(s, nullptr) << row.item;
        EXPECT_EQ(s->label, Cp(row.label)) << row.item;
        EXPECT_EQ(s->noteMayPrecede, row.note) << row.item;
        EXPECT_EQ(s->needsMedian, item.selector == 'G') << row.item;
    }
    EXPECT_EQ(menu[1].caption, Cp("Количество элементов  ( N )"));
    EXPECT_EQ(menu[10].hint, Cp("б = Sqrt( Dx ) "));
    EXPECT_EQ(menu[4].hint, "");
    EXPECT_EQ(menu[0].item, "N88");
}

} // namespace
