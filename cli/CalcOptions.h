#pragma once

#include <string>
#include <variant>
#include <vector>

// What the command line of quillar-calc asks for.
struct CalcOptions {
    bool radians = false;
    int precision = 6;
    bool exponent = false;
    bool money = false;
    bool protocol = false;
    bool help = false;
    // Expressions from the command line (UTF-8); none means standard input.
    std::vector<std::string> expressions;
};

struct UsageError {
    std::string message;
};

// Options are the words beginning with "--"; "--" ends them. Every other
// word, "-2+3" included, is an expression.
std::variant<CalcOptions, UsageError> ParseCalcArguments(const std::vector<std::string>& arguments);

extern const char* const kCalcUsage;
// What --help prints: the usage line, the options and the exit statuses.
extern const char* const kCalcHelp;
