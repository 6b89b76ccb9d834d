#pragma once

#include "core/engine/Extended.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// The floating-point fault flags (fpu::kInvalid, kDivideByZero, kOverflow)
// that failed each statistic; 0 for a statistic that has its value. A fault
// in one running sum fails only the statistics computed from it.
struct StatisticsFaults {
    unsigned P = 0, N = 0, S1 = 0, S2 = 0, S3 = 0, S4 = 0, Mx = 0, Dx = 0, Sigma = 0;
    unsigned m2 = 0, m3 = 0, m4 = 0, a = 0, E = 0;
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
    // Dx came out no larger than the rounding error of its formula (zero or
    // below included): Dx, m2, б, a and E are then zero and their protocol
    // labels get the zero-spread note.
    bool zeroSpread = false;
    // A statistic whose fault is set has no value (its field holds whatever
    // the failed computation left).
    StatisticsFaults faults;
};

// Running sums over the list's values in list order. The window evaluates
// each item once and adds its value, so an evaluation error ends the command
// at the item where it arises.
class StatisticsAccumulator {
public:
    // Clears the floating-point fault flags: a flag left by earlier code is
    // not this computation's fault.
    StatisticsAccumulator();

    // Adds one value. The product or a sum that leaves the range of Extended
    // is marked failed (by the overflow that ended it) and the others go on.
    void Add(Extended x);

    std::size_t Count() const { return count_; }

    // The statistics of the values added so far (meant for two or more). A
    // statistic fails with the fault of a quantity it is computed from, or
    // with the fault of its own computation; nothing is thrown.
    StatisticsResult Result() const;

private:
    void NoteFailedSums();

    Extended P_ = 1, S1_ = 0, S2_ = 0, S3_ = 0, S4_ = 0;
    unsigned faultP_ = 0, faultS1_ = 0, faultS2_ = 0, faultS3_ = 0, faultS4_ = 0;
    std::size_t count_ = 0;
};

// The statistics of the values, as StatisticsAccumulator gives them.
StatisticsResult ComputeStatistics(std::span<const Extended> values);

// One selector of the statistics menu. Texts are Windows-1251.
struct StatisticSelector {
    char selector; // '0'..'9', 'A'..'D'
    Extended StatisticsResult::*value;
    unsigned StatisticsFaults::*fault;
    std::string label;   // protocol label, e.g. "Mx = "
    bool noteMayPrecede; // the zero-spread note can stand before the label
};

// The fourteen selectors in selector order.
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
// std::invalid_argument for a character that is no selector.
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
