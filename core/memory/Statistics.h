#pragma once

#include "core/engine/Extended.h"
#include "core/memory/PackedExtended.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// The floating-point fault flags (fpu::kInvalid, kDivideByZero, kOverflow)
// that failed each statistic; 0 for a statistic that has its value. A fault
// in one quantity fails only the statistics computed from it.
struct StatisticsFaults {
    unsigned P = 0, N = 0, S1 = 0, S2 = 0, S3 = 0, S4 = 0, Mx = 0, Dx = 0, Sigma = 0;
    unsigned m2 = 0, m3 = 0, m4 = 0, a = 0, E = 0;
    unsigned sampleDx = 0, sampleSigma = 0, median = 0, smallest = 0, largest = 0;
};

// The statistics over the memory list's values, all in Extended.
struct StatisticsResult {
    Extended P = 1;                  // product
    Extended N = 0;                  // count
    Extended S1 = 0;                 // sum of x
    Extended S2 = 0;                 // sum of x^2
    Extended S3 = 0;                 // sum of x^3
    Extended S4 = 0;                 // sum of x^4
    Extended Mx = 0;                 // mean (n1)
    Extended Dx = 0;                 // variance
    Extended Sigma = 0;              // standard deviation, shown as "б"
    Extended m2 = 0, m3 = 0, m4 = 0; // central moments
    Extended a = 0;                  // asymmetry
    Extended E = 0;                  // excess
    Extended sampleDx = 0;           // variance with the divisor N - 1, shown as "s^2"
    Extended sampleSigma = 0;        // its root, shown as "s"
    Extended median = 0;             // "Me"; only when asked for (see Result)
    Extended smallest = 0, largest = 0;
    // Every number in the list is the same: Dx, б, m2, m3, m4, a, E and the
    // two sample statistics are then zero and their protocol labels get the
    // zero-spread note.
    bool zeroSpread = false;
    bool hasMedian = false;
    // A statistic whose fault is set has no value (its field holds whatever
    // the failed computation left).
    StatisticsFaults faults;
};

// The statistics of the list's values in list order. The window evaluates
// each item once and adds its value, so an evaluation error ends the command
// at the item where it arises.
//
// The sums S1 to S4 and the product are running sums, as their statistics
// are defined. The mean is S1 / N refined once by the mean deviation from
// it, and the variance, the central moments, the asymmetry and the excess
// come from the deviations of the values from the mean, taken in a second
// pass over the values kept here (ten bytes each): over the raw sums the
// leading digits of a list whose mean is large against its spread cancel.
class StatisticsAccumulator {
public:
    // expected is the number of values to come (room for them is taken at
    // once); more may be added.
    explicit StatisticsAccumulator(std::size_t expected = 0);

    // Keeps one value.
    void Add(Extended x) { values_.push_back(Pack(x)); }

    std::size_t Count() const { return values_.size(); }

    // The statistics of the values added so far (meant for two or more), in
    // passes over them: the running sums in list order, then the range, the
    // mean deviation and the deviations. The product or a sum that leaves
    // the range of Extended fails by the overflow that ended it and the
    // others go on; a statistic fails with the fault of a quantity it is
    // computed from, or with the fault of its own computation; nothing is
    // thrown. The median is found only with withMedian: it reorders the kept
    // values (in linear time), so it comes after everything else.
    StatisticsResult Result(bool withMedian = false);

private:
    std::vector<PackedExtended> values_;
};

// The statistics of the values, as StatisticsAccumulator gives them, the
// median included.
StatisticsResult ComputeStatistics(std::span<const Extended> values);

// One selector of the statistics menu. Texts are Windows-1251.
struct StatisticSelector {
    char selector; // '0'..'9', 'A'..'I'
    Extended StatisticsResult::*value;
    unsigned StatisticsFaults::*fault;
    std::string label;   // protocol label, e.g. "Mx = "
    bool noteMayPrecede; // the zero-spread note can stand before the label
    bool needsMedian;    // ask StatisticsAccumulator::Result for the median
};

// The selectors in selector order: the fourteen classic statistics ('0' to
// 'D'), then the sample variance and deviation, the median, the smallest and
// the largest number ('E' to 'I').
const std::vector<StatisticSelector>& StatisticSelectors();

// The selector's entry, or nullptr for a character that is none.
const StatisticSelector* FindStatisticSelector(char selector);

// The zero-spread note (Windows-1251), ending in a carriage return so that the
// protocol shows it and the labelled value as two lines.
const std::string& ZeroSpreadNote();

// What one statistics command outputs.
struct StatisticOutput {
    Extended value;
    std::string protocolText; // the note when it applies, then the label (Windows-1251)
};

// The output of the selector. Throws EFloatFault when that statistic failed,
// std::invalid_argument for a character that is no selector and
// std::logic_error for the median of a result computed without it.
StatisticOutput SelectStatistic(const StatisticsResult& result, char selector);

// The help context of the statistics menu PM8 and of every item.
inline constexpr int kStatisticsMenuHelpContext = 10;

// One row of the statistics menu PM8 in menu order (texts Windows-1251); a
// separator has an empty item name. This table is the menu's one source: the
// window builds PM8 from it.
struct StatisticsMenuItem {
    std::string item; // "N88", ...
    std::string caption;
    std::string hint; // empty when the item has none
    char selector;    // the statistic it shows; '\0' for a separator
};

const std::vector<StatisticsMenuItem>& StatisticsMenu();
