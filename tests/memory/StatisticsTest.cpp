/*
 * Checks the statistics of a number list from the running sums to the texts and menu shown for
 * them. ComputeStatistics turns a list into a result, SelectStatistic picks one value and its
 * label by a selector character, and StatisticsAccumulator takes the numbers one at a time. Small
 * lists with results worked out by hand cover the formulas; others are chosen so that rounding or
 * overflow decides the outcome. Labels are compared in Windows-1251.
 */
#include "memory/Statistics.h"

#include "engine/Cp1251.h"
#include "engine/FloatFault.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The literals here are UTF-8 while the labels and notes under test are Windows-1251, so expected
// texts are converted before comparing.
std::string Cp(const char* utf8) { return cp1251::FromUtf8(utf8); }

// The closing carriage return separates the note from the label, which follows it in the same
// protocol text.
const char* const kNote =
    "(Нет разброса величин в Списке памяти, поэтому этот параметр не вычисляется и равен нулю)\r";

class StatisticsTest : public ::testing::Test {
protected:
    // The floating-point environment belongs to the thread and not to a test, so it is set up
    // again before each one.
    void SetUp() override { fpu::InitFloatingPoint(); }
};

struct Expected {
    char selector;
    Extended value;
    const char* label;  // UTF-8
    // Set for the values that depend on the spread. For a list of equal numbers their text starts
    // with kNote and their value is zero.
    bool noteWhenNoSpread;
};

// Every selector for a list with spread and for a list without it.
TEST_F(StatisticsTest, EverySelectorOfTwoSmallLists)
{
    // The mean is 3 and the variance 20/2 - 3*3 = 1. With a fourth moment of 1 the last row is 1/1
    // - 3 = -2.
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
    };
    const std::vector<Extended> equal = {5, 5};
    // Matched to forSpread by position, so a row added or moved there needs the same change here.
    // For 5, 5 it starts with the product 25, the count 2 and the sum 10.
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
    // Fourteen distinct characters rule out a repeated row, and the next line ties that number to
    // the full selector list, so a new selector without a row here fails.
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_EQ(StatisticSelectors().size(), 14u);
}

TEST_F(StatisticsTest, MomentsOfAnAsymmetricList)
{
    // Deviations from the mean 3 are -2, -1, 3.
    const std::vector<Extended> values = {1, 2, 6};
    const StatisticsResult r = ComputeStatistics(values);
    EXPECT_EQ(r.P, 12);
    EXPECT_EQ(r.S3, 225);
    EXPECT_EQ(r.Mx, 3);
    // The squared deviations 4, 1 and 9 add up to 14, divided by the count 3 and not by 2. The
    // cubes -8, -1 and 27 give m3 = 18/3 = 6, and the fourth powers 16, 1 and 81 give m4 = 98/3.
    // Thirds have no exact binary form, hence the tolerances.
    EXPECT_NEAR(static_cast<double>(r.Dx), 14.0 / 3, 1E-15);
    EXPECT_NEAR(static_cast<double>(r.Sigma), std::sqrt(14.0 / 3), 1E-15);
    EXPECT_NEAR(static_cast<double>(r.m3), 6, 1E-14);
    EXPECT_NEAR(static_cast<double>(r.m4), 98.0 / 3, 1E-13);
    EXPECT_NEAR(static_cast<double>(r.a), 6 / std::pow(14.0 / 3, 1.5), 1E-15);
    // The fourth moment over the squared variance is (98/3) / (14/3)^2 = 1.5, and 3 is subtracted
    // from it.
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
        // The parentheses ask for count copies of value; braces would mean a list of two elements.
        const std::vector<Extended> values(count, value);
        const StatisticsResult r = ComputeStatistics(values);
        const Extended n = static_cast<Extended>(count);
        // Guards the test itself: if the formula stopped going below zero for this list, the
        // checks below would pass without exercising the case.
        ASSERT_LT(r.S2 / n - r.Mx * r.Mx, 0)
            << "fixture no longer rounds below zero: " << static_cast<double>(value);
        EXPECT_TRUE(r.zeroSpread);
        EXPECT_EQ(r.Dx, 0);
        EXPECT_EQ(r.m2, r.Dx) << "m2 is the variance by another name";
        // The square root of the slightly negative variance would be NaN, so the variance has to
        // become zero before Sigma is formed.
        EXPECT_EQ(r.Sigma, 0);
        EXPECT_EQ(r.a, 0);
        EXPECT_EQ(r.E, 0);
        EXPECT_FALSE(std::isnan(r.Sigma));
        for (char selector : {'6', '7', '8', '9', 'A'}) {
            const StatisticOutput out = SelectStatistic(r, selector);
            EXPECT_EQ(out.value, 0) << selector;
            EXPECT_EQ(out.protocolText.substr(0, ZeroSpreadNote().size()), ZeroSpreadNote());
        }
    }
}

TEST_F(StatisticsTest, OverflowIsAFaultWhateverComesAfter)
{
    // The limit is about 1.19E4932. In the second row five factors reach 1E5000, and infinity
    // times the final zero would be NaN. In the third only the fourth power, 1E5200, is too large.
    // In the last, cubes of 1E6000 with opposite signs would cancel to NaN. All must still be
    // reported as overflow.
    struct Case {
        const char* what;
        std::vector<Extended> values;
    } cases[] = {
        {"two huge numbers", {1E3000L, 1E3000L}},
        {"product alone, then a zero that would turn it invalid",
         {1E1000L, 1E1000L, 1E1000L, 1E1000L, 1E1000L, 0}},
        {"fourth power of one item", {1E1300L, 2}},
        {"cubes of opposite sign", {1E2000L, -1E2000L}},
    };
    for (const Case& c : cases) {
        try {
            ComputeStatistics(c.values);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << c.what << ": no fault";
        } catch (const EFloatFault& fault) {
            EXPECT_EQ(fault.Kind(), FloatFaultKind::Overflow) << c.what;
            EXPECT_STREQ(fault.what(), "Floating point overflow");
        }
    }
}

TEST_F(StatisticsTest, AccumulatorStopsAtTheItemThatOverflows)
{
    // The fifth factor takes the product beyond 1E4932; every power still fits.
    StatisticsAccumulator sums;
    for (int i = 0; i < 4; ++i)
        sums.Add(1E1000L);
    EXPECT_THROW(sums.Add(1E1000L), EFloatFault);
    // The item that overflows is already counted when the exception leaves Add.
    EXPECT_EQ(sums.Count(), 5u);
}

TEST_F(StatisticsTest, AFaultFlagLeftByEarlierCodeIsNotBlamedOnTheStatistics)
{
    // These flags stay raised until something clears them, so an accumulator that merely tested
    // them at the end would report a fault for the harmless list 2, 4.
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID);
    StatisticsAccumulator sums;
    sums.Add(2);
    sums.Add(4);
    EXPECT_EQ(sums.Result().Dx, 1);
}

TEST_F(StatisticsTest, SelectorsAndMenu)
{
    // The selectors end at 'D' and are case-sensitive. The values labelled "E = " and "a = " are
    // reached through '9' and '8'.
    EXPECT_EQ(FindStatisticSelector('E'), nullptr);
    EXPECT_EQ(FindStatisticSelector('a'), nullptr);
    // An unknown selector gives a null pointer from the lookup but an exception here.
    EXPECT_THROW(SelectStatistic(StatisticsResult{}, 'E'), std::invalid_argument);
    ASSERT_NE(FindStatisticSelector('7'), nullptr);
    EXPECT_EQ(FindStatisticSelector('7')->label, "\xE1 = ") << "the Cyrillic letter in Windows-1251";
    EXPECT_EQ(ZeroSpreadNote().back(), '\r');

    const auto& menu = StatisticsMenu();
    ASSERT_EQ(menu.size(), 18u);
    std::string order;
    int separators = 0;
    for (const StatisticsMenuItem& item : menu) {
        // An entry with an empty item is a separator and has no selector to look up.
        if (item.item.empty()) {
            ++separators;
            continue;
        }
        order += item.selector;
        ASSERT_NE(FindStatisticSelector(item.selector), nullptr) << item.item;
    }
    // The order on the menu differs from that of the characters: '6' comes before '5', and '8' and
    // '9' come last. These 14 entries and the 4 separators make up the 18.
    EXPECT_EQ(order, "0D1234657ABC89");
    EXPECT_EQ(separators, 4);
    EXPECT_EQ(menu[1].caption, Cp("Количество элементов  ( N )"));
    // The entry for '7' has eight selectors and two separators before it, which puts it at index
    // 10.
    EXPECT_EQ(menu[10].hint, Cp("б = Sqrt( Dx ) "));
    EXPECT_EQ(menu[4].hint, "");
    EXPECT_EQ(menu[0].handler, "RxSpeedButton27Click");
}

} // namespace
