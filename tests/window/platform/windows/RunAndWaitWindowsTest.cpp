// Starting a program through the shell and waiting for its end (Windows):
// run-probe.exe (RunProbe.cpp) reports what it was given and ends with the
// code it is told.
#include "window/platform/QtPlatform.h"
#include "tests/window/shell/QtTestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// As Windows names it (with its drive), whatever the working folder.
const QString kProbe = QFileInfo(QStringLiteral(QUILLAR_RUN_PROBE)).absoluteFilePath();

// What the probe wrote: its process id, working folder and arguments.
struct Report {
    // Stays 0 when no report could be read, which the quitting test checks before it opens the
    // process.
    unsigned long pid = 0;
    QString folder;
    QStringList arguments;
};

Report ReadReport(const QString& path)
{
    QFile file(path);
    Report report;
    if (!file.open(QIODevice::ReadOnly))
        return report;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The probe ends every line with a newline, so the split leaves one empty piece at the end,
    // which is dropped. An empty argument survives: "a\n\n" splits into "a", "" and "", and gives
    // the arguments "a" and "".
    for (const QString& line : lines.mid(0, lines.size() - 1)) {
        // The probe writes its own pid and cwd lines first, so a later argument that happens to
        // begin with "pid=" finds the field filled and is kept as an argument.
        if (line.startsWith(QLatin1String("pid=")) && report.pid == 0)
            report.pid = line.mid(4).toULong();
        else if (line.startsWith(QLatin1String("cwd=")) && report.folder.isEmpty())
            report.folder = line.mid(4);
        else
            report.arguments << line;
    }
    return report;
}

// Each test gets a fixture and a temporary folder of its own, so a report left by another test is
// never read.
class RunAndWaitWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Папка с данными")));
    }
    QString Work() const { return folder.filePath(QStringLiteral("Папка с данными")); }
    QString ReportPath() const { return folder.filePath(QStringLiteral("отчёт.txt")); }

    QtPlatform platform;
    QTemporaryDir folder;
};

TEST_F(RunAndWaitWindows, GivesTheExitCodeWhileTheApplicationKeepsHandlingItsEvents)
{
    // The timer belongs to this thread: it ticks during the call only if RunAndWait handles events
    // while it waits. 600 ms at 10 ms allows about 60 ticks; asking for more than 10 leaves room
    // for a slow machine.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(platform.RunAndWait(kProbe, {"7", ReportPath(), "600"}, Work()), 7);
    EXPECT_GE(clock.elapsed(), 600);
    EXPECT_GT(ticks, 10) << "the timer did not run while the program ran";
}

TEST_F(RunAndWaitWindows, HandsTheArgumentsAndTheWorkingFolderOverUnchanged)
{
    // Arguments that are easily damaged when joined into one command line and split again: spaces,
    // quotes, a backslash at the end, nothing at all, and two backslashes before a quote.
    const QStringList given = {
        QStringLiteral("одно слово"),
        QStringLiteral("\"в кавычках\""),
        QStringLiteral("C:\\папка\\"),
        QString(),
        QStringLiteral("a\\\\\"b"),
        QStringLiteral("tab\tinside"),
        QStringLiteral("plain"),
    };
    // The second "0" is the waiting time. It must be there, as the probe reports only what follows
    // it.
    EXPECT_EQ(platform.RunAndWait(kProbe, QStringList{"0", ReportPath(), "0"} + given, Work()), 0);
    const Report report = ReadReport(ReportPath());
    EXPECT_EQ(report.arguments, given);
    EXPECT_EQ(QDir(QDir::fromNativeSeparators(report.folder)), QDir(Work()));
}

TEST_F(RunAndWaitWindows, OnlyAProgramThatCannotStartGivesMinusOne)
{
    // The exit code is unsigned, the result an int: 3221225477 comes back as -1073741819.
    // 4294967295 would become -1, the mark of a failed start, so 0x7FFFFFFF is expected instead.
    const struct {
        const char* what;
        QString program;
        QStringList arguments;
        int result;
    } cases[] = {
        {"no such file", folder.filePath(QStringLiteral("нет такой.exe")), {}, -1},
        {"no such program on the search path", QStringLiteral("NOSUCHPROGRAM-QUILLAR.EXE"), {}, -1},
        {"a program that ends at once", kProbe, {"0"}, 0},
        {"a code above 0x7FFFFFFF", kProbe, {"3221225477"}, static_cast<int>(3221225477u)},
        {"the code 0xFFFFFFFF", kProbe, {"4294967295"}, 0x7FFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform.RunAndWait(c.program, c.arguments, Work()), c.result) << c.what;
}

// The application ends while the program runs (the user closed the window
// during the wait): the wait ends with the code of a running program, 259,
// and the program goes on with the user's work.
TEST_F(RunAndWaitWindows, QuittingTheApplicationEndsTheWaitAndLeavesTheProgramRunning)
{
    int result = 0;
    qint64 waited = 0;
    // Run from inside exec(), since exit() only ends a loop that is already running. The 300 ms
    // timer then fires within the wait.
    QTimer::singleShot(0, qApp, [&] {
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(0); });
        QElapsedTimer clock;
        clock.start();
        result = platform.RunAndWait(kProbe, {"5", ReportPath(), "20000"}, Work());
        waited = clock.elapsed();
    });
    QCoreApplication::exec();
    EXPECT_EQ(result, 259);
    EXPECT_LT(waited, 10000);
    // The report is written before the probe sleeps, so it can be read while the probe runs.
    const Report report = ReadReport(ReportPath());
    ASSERT_NE(report.pid, 0u);
    // The right to terminate lets the test end the probe, whose working folder could not be
    // removed while it runs.
    HANDLE probe = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, report.pid);
    ASSERT_NE(probe, nullptr);
    DWORD code = 0;
    EXPECT_TRUE(::GetExitCodeProcess(probe, &code));
    EXPECT_EQ(code, STILL_ACTIVE) << "the program did not go on";
    ::TerminateProcess(probe, 1);
    ::CloseHandle(probe);
}

} // namespace
