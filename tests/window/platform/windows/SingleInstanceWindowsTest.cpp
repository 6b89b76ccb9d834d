// One copy of the program per session (Windows): the named semaphore of the
// title, the pipe to the first copy, and real copies of the program.
#include "window/platform/SingleInstance.h"
#include "window/shell/AppTitle.h"
#include "tests/window/shell/QtTestApp.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring SemaphoreName(const QString& title)
{
    return L"Local\\" + title.toStdWString();
}

// Real copies of the program on the offscreen platform, ended after the
// test.
class SingleInstanceWindows : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }
    void TearDown() override
    {
        for (const auto& copy : copies) {
            if (copy->state() != QProcess::NotRunning) {
                copy->kill();
                copy->waitForFinished(5000);
            }
        }
    }

    QProcess* StartCopy()
    {
        auto& copy = copies.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        copy->setProcessEnvironment(environment);
        copy->setProgram(QStringLiteral(QUILLAR_EXE));
        copy->setProcessChannelMode(QProcess::ForwardedChannels);
        copy->start();
        return copy.get();
    }

    // Waits while this process keeps handling its events (it may be the
    // first copy the other asks).
    static bool Ended(QProcess* copy, int ms)
    {
        return QTest::qWaitFor([copy] { return copy->state() == QProcess::NotRunning; }, ms);
    }

    std::vector<std::unique_ptr<QProcess>> copies;
};

TEST_F(SingleInstanceWindows, TheFirstCopyHoldsTheSemaphoreOfTheTitleCountingFromNoneToOne)
{
    auto first = std::make_unique<SingleInstance>(kAppTitle);
    ASSERT_TRUE(first->Claim());
    HANDLE semaphore = ::OpenSemaphoreW(SEMAPHORE_MODIFY_STATE | SYNCHRONIZE, FALSE, SemaphoreName(kAppTitle).c_str());
    ASSERT_NE(semaphore, nullptr) << "no semaphore named " << kAppTitle.toStdString();
    // Created with the count 0 and the maximum 1: one release is taken,
    // a second is refused.
    LONG before = -1;
    EXPECT_TRUE(::ReleaseSemaphore(semaphore, 1, &before));
    EXPECT_EQ(before, 0);
    EXPECT_FALSE(::ReleaseSemaphore(semaphore, 1, nullptr));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_TOO_MANY_POSTS));
    ::CloseHandle(semaphore);

    // It ends with the copy: the next one is a first copy again.
    first.reset();
    EXPECT_EQ(::OpenSemaphoreW(SYNCHRONIZE, FALSE, SemaphoreName(kAppTitle).c_str()), nullptr);
    SingleInstance next(kAppTitle);
    EXPECT_TRUE(next.Claim());
}

TEST_F(SingleInstanceWindows, ASecondCopyAsksTheFirstToComeForwardAndEnds)
{
    SingleInstance first(kAppTitle);
    ASSERT_TRUE(first.Claim());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    QProcess* second = StartCopy();
    ASSERT_TRUE(Ended(second, 20000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(asked.count(), 1);
}

// The first copy answers once its event loop runs; until then a later copy
// waits for it, well beyond the time a start may take, instead of opening a
// window of its own.
TEST_F(SingleInstanceWindows, ASecondCopyWaitsForAFirstCopyThatIsStillStarting)
{
    SingleInstance first(kAppTitle);
    ASSERT_TRUE(first.Claim());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    QProcess* second = StartCopy();
    ASSERT_TRUE(second->waitForStarted(10000));
    // This copy is busy starting: no event is handled for longer than the
    // later copy's patience for a copy that is not there.
    QThread::msleep(SingleInstance::kPatienceMs + 3000);
    EXPECT_EQ(second->state(), QProcess::Running) << "the second copy gave up before the first could answer";
    ASSERT_TRUE(Ended(second, 20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(SingleInstanceWindows, TheProgramIsAFirstCopyThatLaterCopiesComeTo)
{
    QProcess* first = StartCopy();
    // The program has claimed its place once the semaphore is there.
    const auto claimed = [] {
        HANDLE semaphore = ::OpenSemaphoreW(SYNCHRONIZE, FALSE, SemaphoreName(kAppTitle).c_str());
        if (semaphore)
            ::CloseHandle(semaphore);
        return semaphore != nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor(claimed, 20000));
    QProcess* second = StartCopy();
    ASSERT_TRUE(Ended(second, 30000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
}

// A semaphore of the name that no copy answers for (a copy that hangs
// before it listens): the start goes on after a short wait rather than
// never.
TEST_F(SingleInstanceWindows, ASemaphoreWithoutAnAnsweringCopyDoesNotStopTheStart)
{
    const QString title = QStringLiteral("Квиллар-тест-") + QUuid::createUuid().toString(QUuid::Id128);
    HANDLE squatter = ::CreateSemaphoreW(nullptr, 0, 1, SemaphoreName(title).c_str());
    ASSERT_NE(squatter, nullptr);
    SingleInstance later(title);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(later.Claim());
    EXPECT_LT(clock.elapsed(), SingleInstance::kPatienceMs + 5000);
    ::CloseHandle(squatter);
}

} // namespace
