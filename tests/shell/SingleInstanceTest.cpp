/*
 * Checks that a single copy of the program runs per runtime folder and that later copies hand over
 * to it. The copies meet on a socket and a lock file under XDG_RUNTIME_DIR, which the tests point
 * at a temporary folder. A caller sends "activate" and expects "ok" back. The holder of the name
 * is either a real process or an object inside the test, so waits have to keep this process's
 * events running.
 */
#include "shell/AppTitle.h"
#include "shell/SingleInstance.h"
#include "shell/UnCalc.h"
#include "tests/shell/FakePlatform.h"
#include "tests/shell/QtTestApp.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

// Real copies of the program, each in a private runtime folder so that they
// meet each other and no copy the user runs.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }

    void TearDown() override
    {
        // Runs before the folder member is destroyed, so no copy is still using the folder when it
        // is removed.
        for (QProcess* copy : copies) {
            if (copy->state() != QProcess::NotRunning) {
                copy->kill();
                copy->waitForFinished(5000);
            }
            delete copy;
        }
    }

    // Returns at once, without waiting for the start. The pointer stays owned by copies and is
    // deleted in TearDown.
    QProcess* StartCopy()
    {
        auto* copy = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        copy->setProcessEnvironment(environment);
        copy->setProgram(QStringLiteral(QUILLAR_EXE));
        copy->setProcessChannelMode(QProcess::ForwardedChannels);
        copy->start();
        copies.push_back(copy);
        return copy;
    }

    // Waits while keeping this process's own events going.
    static bool WaitForEnd(QProcess* copy, int ms)
    {
        return QTest::qWaitFor([copy] { return copy->state() == QProcess::NotRunning; }, ms);
    }

    QString SocketName() const { return QDir(folder.path()).filePath(kAppTitle); }

    // Asks whoever listens on the name to come to the front.
    bool Activate() const
    {
        QLocalSocket socket;
        socket.connectToServer(SocketName());
        if (!socket.waitForConnected(2000))
            return false;
        socket.write("activate\n");
        // The answering side may live in this very process, so a blocking read here would wait for
        // a reply that cannot be sent.
        bool answered = QTest::qWaitFor([&] { return socket.canReadLine(); }, 3000);
        return answered && socket.readLine() == "ok\n";
    }

    QTemporaryDir folder;
    std::vector<QProcess*> copies;
};

TEST_F(SingleInstanceTest, ASecondCopyAsksTheFirstToComeForwardAndEnds)
{
    SingleInstance first(kAppTitle, folder.path());
    ASSERT_TRUE(first.Claim());
    // Connected before the copy starts, so its request cannot be missed.
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    QProcess* second = StartCopy();
    ASSERT_TRUE(WaitForEnd(second, 15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(SingleInstanceTest, ACopyThatDiedLeavesNothingThatStopsTheNext)
{
    QProcess* first = StartCopy();
    // The first copy must hold the name before the second starts, or the second could win it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Activate(); }, 15000));

    QProcess* second = StartCopy();
    ASSERT_TRUE(WaitForEnd(second, 15000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    // Killed: its lock file and socket stay behind.
    first->kill();
    ASSERT_TRUE(WaitForEnd(first, 5000));
    // Shows that there really is a leftover for the third copy to get past.
    EXPECT_TRUE(QFileInfo::exists(SocketName() + QStringLiteral(".lock")));

    QProcess* third = StartCopy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Activate(); }, 15000));
    EXPECT_EQ(third->state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, TheFirstWindowIsRestoredAndRaisedWhenAsked)
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Has to be set before the form is built, so that the form claims its name in the private
    // folder.
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    FakePlatform platform;
    {
        TForm1 form(platform);
        ASSERT_FALSE(form.SecondInstance());
        form.show();
        form.showMinimized();
        ASSERT_TRUE(form.isMinimized());
        EXPECT_TRUE(Activate());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isMinimized(); }, 3000));
        EXPECT_TRUE(form.isVisible());
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}
