#pragma once

#include "engine/Extended.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// The statistics over the memory list's values, all in Extended.
struct StatisticsResult {
    Extended P = 1;   // product
    Extended N = 0;   // count
    Extended S1 = 0;  // sum of x
    Extended S2 = 0;  // sum of x^2
    Extended S3 = 0;  // sum of x^3
    Extended S4 = 0;  // sum of x^4
    Extended Mx = 0;  // mean (n1)
    Extended Dx = 0;  // variance
    Extended Sigma = 0;  // standard deviation, shown as "б"
    Extended m2 = 0, m3 = 0, m4 = 0;  // central moments
    Extended a = 0;   // asymmetry
    Extended E = 0;   // excess
    // Dx came out zero or, by rounding, below zero: Dx, m2, б, a and E are
    // then zero and their protocol labels get the zero-spread note.
    bool zeroSpread = false;
};

// Running sums over the list's values in list order. The window evaluates
// each item once and adds its value, so an evaluation error and a
// floating-point fault end the command at the item where they arise.
class StatisticsAccumulator {
public:
    // Clears the floating-point fault flags: a flag left by earlier code is
    // not this computation's fault.
    StatisticsAccumulator();

    // Adds one value. Throws EFloatFault ("Floating point overflow") when the
    // product or a sum leaves the range of Extended.
    void Add(Extended x);

    std::size_t Count() const { return count_; }

    // The statistics of the values added so far (meant for two or more).
    // Throws EFloatFault when a derived quantity faults.
    StatisticsResult Result() const;

private:
    Extended P_ = 1, S1_ = 0, S2_ = 0, S3_ = 0, S4_ = 0;
    std::size_t count_ = 0;
};

// The statistics of the values, as StatisticsAccumulator gives them.
StatisticsResult ComputeStatistics(std::span<const Extended> values);

// One selector of the statistics menu. Texts are Windows-1251.
struct StatisticSelector {
    char selector;                    // '0'..'9', 'A'..'D'
    Extended StatisticsResult::*value;
    std::string label;                // protocol label, e.g. "Mx = "
    bool noteMayPrecede;              // the zero-spread note can stand before the label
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
    std::string protocolText;  // the note when it applies, then the label (Windows-1251)
};

// The output of the selector. Throws std::invalid_argument for a character
// that is no selector.
StatisticOutput SelectStatistic(const StatisticsResult& result, char selector);

// One row of the statistics menu PM8 in menu order (texts Windows-1251); a
// separator has an empty item name. Every item's help context is 10.
struct StatisticsMenuItem {
    std::string item;     // "N88", ...
    std::string caption;
    std::string hint;     // empty when the item has none
    std::string handler;  // "RxSpeedButton27Click", ...
    char selector;        // '\0' for a separator
};

const std::vector<StatisticsMenuItem>& StatisticsMenu();
