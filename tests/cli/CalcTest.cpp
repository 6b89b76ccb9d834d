#include "cli/CalcOptions.h"
#include "cli/CalcRunner.h"
#include "cli/LineReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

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
    EXPECT_EQ(RunAll({"--precision=0"}, {"1234.5"}), "1235\n");
    EXPECT_EQ(RunAll({"--exp"}, {"12345"}), "1.2345E4\n");
    EXPECT_EQ(RunAll({"--money", "--exp", "--precision", "1"}, {"1000*1.5"}), "1 500.00\n");
    EXPECT_EQ(RunAll({"--rad"}, {"PI"}), "3.141593\n");
    EXPECT_EQ(RunAll({}, {"PI"}), "180\n");
    // The locale's decimal separator is read in literals; results use ".".
    EXPECT_EQ(RunAll({}, {"1,5*2"}, Separators{',', '\xA0'}), "3\n");
    EXPECT_EQ(RunAll({"--money"}, {"-1234,5"}, Separators{',', '\xA0'}), "-1\xC2\xA0" "234.50\n");
}

TEST(Calc, ArgumentParsing)
{
    struct Case {
        std::vector<std::string> arguments;
        bool usageError;
    };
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

struct ProcessResult {
    std::string output;
    int status;
};

ProcessResult RunProgram(const std::string& arguments, const std::string& input)
{
    char inputPath[] = "/tmp/quillar-calc-inputXXXXXX";
    int fd = mkstemp(inputPath);
    EXPECT_GE(fd, 0);
    {
        std::ofstream in(inputPath, std::ios::binary);
        in << input;
    }
    std::string command = std::string("LC_ALL=C ") + QUILLAR_CALC_PATH + " " + arguments + " < " + inputPath + " 2>&1";
    ProcessResult result{{}, -1};
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            result.output.append(buffer, n);
        int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::remove(inputPath);
    return result;
}

TEST(Calc, ProgramExitStatusAndStreams)
{
    ProcessResult ok = RunProgram("", "2+2\r\n10/4\n");
    EXPECT_EQ(ok.output, "4\n2.5\n");
    EXPECT_EQ(ok.status, 0);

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

    // One line of ten megabytes streams through.
    std::string sum = "1";
    sum.reserve(10'000'001);
    while (sum.size() < 10'000'000)
        sum += "+1";
    ProcessResult big = RunProgram("", sum + "\n");
    EXPECT_EQ(big.output, "5000001\n");
    EXPECT_EQ(big.status, 0);
}

} // namespace
