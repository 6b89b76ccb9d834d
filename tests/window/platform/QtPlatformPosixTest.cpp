// The platform services where they use POSIX: programs run through /bin/sh
// and ended by signals, and a device that takes no byte.
#include "tests/window/platform/PrintToFile.h"
#include "tests/window/shell/QtTestApp.h"

#include "window/platform/QtPlatform.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

TEST(QtPlatformTest, RunAndWaitGivesTheExitCodeAndKeepsEventsFlowing)
{
    TestApplication();
    QtPlatform platform;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    EXPECT_EQ(platform.RunAndWait(QStringLiteral("/bin/sh"), {"-c", "sleep 0.3; exit 3"}, QDir::tempPath()), 3);
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(platform.RunAndWait(QStringLiteral("/nonexistent/editor"), {}, QDir::tempPath()), -1);
}

// Only a program that could not be started gives -1: the data-file command
// tells the user so, and must not for an editor that ran and then crashed.
TEST(QtPlatformTest, AProgramEndedByASignalDidStart)
{
    TestApplication();
    QtPlatform platform;
    const struct {
        const char* script;
        int code;
    } cases[] = {
        {"exit 0", 0},
        {"kill -KILL $$", 128 + 9},
        {"kill -SEGV $$", 128 + 11},
        {"kill -TERM $$", 128 + 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform.RunAndWait(QStringLiteral("/bin/sh"), {"-c", c.script}, QDir::tempPath()), c.code)
            << c.script;
}

TEST(QtPlatformTest, PrintingToADeviceThatTakesNothingFails)
{
    TestApplication();
    ExpectPrintedToFile({"a device that takes nothing", QStringLiteral("/dev/full"), false});
}
