/*
 * Checks the statistics of a list of numbers along their whole path: values go into running sums,
 * the sums become a StatisticsResult, and SelectStatistic turns one selector into a value and its
 * protocol text. Three themes run through the tests: exact results for small lists, the line
 * between rounding noise and a real spread, and floating-point faults. A fault is recorded with
 * the sum it occurred in and is thrown only when a statistic that depends on that sum is selected.
 * The fixture sets up the floating-point unit before each test.
 */
#include "core/memory/Statistics.h"

#include "core/text/Cp1251.h"
#include "core/engine/FloatFault.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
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
    // For 2 and 4 the power sums are 6, 4+16 = 20, 8+64 = 72 and 16+256 = 272. The mean is 3, so
    // Dx = 20/2 - 9 = 1. The deviations -1 and 1 give a third moment of 0 and a fourth of 1, hence
    // E = 1/1 - 3 = -2.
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
    };
    const std::vector<Extended> equal = {5, 5};
    // Runs parallel to forSpread, so a row moved there must move here too. E is expected to be 0
    // and not -3: without spread its quotient would be 0/0, and the result is defined as zero
    // instead.
    const Extended forEqual[] = {25, 2, 10, 50, 250, 1250, 0, 5, 0, 0, 0, 0, 0, 0};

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
    // Fourteen different selectors were seen and the program has fourteen, so the rows above leave
    // none out.
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_EQ(StatisticSelectors().size(), 14u);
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
    // Equal numbers whose variance rounds to a value just below zero: the
    // formula over the sums the result reports shows that the list really
    // goes there.
    for (auto [value, count] : {std::pair{0.1L, 7}, std::pair{0.7L, 5}, std::pair{1.1L, 10}}) {
        // Round brackets make a list of count equal items; braces would make a list of two
        // numbers.
        const std::vector<Extended> values(count, value);
        const StatisticsResult r = ComputeStatistics(values);
        const Extended n = static_cast<Extended>(count);
        // Guards the fixture: if the sums no longer round this way, the expectations below would
        // pass without reaching the case they are meant for.
        ASSERT_LT(r.S2 / n - r.Mx * r.Mx, 0)
            << "fixture no longer rounds below zero: " << static_cast<double>(value);
        EXPECT_TRUE(r.zeroSpread);
        EXPECT_EQ(r.Dx, 0);
        EXPECT_EQ(r.m2, r.Dx) << "m2 is the variance by another name";
        EXPECT_EQ(r.Sigma, 0);
        EXPECT_EQ(r.a, 0);
        EXPECT_EQ(r.E, 0);
        // The square root of the variance before it is set to zero would be NaN.
        EXPECT_FALSE(std::isnan(r.Sigma));
        for (char selector : {'6', '7', '8', '9', 'A'}) {
            const StatisticOutput out = SelectStatistic(r, selector);
            EXPECT_EQ(out.value, 0) << selector;
            EXPECT_EQ(out.protocolText.substr(0, ZeroSpreadNote().size()), ZeroSpreadNote());
        }
    }
}

// Equal values leave Dx a rounding error away from zero, above it as often
// as below: within the error of its formula that is no spread either.
TEST_F(StatisticsTest, EqualValuesHaveNoSpread)
{
    // The extreme sizes still leave room for the fourth power: 1E1200 gives 1E4800, below the
    // limit near 1E4932, and 2.5E-1000 gives about 4E-3999.
    std::vector<std::vector<Extended>> lists = {
        std::vector<Extended>(3, 7.7L), // Dx = 6.9E-18 by the formula
        std::vector<Extended>(7, 0.1L),
        std::vector<Extended>(1000, 1.0L / 3),
        std::vector<Extended>(100000, 123.456L),
        std::vector<Extended>(5, -2.5E-1000L),
        std::vector<Extended>(3, 1E1200L),
    };
    // The fixed seed lets a failing list come up again when the same build is run again.
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        // The shift keeps 53 random bits, so the quotient lies in [0, 0.5) and the sum in [0.5,
        // 1). The exponent runs from -100 to 99, which spreads the sizes from 2^-101 up to just
        // below 2^99.
        const Extended x = std::ldexp(0.5L + static_cast<Extended>(random() >> 11) / 0x1p54L,
                                      static_cast<int>(random() % 200) - 100);
        lists.emplace_back(2 + random() % 60, random() % 2 ? x : -x);
    }
    int aboveZero = 0;
    for (const std::vector<Extended>& values : lists) {
        const StatisticsResult r = ComputeStatistics(values);
        const Extended n = static_cast<Extended>(values.size());
        // Counts the lists whose plain formula ends above zero. Without enough of them the test
        // would repeat the one before it, where the noise is negative.
        aboveZero += r.S2 / n - r.Mx * r.Mx > 0;
        ASSERT_TRUE(r.zeroSpread) << values.size() << " times " << static_cast<double>(values[0]);
        for (char selector : {'6', '7', '8', '9', 'A'}) {
            const StatisticOutput out = SelectStatistic(r, selector);
            EXPECT_EQ(out.value, 0) << selector;
            EXPECT_EQ(out.protocolText, ZeroSpreadNote() + FindStatisticSelector(selector)->label);
        }
    }
    EXPECT_GT(aboveZero, 100) << "the fixture no longer shows the formula's positive noise";
}

// Values that differ keep their spread, however small it is against their
// size, as long as it is above the rounding of the formula.
TEST_F(StatisticsTest, ASmallRealSpreadIsKept)
{
    std::vector<Extended> alternating;
    for (int i = 0; i < 1000; ++i)
        alternating.push_back(i % 2 ? 1 + 1E-6L : 1);
    // The exact variances follow from the difference d: two values, or two equal halves of a list,
    // give d²/4, so 1E-9 gives 2.5E-19. With 1, 1+d, 1 the result is 2d²/9, so 1E-8 gives 2E-16/9.
    const struct {
        const char* what;
        std::vector<Extended> values;
        Extended Dx;       // exact variance
        Extended accuracy; // of the formula for these values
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

// A fault in one running sum fails the statistics computed from it; the
// others keep their values. The fault is the one that came first, however
// later items go on with the infinity.
TEST_F(StatisticsTest, AFaultFailsOnlyTheStatisticsThatUseIt)
{
    // The failing selectors follow from the first sum to leave the range. With 1E1300 only the
    // fourth power, 1E5200, is too large, so S4 ('4'), m4 ('C') and E ('9') fail. With 1E2000 the
    // cubes fail as well, but the squares, 1E4000, still fit. In the last row the moments shrink
    // to zero and keep a value, while the quotients for '8' and '9' become 0/0, which is Invalid
    // and not Overflow.
    const struct Case {
        const char* what;
        std::vector<Extended> values;
        const char* failing; // selectors
        FloatFaultKind kind;
    } cases[] = {
        {"two huge numbers", {1E3000L, 1E3000L}, "02346789ABC", FloatFaultKind::Overflow},
        {"product alone, then a zero that would turn it invalid",
         {1E1000L, 1E1000L, 1E1000L, 1E1000L, 1E1000L, 0},
         "0",
         FloatFaultKind::Overflow},
        {"2,500 items of 100: the product", std::vector<Extended>(2500, 100), "0", FloatFaultKind::Overflow},
        {"fourth power of one item", {1E1300L, 2}, "49C", FloatFaultKind::Overflow},
        {"cubes of opposite sign", {1E2000L, -1E2000L}, "3489BC", FloatFaultKind::Overflow},
        {"sum of cubes", {1E2000L, 3E2000L}, "3489BC", FloatFaultKind::Overflow},
        {"a deviation whose cube and fourth power are below the range", {1E-2000L, 2E-2000L}, "89", FloatFaultKind::Invalid},
    };
    for (const Case& c : cases) {
        StatisticsResult r;
        // Computing must not throw even when a sum overflows; otherwise the statistics that do not
        // use that sum would be lost too.
        ASSERT_NO_THROW(r = ComputeStatistics(c.values)) << c.what;
        for (const StatisticSelector& s : StatisticSelectors()) {
            const bool fails = std::string(c.failing).find(s.selector) != std::string::npos;
            // Both ways out are checked: a statistic that should fail but returns a value is
            // caught in the try block, and one that should have a value but throws is caught in
            // the handler.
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

    // 100 to the power 2500 is 1E5000, so the product overflows, yet the other sums stay exact: S4
    // = 2500 * 1E8 = 2.5E11.
    const StatisticsResult hundreds = ComputeStatistics(std::vector<Extended>(2500, 100));
    EXPECT_EQ(hundreds.N, 2500);
    EXPECT_EQ(hundreds.S1, 250000);
    EXPECT_EQ(hundreds.Mx, 100);
    EXPECT_EQ(hundreds.S4, 2.5E11L);
    EXPECT_TRUE(hundreds.zeroSpread);

    const StatisticsResult cubes = ComputeStatistics(std::vector<Extended>{1E2000L, 3E2000L});
    EXPECT_EQ(cubes.Mx, 2E2000L);
    // Divided before the cast, because 1E2000 is far beyond the range of double. Both deviations
    // from the mean 2E2000 are 1E2000 in size, so the quotient is 1.
    EXPECT_NEAR(static_cast<double>(cubes.Sigma / 1E2000L), 1, 1E-15);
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
    EXPECT_EQ(FindStatisticSelector('E'), nullptr);
    // The lookup tells upper from lower case: 'A' is a selector, 'a' is not.
    EXPECT_EQ(FindStatisticSelector('a'), nullptr);
    // The lookup answers an unknown selector with null, but selecting by one is an error.
    EXPECT_THROW(SelectStatistic(StatisticsResult{}, 'E'), std::invalid_argument);
    ASSERT_NE(FindStatisticSelector('7'), nullptr);
    EXPECT_EQ(FindStatisticSelector('7')->label, "\xE1 = ") << "the Cyrillic letter in Windows-1251";
    EXPECT_EQ(ZeroSpreadNote().back(), '\r');

    const auto& menu = StatisticsMenu();
    ASSERT_EQ(menu.size(), 18u);
    std::string order;
    int separators = 0;
    for (const StatisticsMenuItem& item : menu) {
        // An entry with an empty item name is a separator and has no selector to look up. Fourteen
        // items and four separators make the 18 entries.
        if (item.item.empty()) {
            ++separators;
            continue;
        }
        order += item.selector;
        ASSERT_NE(FindStatisticSelector(item.selector), nullptr) << item.item;
    }
    EXPECT_EQ(order, "0D1234657ABC89");
    EXPECT_EQ(separators, 4);
    EXPECT_EQ(menu[1].caption, Cp("Количество элементов  ( N )"));
    // Indexes count separators too: selector '7' is the ninth item, and two separators stand
    // before it.
    EXPECT_EQ(menu[10].hint, Cp("б = Sqrt( Dx ) "));
    EXPECT_EQ(menu[4].hint, "");
    EXPECT_EQ(menu[0].item, "N88");
}

} // namespace
