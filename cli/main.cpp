// quillar-calc: evaluates expressions with the calculator's engine and prints
// the results as the program shows them.

#include "cli/CalcOptions.h"
#include "cli/CalcRunner.h"
#include "cli/LineReader.h"
#include "engine/FloatFault.h"
#include "engine/Separators.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Write(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
}

} // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    const Separators separators = SeparatorsFromCLocale();
    fpu::InitFloatingPoint();

    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = ParseCalcArguments(arguments);
    if (auto* error = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "quillar-calc: %s\n%s\n", error->message.c_str(), kCalcUsage);
        return 2;
    }
    const CalcOptions& options = std::get<CalcOptions>(parsed);
    if (options.help) {
        std::printf("%s\n", kCalcUsage);
        return 0;
    }

    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    CalcRunner runner(options, separators);
    bool allSucceeded = true;
    std::string out;
    if (!options.expressions.empty()) {
        for (const std::string& expression : options.expressions) {
            out.clear();
            allSucceeded &= runner.EvaluateLine(expression, out);
            Write(out);
        }
    } else {
        LineReader reader(stdin);
        std::string_view line;
        while (reader.Next(line)) {
            out.clear();
            allSucceeded &= runner.EvaluateLine(line, out);
            Write(out);
        }
    }
    if (std::fflush(stdout) != 0)
        return 1;
    return allSucceeded ? 0 : 1;
}
