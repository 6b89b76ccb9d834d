/*
 * Turns the argument words of quillar-calc into a CalcOptions or, at the first word it cannot
 * accept, into a UsageError with the text to show. The words are walked once from left to right,
 * so a repeated --precision keeps its last value. The usage and help texts repeat the parser's
 * option names, so the three change together.
 */
#include "cli/CalcOptions.h"

#include <charconv>

const char* const kCalcUsage =
    "usage: quillar-calc [--rad] [--precision N] [--exp] [--money] [--protocol] [EXPR ...]";

// The range 0 to 32 and the default 6 are plain text here; ParsePrecision and CalcOptions hold the
// values that count.
const char* const kCalcHelp =
    "usage: quillar-calc [--rad] [--precision N] [--exp] [--money] [--protocol] [EXPR ...]\n"
    "\n"
    "Evaluates each EXPR, or each line of standard input when none is given, with\n"
    "the engine of the Quillar calculator and prints one result per line.\n"
    "A line longer than 1048576 characters is not evaluated.\n"
    "\n"
    "  --rad            angles in radians (default: degrees)\n"
    "  --precision N    digits after the point, 0 to 32 (default 6)\n"
    "  --exp            exponential notation\n"
    "  --money          money notation\n"
    "  --protocol       lines as the calculator's protocol writes them\n"
    "  --help           this text\n"
    "  --               end of options\n"
    "\n"
    "Exit status:\n"
    "  0  every expression was evaluated\n"
    "  1  at least one expression could not be evaluated\n"
    "  2  a wrong option\n"
    "  3  the input could not be read or the output could not be written";

namespace {

// The whole text must be one number: from_chars stops at the first character it cannot use, so
// "6x" leaves end short of the text's end and is refused, as are "", "+5" and "33". precision is
// written only on success.
bool ParsePrecision(const std::string& text, int& precision)
{
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 32)
        return false;
    precision = value;
    return true;
}

} // namespace

std::variant<CalcOptions, UsageError> ParseCalcArguments(const std::vector<std::string>& arguments)
{
    CalcOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (optionsEnded || word.rfind("--", 0) != 0) {
            options.expressions.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
        } else if (word == "--rad") {
            options.radians = true;
        } else if (word == "--exp") {
            options.exponent = true;
        } else if (word == "--money") {
            options.money = true;
        } else if (word == "--protocol") {
            options.protocol = true;
        } else if (word == "--help") {
            options.help = true;
        } else if (word == "--precision" || word.rfind("--precision=", 0) == 0) {
            std::string value;
            if (word == "--precision") {
                if (i + 1 >= arguments.size())
                    return UsageError{"--precision needs a number from 0 to 32"};
                // Takes the next word whatever it looks like, so "--precision --rad" is reported
                // as a bad number, and the loop does not see that word again.
                value = arguments[++i];
            } else {
                value = word.substr(std::string("--precision=").size());
            }
            if (!ParsePrecision(value, options.precision))
                return UsageError{"--precision needs a number from 0 to 32, not '" + value + "'"};
        } else {
            return UsageError{"unknown option '" + word + "'"};
        }
    }
    return options;
}
