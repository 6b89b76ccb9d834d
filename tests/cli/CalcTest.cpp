/*
 * Tests the command-line calculator at two levels. The first tests work in process: RunAll takes
 * argument lists through ParseCalcArguments into a CalcRunner, and LineReader is fed from
 * temporary files. The later ones start the built program through a shell, with RunProgram
 * supplying the input on top of RunCommand, and compare its output and exit status. The expected
 * texts are UTF-8 and are mostly compared whole, so blanks and line ends count.
 */
#include "cli/CalcOptions.h"
#include "cli/CalcRunner.h"
#include "cli/LineReader.h"
#include "tests/AllocationMeter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

// One runner takes the lines in order and appends to one string, so the expected text is the
// results run together. On a usage error get_if gives null; the test is then marked as failed and
// an empty string returned, so the null pointer is not dereferenced.
std::string RunAll(const std::vector<std::string>& arguments, const std::vector<std::string>& lines,
                   const Separators& separators = {})
{
    auto parsed = ParseCalcArguments(arguments);
    const CalcOptions* options = std::get_if<CalcOptions>(&parsed);
    EXPECT_NE(options, nullptr);
    if (!options)
        return {};
    CalcRunner runner(*options, separators);
    std::string out;
    for (const auto& line : lines)
        runner.EvaluateLine(line, out);
    return out;
}

TEST(Calc, ResultsErrorsAndProtocolLines)
{
    EXPECT_EQ(RunAll({}, {"2+2", "1/3", "1/0", "0^-1"}),
              "4\n0.333333\nОшибка: Деление на нуль.\nОшибка: Floating point division by zero.\n");
    // In the protocol 1/(2+) gives two "= Ошибка" lines before its single message, while the
    // floating-point fault of 0^-1 gives its message alone, without the expression.
    EXPECT_EQ(RunAll({"--protocol"}, {"2+2", "1/0", "1/(2+)", "0^-1", "Sqrt(2)"}),
              "2+2 = 4\n"
              "1/0 = Ошибка\nОшибка: Деление на нуль.\n"
              "1/(2+) = Ошибка\n1/(2+) = Ошибка\nОшибка: Деление на нуль.\n"
              "Ошибка: Floating point division by zero.\n"
              "Sqrt(2) = 1.414214\n");
}

TEST(Calc, OptionsBuildThePicture)
{
    EXPECT_EQ(RunAll({"--precision", "2"}, {"2/3"}), "0.67\n");
    // A half is rounded away from zero: 1234.5 gives 1235, where rounding to even would give 1234.
    EXPECT_EQ(RunAll({"--precision=0"}, {"1234.5"}), "1235\n");
    EXPECT_EQ(RunAll({"--exp"}, {"12345"}), "1.2345E4\n");
    // --money overrides the other two options: 1500 keeps two decimals and its grouping, with no
    // exponent.
    EXPECT_EQ(RunAll({"--money", "--exp", "--precision", "1"}, {"1000*1.5"}), "1 500.00\n");
    // PI is half a turn in the current angle unit, so it is 3.141593 in radians and 180 in the
    // default degrees.
    EXPECT_EQ(RunAll({"--rad"}, {"PI"}), "3.141593\n");
    EXPECT_EQ(RunAll({}, {"PI"}), "180\n");
    // The locale's decimal separator is read in literals; results use ".".
    EXPECT_EQ(RunAll({}, {"1,5*2"}, Separators{',', '\xA0'}), "3\n");
    // The group separator is the single byte A0 and comes out as the UTF-8 pair C2 A0. The literal
    // is split because the digits of 234 would otherwise be read as part of the hexadecimal
    // escape.
    EXPECT_EQ(RunAll({"--money"}, {"-1234,5"}, Separators{',', '\xA0'}), "-1\xC2\xA0" "234.50\n");
}

TEST(Calc, ArgumentParsing)
{
    struct Case {
        std::vector<std::string> arguments;
        bool usageError;
    };
    // The precision may be 0 to 32. An argument such as -2+3 is an expression although it begins
    // with a dash, and a bare "--" ends the options.
    const Case cases[] = {
        {{"--precision", "33"}, true}, {{"--precision", "-1"}, true}, {{"--precision"}, true},
        {{"--precision", "x"}, true}, {{"--bogus"}, true}, {{"--precision", "32"}, false},
        {{"-2+3"}, false}, {{"--", "--rad"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::holds_alternative<UsageError>(ParseCalcArguments(c.arguments)), c.usageError)
            << c.arguments[0];
    auto parsed = std::get<CalcOptions>(ParseCalcArguments({"--", "--rad", "-1"}));
    EXPECT_FALSE(parsed.radians);
    EXPECT_EQ(parsed.expressions, (std::vector<std::string>{"--rad", "-1"}));
}

TEST(Calc, LineReaderSplitsLongAndUnterminatedLines)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::string longLine(200000, '1');
    // The carriage return goes with the line end, the empty line still counts as a line, and
    // "last" is returned although no newline follows it.
    std::string content = "a\r\n\n" + longLine + "\nlast";
    std::fwrite(content.data(), 1, content.size(), file);
    std::rewind(file);
    LineReader reader(file);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line))
        lines.emplace_back(line);
    std::fclose(file);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", longLine, "last"}));
}

TEST(Calc, LineReaderPassesOverLinesBeyondItsBound)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // Five characters at most; "ё" is one character of two bytes.
    const std::string lines[][2] = {
        {"12345", "12345"},         {"123456", "too long"},      {"12345\r", "12345"},
        {"ёёёёё", "ёёёёё"},         {"ёёёёёё", "too long"},      {std::string(200000, 'x'), "too long"},
        {"", ""},                   {"2+2", "2+2"},
    };
    // The added 1 writes the newline too. The joined string is a temporary that lives until the
    // end of the whole statement, so data() stays valid during the call.
    for (const auto& line : lines)
        std::fwrite((line[0] + "\n").data(), 1, line[0].size() + 1, file);
    // Six characters without a newline: the bound of five must hold at the end of the file as
    // well.
    std::fputs("last!!", file);
    std::rewind(file);
    LineReader reader(file, 5);
    std::vector<std::string> read;
    std::string_view line;
    while (reader.Next(line))
        read.push_back(reader.TooLong() ? "too long" : std::string(line));
    EXPECT_FALSE(reader.Failed());
    std::fclose(file);
    std::vector<std::string> expected;
    for (const auto& l : lines)
        expected.push_back(l[1]);
    expected.push_back("too long");
    EXPECT_EQ(read, expected);
}

TEST(Calc, ALineBeyondTheBoundTakesNoMemoryBeyondIt)
{
    if (!allocation_meter::Available())
        GTEST_SKIP() << "the C library here cannot tell the size of a block, so memory is not measured";
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string endless(20'000'000, '0');
    std::fwrite(endless.data(), 1, endless.size(), file);
    std::rewind(file);
    LineReader reader(file, 1'048'576);
    std::string_view line;
    bool tooLong = false;
    // The 20,000,000-byte string and the reader exist before the measurement, so only what Next
    // itself allocates counts as growth. A reader that stored the whole line would go far over the
    // limit of 4,000,000.
    const std::size_t peak = allocation_meter::PeakGrowth([&] {
        // A failed ASSERT leaves only the lambda; tooLong then stays false and the check below
        // fails as well.
        ASSERT_TRUE(reader.Next(line));
        tooLong = reader.TooLong();
    });
    std::fclose(file);
    EXPECT_TRUE(tooLong);
    EXPECT_LE(peak, 4'000'000u) << "a few blocks beyond the bound";
}

TEST(Calc, LineReaderTellsAFailedRead)
{
    // On Linux a directory can be opened for reading, and only the read itself fails, with EISDIR.
    // Next returns false just as at the end of a file, so Failed is what tells the two apart.
    std::FILE* folder = std::fopen("/tmp", "r");
    ASSERT_NE(folder, nullptr);
    LineReader reader(folder);
    std::string_view line;
    EXPECT_FALSE(reader.Next(line));
    EXPECT_TRUE(reader.Failed());
    EXPECT_EQ(reader.ErrorNumber(), EISDIR);
    std::fclose(folder);
}

// The status is the exit code, or -1 if the program could not be started or did not exit normally,
// for example when a signal ended it.
struct ProcessResult {
    std::string output;
    int status;
};

// Runs the program with the rest of a shell command line (arguments and
// redirections); its standard error is read with its output.
ProcessResult RunCommand(const std::string& rest)
{
    // 2>&1 stands before the rest because the shell applies redirections from left to right.
    // Standard error is thus tied to the pipe first and still arrives when the rest sends standard
    // output to /dev/full.
    std::string command = std::string("LC_ALL=C ") + QUILLAR_CALC_PATH + " 2>&1 " + rest;
    ProcessResult result{{}, -1};
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        // The pipe is read to its end before pclose, so the program cannot block on a full pipe
        // while it is being waited for.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.output.append(buffer, n);
        int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}

// The arguments pass through the shell, so expressions with characters special to it need quotes.
// The input goes through a temporary file, which is removed after the run.
ProcessResult RunProgram(const std::string& arguments, const std::string& input)
{
    char inputPath[] = "/tmp/quillar-calc-inputXXXXXX";
    int fd = mkstemp(inputPath);
    EXPECT_GE(fd, 0);
    {
        // The inner block closes the stream, and so flushes it, before the program opens the file.
        // Binary mode keeps "\r\n" as written.
        std::ofstream in(inputPath, std::ios::binary);
        in << input;
    }
    ProcessResult result = RunCommand(arguments + " < " + inputPath);
    std::remove(inputPath);
    return result;
}

TEST(Calc, ProgramExitStatusAndStreams)
{
    ProcessResult ok = RunProgram("", "2+2\r\n10/4\n");
    EXPECT_EQ(ok.output, "4\n2.5\n");
    EXPECT_EQ(ok.status, 0);

    // One failed expression is enough for status 1, though the other was evaluated and printed; a
    // usage error gives 2.
    ProcessResult failed = RunProgram("'1+1' '1/0'", "");
    EXPECT_EQ(failed.output, "2\nОшибка: Деление на нуль.\n");
    EXPECT_EQ(failed.status, 1);

    ProcessResult usage = RunProgram("--precision 99", "");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.output.find("usage: quillar-calc"), std::string::npos);

    ProcessResult help = RunProgram("--help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: quillar-calc", 0), 0u);

    // C locale: "." decimal point and a blank between money groups.
    EXPECT_EQ(RunProgram("--money 1234567.891", "").output, "1 234 567.89\n");

    // A line as long as the window's expression line may be is evaluated;
    // a longer one gives an error line, and the next line is read.
    std::string sum = "1";
    sum.reserve(10'000'001);
    // The length starts at 1 and grows by 2, so the loop stops at exactly 1,048,575 characters
    // with 524,287 additions, which makes the value 524,288. The blank appended below brings the
    // line to 1,048,576, the longest one accepted.
    while (sum.size() < 1'048'575)
        sum += "+1";
    ProcessResult atTheBound = RunProgram("", sum + " \n");
    EXPECT_EQ(atTheBound.output, "524288\n");
    EXPECT_EQ(atTheBound.status, 0);
    while (sum.size() < 10'000'000)
        sum += "+1";
    ProcessResult beyond = RunProgram("--protocol", sum + "\n2+2\n");
    EXPECT_EQ(beyond.output, "Ошибка: Выражение не вычислено: в строке более 1048576 знаков.\n2+2 = 4\n");
    EXPECT_EQ(beyond.status, 1);
}

TEST(Calc, ReadAndWriteErrorsAreToldAndEndWithTheirOwnStatus)
{
    struct Case {
        const char* rest;
        const char* message;
    };
    const Case cases[] = {
        {"< /tmp", "quillar-calc: cannot read the input: Is a directory\n"},
        {"1+1 >/dev/full", "quillar-calc: cannot write the output: No space left on device\n"},
        {"< /dev/null --help >/dev/full", "quillar-calc: cannot write the output: No space left on device\n"},
    };
    for (const Case& c : cases) {
        ProcessResult result = RunCommand(c.rest);
        // The comparison is exact: with /dev/full as standard output, only the message on standard
        // error reaches the pipe.
        EXPECT_EQ(result.output, c.message) << c.rest;
        EXPECT_EQ(result.status, 3) << c.rest;
    }
    ProcessResult help = RunProgram("--help", "");
    EXPECT_NE(help.output.find("  3  the input could not be read or the output could not be written\n"),
              std::string::npos);
}

} // namespace
