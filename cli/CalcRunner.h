#pragma once

#include "cli/CalcOptions.h"
#include "core/engine/Separators.h"

#include <string>
#include <string_view>

// Evaluates expressions as the program's "=" command does and writes what
// quillar-calc prints for each.
class CalcRunner {
public:
    CalcRunner(const CalcOptions& options, const Separators& separators);

    // Evaluates one UTF-8 expression and appends its output lines, each
    // ended by "\n", to out. Returns false when the evaluation failed.
    bool EvaluateLine(std::string_view expression, std::string& out);

private:
    bool protocol_;
    Separators separators_;
    std::string picture_;
    bool degreeMode_;
};
