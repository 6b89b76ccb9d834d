#include "window/shell/AppTitle.h"
#include "window/platform/InstanceFolder.h"
#include "window/platform/SingleInstance.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"
#include "tests/window/shell/QtTestApp.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Real copies of the program, each in a private runtime folder so that they
// meet each other and no copy the user runs.
class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }

    void TearDown() override
    {
        for (QProcess* copy : copies) {
            if (copy->state() != QProcess::NotRunning) {
                copy->kill();
                copy->waitForFinished(5000);
            }
            delete copy;
        }
    }

    // A copy in the test's runtime folder, unless change says otherwise.
    QProcess* StartCopy(const std::function<void(QProcessEnvironment&, QProcess&)>& change = {})
    {
        auto* copy = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (change)
            change(environment, *copy);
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
    bool Activate() const { return Activate(SocketName()); }
    static bool Activate(const QString& socketName, const QByteArray& request = "activate\n")
    {
        QLocalSocket socket;
        socket.connectToServer(socketName);
        if (!socket.waitForConnected(2000))
            return false;
        socket.write(request);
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
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    QProcess* second = StartCopy();
    ASSERT_TRUE(WaitForEnd(second, 15000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(SingleInstanceTest, ASecondCopyHandsOverItsActivationToken)
{
    SingleInstance first(kAppTitle, folder.path());
    ASSERT_TRUE(first.Claim());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    QProcess* second = StartCopy([](QProcessEnvironment& environment, QProcess&) {
        environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("weston-7f3a_12:x"));
    });
    ASSERT_TRUE(WaitForEnd(second, 15000));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toByteArray(), QByteArray("weston-7f3a_12:x"));
}

TEST(ActivationRequest, ATokenTravelsOnlyAsOnePlainWord)
{
    struct Case {
        QByteArray token;
        QByteArray line;
    };
    const Case cases[] = {
        {"", "activate\n"},
        {"abc-123_:.", "activate abc-123_:.\n"},
        // Anything that could split the line or the environment is left out.
        {"two words", "activate\n"},
        {"line\nactivate", "activate\n"},
        {QByteArray("nul\0x", 5), "activate\n"},
        {"\xd0\x9a", "activate\n"},
        {QByteArray(600, 'a'), "activate\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token.toStdString());
        EXPECT_EQ(SingleInstance::ActivationRequest(c.token), c.line);
    }
}

TEST(ActivationRequest, OnlyARequestLineCarriesAToken)
{
    struct Case {
        QByteArray line;
        std::optional<QByteArray> token;
    };
    const Case cases[] = {
        {"activate\n", QByteArray()},
        {"activate t-1\n", QByteArray("t-1")},
        {"activate t 1\n", std::nullopt},
        {"activate \n", std::nullopt},
        {"activate t-1", std::nullopt},
        {"activatex\n", std::nullopt},
        {"quit\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(SingleInstance::ActivationToken(c.line), c.token);
    }
}

TEST_F(SingleInstanceTest, ACopyThatDiedLeavesNothingThatStopsTheNext)
{
    QProcess* first = StartCopy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Activate(); }, 15000));

    QProcess* second = StartCopy();
    ASSERT_TRUE(WaitForEnd(second, 15000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);

    // Killed: its lock file and socket stay behind.
    first->kill();
    ASSERT_TRUE(WaitForEnd(first, 5000));
    EXPECT_TRUE(QFileInfo::exists(SocketName() + QStringLiteral(".lock")));

    QProcess* third = StartCopy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Activate(); }, 15000));
    EXPECT_EQ(third->state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, TheFirstWindowIsRestoredAndRaisedWhenAsked)
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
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

        // The token of a later copy goes where the toolkit looks for it
        // when the window asks the compositor to come forward.
        qunsetenv("XDG_ACTIVATION_TOKEN");
        EXPECT_TRUE(Activate(SocketName(), "activate tok-42\n"));
        EXPECT_EQ(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray("tok-42"));
        qunsetenv("XDG_ACTIVATION_TOKEN");
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

// Holds the lock as a running copy does, for as long as it lives.
class HeldLock {
public:
    explicit HeldLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Held() const { return held_; }

private:
    int fd_;
    bool held_ = false;
};

TEST_F(SingleInstanceTest, ALockFileLeftEmptyOrDamagedStopsNoStart)
{
    const QString lockFile = SocketName() + QStringLiteral(".lock");
    const QByteArray contents[] = {
        QByteArray(),
        QByteArray("\xff\x00garbage\n", 10),
        // What a lock naming a running process looks like to other lock
        // schemes: the process is alive, yet holds no lock.
        QByteArray::number(::getppid()) + "\nquillar\n" + QSysInfo::machineHostName().toUtf8() + "\n",
    };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        QFile file(lockFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        SingleInstance first(kAppTitle, folder.path());
        EXPECT_TRUE(first.Claim());
    }

    // The real program, started over an empty lock file, shows its window
    // and answers.
    QFile(lockFile).resize(0);
    QProcess* copy = StartCopy();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Activate(); }, 15000));
    EXPECT_EQ(copy->state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, ACopyThatCannotReachTheFirstRunsAndTakesTheNameOver)
{
    // The first copy holds the lock but does not answer: once with no socket
    // at all, once with a socket that takes calls and says nothing.
    for (bool silentSocket : {false, true}) {
        SCOPED_TRACE(silentSocket ? "silent socket" : "no socket");
        HeldLock lock(SocketName() + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.Held());
        int silent = -1;
        if (silentSocket) {
            silent = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(SocketName());
            std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
            ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ASSERT_EQ(::listen(silent, 4), 0);
        }

        QProcess* second = StartCopy();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Activate(); }, 20000)) << "the second copy listens";
        EXPECT_EQ(second->state(), QProcess::Running);
        // A third copy finds the second one and ends.
        QProcess* third = StartCopy();
        EXPECT_TRUE(WaitForEnd(third, 15000));
        EXPECT_EQ(third->exitCode(), 0);
        EXPECT_EQ(second->state(), QProcess::Running);

        second->kill();
        WaitForEnd(second, 5000);
        if (silent >= 0)
            ::close(silent);
        QFile::remove(SocketName());
    }
}

TEST_F(SingleInstanceTest, WithoutAUsableRuntimeFolderTheLockGoesToAPrivateOneNeverTheWorkingFolder)
{
    QTemporaryDir temporary; // the copies' temporary folder
    QTemporaryDir working;   // the copies' working folder
    QTemporaryDir open;      // a runtime folder open to others
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                       QFileDevice::ExeOther));
    QTemporaryDir linked;
    const QString link = linked.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QFile::link(folder.path(), link));
    struct Case {
        const char* what;
        QString runtime; // empty: not set
    };
    std::vector<Case> cases = {{"not set", QString()}, {"open to others", open.path()}, {"a link", link}};
    QTemporaryDir foreign;
    if (::geteuid() == 0 && ::chown(QFile::encodeName(foreign.path()).constData(), 65534, 65534) == 0)
        cases.push_back({"owned by another user", foreign.path()});
    else
        std::printf("[  NOTE    ] no runtime folder owned by another user: the test does not run as root\n");

    const QString fallback = QDir(temporary.path()).filePath(QStringLiteral("quillar-%1").arg(::geteuid()));
    const QString socket = QDir(fallback).filePath(kAppTitle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto start = [&](QProcessEnvironment& environment, QProcess& copy) {
            if (c.runtime.isEmpty())
                environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            else
                environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), c.runtime);
            environment.insert(QStringLiteral("TMPDIR"), temporary.path());
            copy.setWorkingDirectory(working.path());
        };
        QProcess* first = StartCopy(start);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Activate(socket); }, 15000));
        EXPECT_TRUE(IsPrivateFolder(fallback));
        QProcess* second = StartCopy(start);
        EXPECT_TRUE(WaitForEnd(second, 15000));
        EXPECT_EQ(second->exitCode(), 0) << "handed over to the first copy";
        EXPECT_EQ(first->state(), QProcess::Running);
        EXPECT_TRUE(QDir(working.path()).isEmpty()) << "nothing in the working folder";
        first->kill();
        WaitForEnd(first, 5000);
    }
}

TEST(InstanceFolder, OnlyARealFolderOfTheUserClosedToOthersIsPrivate)
{
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("own"));
    const QString open = dir.filePath(QStringLiteral("open"));
    const QString file = dir.filePath(QStringLiteral("file"));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0700), 0);
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0711), 0);
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(own, link));
    const struct {
        QString path;
        bool isPrivate;
    } cases[] = {
        {own, true},
        {open, false},
        {file, false},
        {link, false},
        {dir.filePath("missing"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPrivateFolder(c.path), c.isPrivate) << c.path.toStdString();
}
