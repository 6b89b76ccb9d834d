// quillar-calc's standard input: the line reader over any bytes, and each
// line evaluated as the program does it.
//
// Input: the first byte chooses the options (angle mode, notation, money,
// protocol) and whether the input is repeated until it spans several of the
// reader's blocks; the rest is the standard input.
//
// Properties:
// - the lines are the input cut at LF, with one CR before the LF dropped and
//   a last line without an ending counted;
// - every line evaluates to output lines or the error line; no exception
//   leaves the evaluation.
#include "FuzzCheck.h"

#include "cli/CalcRunner.h"
#include "cli/LineReader.h"
#include "core/engine/FloatFault.h"

#include <cstdint>
#include <cstdio>

namespace {

std::vector<std::string> ExpectedLines(std::string_view input)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        const bool ended = end != std::string_view::npos;
        if (!ended)
            end = input.size();
        std::string line(input.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fpu::InitFloatingPoint();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned mode = data[0];
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((mode & 0x80) && !input.empty()) {
        // Beyond one block of the reader, so lines cross block boundaries.
        const std::string once = input;
        while (input.size() < (1u << 16) + 4096)
            input += once;
    }
    const Detail detail = [&] {
        return "input " + Quoted(input.substr(0, 512)) + (input.size() > 512 ? "..." : "") + ", mode " +
               std::to_string(mode);
    };

    std::FILE* stream = fmemopen(input.data(), input.size(), "rb");
    if (input.empty())
        stream = std::tmpfile();
    FUZZ_CHECK(stream != nullptr, detail());
    LineReader reader(stream);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(line);
    std::fclose(stream);
    FUZZ_CHECK(lines == ExpectedLines(input), detail() + "\nread " + std::to_string(lines.size()) + " lines");

    CalcOptions options;
    options.radians = (mode & 1) != 0;
    options.exponent = (mode & 2) != 0;
    options.money = (mode & 4) != 0;
    options.protocol = (mode & 8) != 0;
    options.precision = static_cast<int>((mode >> 4) & 7) * 4;
    Separators separators;
    if (mode & 0x40) {
        separators.decimal = ',';
        separators.thousands = ' ';
    }
    CalcRunner runner(options, separators);
    // The lines of one input are much alike; a few of them say enough.
    for (std::size_t i = 0; i < lines.size() && i < 16; ++i) {
        std::string out;
        try {
            runner.EvaluateLine(lines[i], out);
        } catch (const std::exception& e) {
            FuzzFailure("no exception leaves the evaluation",
                        detail() + "\nline " + Quoted(lines[i]) + ": " + e.what());
        }
        FUZZ_CHECK(!out.empty() && out.back() == '\n', detail() + "\nline " + Quoted(lines[i]));
    }
    return 0;
}
