/*
 * Runs expressions through Evaluate and checks how failures come out: which exception is thrown,
 * what text ErrorReportText makes of it, and how often the beforeParserError hook ran on the way.
 * Two tables drive the checks of report texts and error numbers. The remaining tests show that
 * neither a failed evaluation nor a status flag left raised by other code affects the next one.
 * Messages are CP1251 and are converted to UTF-8 before they are compared with the literals here.
 */
#include "EngineTestSupport.h"

#include "core/text/Exceptions.h"

#include <string>

namespace {

// What the user finally sees and how many error lines the protocol gets.
struct ReportCase {
    const char* text;
    // Counts calls of beforeParserError. It is 0 where a floating-point fault reaches the caller
    // directly, without becoming a parser error.
    int protocolLines;
    const char* report; // UTF-8
};

// An error inside a divisor is reported first and then replaced by a division by zero: "1/(2+)"
// runs the hook for the syntax error and again for the division, so it expects 2 lines but only
// the last text. In "1/(1E5000)" the inner overflow runs no hook, which leaves 1.
const ReportCase kReports[] = {
    {"2/0", 1, "Деление на нуль."},
    {"1/(2+)", 2, "Деление на нуль."},
    {"1/SQRT(-1)", 2, "Деление на нуль."},
    {"1/EXP(12000)", 2, "Деление на нуль."},
    {"1/(1E5000)", 1, "Деление на нуль."},
    {"1/LN(0)", 2, "Деление на нуль."},
    {"0^-1", 0, "Floating point division by zero."},
    {"(-8)^(1/3)", 0, "Invalid floating point operation."},
    {"0^-0.5", 0, "Floating point division by zero."},
    {"10^-5000", 0, "Floating point overflow."},
    {"EXP(12000)", 1, "Ошибка в операции с плавающей точкой."},
    {"EXP(12000)*0", 1, "Ошибка в операции с плавающей точкой."},
    {"1E4000*1E4000", 0, "Floating point overflow."},
    {"1E5000", 0, "Floating point overflow."},
    {"1E3000*1E3000", 0, "Floating point overflow."},
    {"1E4932+1E4932", 0, "Floating point overflow."},
    {"-1E4932-1E4932", 0, "Floating point overflow."},
    {"SIN(1E3000*1E3000)", 0, "Floating point overflow."},
    {"SQRT(-4)", 1, "Выражение под корнем меньне нуля."},
    {"LN(0)", 1, "Выражение под логарифмом меньне нуля."},
    {"(2", 1, "Не хватает скобочки."},
    {"2+", 1, "Синтаксическая ошибка."},
    {"TAN(1E30)", 1, "Деление на нуль."},
};

TEST(Errors, ReportTextAndProtocolLines)
{
    for (const auto& c : kReports) {
        int lines = 0;
        EvalContext context;
        context.beforeParserError = [&lines] { ++lines; };
        std::string report;
        try {
            Evaluate(c.text, context);
        } catch (const Exception& e) {
            // Without an exception the report stays empty, and since every row expects some text,
            // an expression that wrongly succeeds fails the comparison below.
            report = cp1251::ToUtf8(ErrorReportText(e.Message()));
        }
        EXPECT_EQ(report, c.report) << c.text;
        EXPECT_EQ(lines, c.protocolLines) << c.text;
    }
}

TEST(Errors, MessagesAndNumbers)
{
    struct Entry {
        ParserErrorId id;
        int number;
        const char* text;
    };
    // These are the bare messages. The full stop seen in kReports is added later by
    // ErrorReportText.
    const Entry entries[] = {
        {ParserErrorId::ErrFloat, 61150, "Ошибка в операции с плавающей точкой"},
        {ParserErrorId::ErrLogArg, 61151, "Выражение под логарифмом меньне нуля"},
        {ParserErrorId::ErrSqrtArg, 61152, "Выражение под корнем меньне нуля"},
        {ParserErrorId::ErrDivZero, 61153, "Деление на нуль"},
        {ParserErrorId::ErrBracket, 61154, "Не хватает скобочки"},
        {ParserErrorId::ErrSyntax, 61155, "Синтаксическая ошибка"},
        {ParserErrorId::ErrNesting, 61156, "Слишком глубокая вложенность выражения"},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(static_cast<int>(e.id), e.number);
        EXPECT_EQ(cp1251::ToUtf8(ParserErrorMessage(e.id)), e.text);
    }
}

TEST(Errors, ReportAppendsAFullStopOnlyAfterCharactersAboveIt)
{
    // The last character is compared with '.' by its code: '!' (0x21) and '-' (0x2D) lie below
    // 0x2E and get no stop, while '/' (0x2F) lies above it and does.
    EXPECT_EQ(ErrorReportText("abc"), "abc.");
    EXPECT_EQ(ErrorReportText("abc."), "abc.");
    EXPECT_EQ(ErrorReportText("abc!"), "abc!");
    EXPECT_EQ(ErrorReportText("abc-"), "abc-");
    EXPECT_EQ(ErrorReportText("100/"), "100/.");
    EXPECT_EQ(ErrorReportText(""), "");
    // Cyrillic letters in CP1251 are bytes above 0x7F, so the comparison has to treat them as
    // unsigned; as negative chars they would get no stop.
    EXPECT_EQ(ErrorReportText(cp1251::FromUtf8("пуст")), cp1251::FromUtf8("пуст."));
}

TEST(Errors, NoStateSurvivesAFailedEvaluation)
{
    EvalContext context;
    EXPECT_THROW(Evaluate("1E4000*1E4000", context), EFloatFault);
    EXPECT_EQ(Evaluate("2+2", context), 4);
    EXPECT_THROW(Evaluate("SQRT(-1)", context), ERxParserError);
    // 1/3 rounds up to 0xAAAAAAAAAAAAAAAB in 64 bits, and three times that rounds back to exactly
    // 1, so equality holds only at full extended precision.
    EXPECT_EQ(Evaluate("1/3*3", context), 1);
}

// The flag test right after each operation must survive optimisation: a
// fault raised and left pending by code outside the engine must not be
// charged to the next evaluation, and a fault inside it must be seen where it
// happens.
TEST(Errors, FaultsAreSeenWhereTheyHappen)
{
    // volatile makes the multiplication happen at run time; a product folded by the compiler would
    // raise no flag.
    volatile Extended big = 1e4000L;
    volatile Extended product = big * big; // leaves the overflow flag set
    (void)product;
    EvalContext context;
    EXPECT_EQ(Evaluate("1+1", context), 2);

    fpu::ClearFaults();
    volatile Extended zero = 0;
    EXPECT_THROW(fpu::Check(1 / zero), EFloatFault);
    EXPECT_NO_THROW(fpu::Check(zero + 1));
    try {
        fpu::Check(zero / zero);
        FAIL() << "0/0 not seen";
    } catch (const EFloatFault& e) {
        EXPECT_EQ(e.Kind(), FloatFaultKind::Invalid);
    }
    // Underflow and inexact are never faults.
    volatile Extended tiny = 1e-4000L;
    EXPECT_NO_THROW(fpu::Check(tiny * tiny));
    EXPECT_NO_THROW(fpu::Check(zero + 1.0L / 3));
}

} // namespace
