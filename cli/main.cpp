// quillar-calc: evaluates expressions with the calculator's engine and prints
// the results as the program shows them.

#include "cli/CalcOptions.h"
#include "cli/CalcRunner.h"
#include "cli/LineReader.h"
#include "engine/FloatFault.h"
#include "engine/Separators.h"
#include "session/LineModel.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Exit statuses; --help and the manual page list them.
constexpr int kAllEvaluated = 0;
constexpr int kSomeFailed = 1;
constexpr int kWrongOption = 2;
constexpr int kInputOutputFailed = 3;

// A line holds no more than the window's expression line does.
constexpr std::size_t kMaxLineCharacters = kMaxLineLength;

// The number is spelled out in the text; the static_assert in main breaks the build when the bound
// moves away from it.
const char* const kTooLong = "Ошибка: Выражение не вычислено: в строке более 1048576 знаков.\n";

// Writes the text; false once standard output has failed.
bool Write(const std::string& text)
{
    // Output is buffered, so a failure may show only in a later call or in the final fflush; once
    // set, ferror keeps reporting it.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return !std::ferror(stdout);
}

// Reads errno, so it must run before another library call can change it.
int OutputFailed()
{
    std::fprintf(stderr, "quillar-calc: cannot write the output: %s\n", std::strerror(errno));
    return kInputOutputFailed;
}

// Counts as LineReader does, so the bound means the same for an argument as for an input line:
// "π+1" has 4 bytes and 3 characters.
std::size_t Utf8Characters(const std::string& text)
{
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    static_assert(kMaxLineCharacters == 1048576, "the error line names the bound");
    // A program starts in the "C" locale, so the environment's is put in force before the
    // separators are taken.
    std::setlocale(LC_ALL, "");
    const Separators separators = SeparatorsFromCLocale();
    fpu::InitFloatingPoint();

    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto parsed = ParseCalcArguments(arguments);
    if (auto* error = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "quillar-calc: %s\n%s\n", error->message.c_str(), kCalcUsage);
        return kWrongOption;
    }
    const CalcOptions& options = std::get<CalcOptions>(parsed);
    if (options.help) {
        std::printf("%s\n", kCalcHelp);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? kAllEvaluated : OutputFailed();
    }

    // static, because the stream still uses the buffer when it is flushed and closed after main
    // returns. The buffer has to be set before the first output to the stream.
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    CalcRunner runner(options, separators);
    bool allSucceeded = true;
    std::string out;
    // One line of input or one argument; false once the output failed.
    auto evaluate = [&](std::string_view line, bool tooLong) {
        out.clear();
        if (tooLong) {
            out = kTooLong;
            allSucceeded = false;
        } else {
            // "&=" makes the call even after an earlier failure, so one bad line does not keep the
            // following ones from being evaluated.
            allSucceeded &= runner.EvaluateLine(line, out);
        }
        return Write(out);
    };
    if (!options.expressions.empty()) {
        for (const std::string& expression : options.expressions)
            if (!evaluate(expression, Utf8Characters(expression) > kMaxLineCharacters))
                return OutputFailed();
    } else {
        LineReader reader(stdin, kMaxLineCharacters);
        std::string_view line;
        while (reader.Next(line))
            if (!evaluate(line, reader.TooLong()))
                return OutputFailed();
        if (reader.Failed()) {
            // The results of the lines already read go out ahead of the message, and the status
            // for a read failure takes precedence over kSomeFailed.
            std::fflush(stdout);
            std::fprintf(stderr, "quillar-calc: cannot read the input: %s\n", std::strerror(reader.ErrorNumber()));
            return kInputOutputFailed;
        }
    }
    if (std::fflush(stdout) != 0)
        return OutputFailed();
    return allSucceeded ? kAllEvaluated : kSomeFailed;
}
