/*
 * Runs the Qt platform layer against real shell processes and a help file in a temporary folder.
 * It checks that the waiting calls return the right outcome while the event loop keeps turning.
 * The tests call TestApplication first, because timers and windows need a running Qt application.
 */
#include "shell/HelpViewer.h"
#include "shell/QtPlatform.h"
#include "tests/shell/QtTestApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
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
    // The 0.3 s sleep has room for about 30 ticks of 10 ms; more than 5 allows for a busy machine
    // and still fails if the wait blocks events.
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(platform.RunAndWait(QStringLiteral("/nonexistent/editor"), {}, QDir::tempPath()), -1);
}

// Only a program that could not be started gives -1: the data-file command
// tells the user so, and must not for an editor that ran and then crashed.
TEST(QtPlatformTest, AProgramEndedByASignalDidStart)
{
    TestApplication();
    QtPlatform platform;
    // $$ is the shell's own process number, so the started program itself dies. The expected code
    // is 128 plus the signal number: KILL is 9, which gives 137.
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

TEST(QtPlatformTest, HelpContentsWaitForTheViewerAndMissingFilesFail)
{
    TestApplication();
    QtPlatform platform;
    QTemporaryDir folder;
    const QString help = folder.filePath(QStringLiteral("Quillar.hlp"));
    EXPECT_FALSE(platform.ShowHelpAndWait(help));

    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>top</p><a name=\"context-5\"></a><p>clipboard</p></body></html>");
    // Closing flushes the text to disk before the viewer reads it.
    file.close();
    QString shown;
    // ShowHelpAndWait returns only after the viewer closes, so the timer is set beforehand and
    // does its reading and closing from inside that wait.
    QTimer::singleShot(100, [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<HelpViewer*>(window); viewer && viewer->isVisible()) {
                shown = viewer->Browser()->toPlainText();
                viewer->close();
            }
    });
    EXPECT_TRUE(platform.ShowHelpAndWait(help));
    EXPECT_TRUE(shown.contains(QStringLiteral("clipboard")));
}
