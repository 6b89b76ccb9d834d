#include "window/shell/AppTitle.h"
#include "window/platform/InstanceFolder.h"
#include "window/platform/SingleInstance.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"
#include "tests/window/shell/QtTestApp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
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

// A socket in the test's place that takes calls and says nothing.
class SilentSocket {
public:
    explicit SilentSocket(const QString& path)
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 4) == 0;
    }
    ~SilentSocket() { Close(); }
    bool Listening() const { return listening_; }
    // What the first caller sent, once it has called (within ms).
    QByteArray FirstRequest(int ms)
    {
        pollfd wait{fd_, POLLIN, 0};
        if (::poll(&wait, 1, ms) != 1)
            return {};
        peer_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        QByteArray request;
        char chunk[64];
        while (!request.endsWith('\n')) {
            pollfd more{peer_, POLLIN, 0};
            if (::poll(&more, 1, ms) != 1)
                break;
            const ssize_t got = ::read(peer_, chunk, sizeof chunk);
            if (got <= 0)
                break;
            request.append(chunk, got);
        }
        return request;
    }
    void Close()
    {
        if (peer_ >= 0)
            ::close(peer_);
        if (fd_ >= 0)
            ::close(fd_);
        peer_ = fd_ = -1;
    }

private:
    int fd_;
    int peer_ = -1;
    bool listening_ = false;
};

ino_t InodeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(SingleInstanceTest, ACopyThatCannotReachTheFirstRunsOnlyWhenNoLiveCopyHoldsTheLock)
{
    // The lock is held, as a running copy holds it. Without a socket the
    // holder can never answer (it could not make one): the second copy runs
    // after its patience and takes the name over. With a socket that takes
    // calls and says nothing, the holder may still be starting: the second
    // copy waits for as long as the lock is held, and runs once it is free.
    for (bool silentSocket : {false, true}) {
        SCOPED_TRACE(silentSocket ? "silent socket" : "no socket");
        auto lock = std::make_unique<HeldLock>(SocketName() + QStringLiteral(".lock"));
        ASSERT_TRUE(lock->Held());
        std::unique_ptr<SilentSocket> silent;
        if (silentSocket) {
            silent = std::make_unique<SilentSocket>(SocketName());
            ASSERT_TRUE(silent->Listening());
        }

        QProcess* second = StartCopy();
        if (silentSocket) {
            EXPECT_EQ(silent->FirstRequest(15000), QByteArray("activate\n")) << "the second copy asks";
            const ino_t ours = InodeOf(SocketName());
            QTest::qWait(SingleInstance::kPatienceMs + 1500);
            EXPECT_EQ(second->state(), QProcess::Running) << "it waits";
            EXPECT_EQ(InodeOf(SocketName()), ours) << "the name is not taken over while the lock is held";
            // The holder ends.
            silent->Close();
            lock.reset();
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return Activate(); }, 20000)) << "the second copy listens";
        EXPECT_EQ(second->state(), QProcess::Running);
        // A third copy finds the second one and ends.
        QProcess* third = StartCopy();
        EXPECT_TRUE(WaitForEnd(third, 15000));
        EXPECT_EQ(third->exitCode(), 0);
        EXPECT_EQ(second->state(), QProcess::Running);

        second->kill();
        WaitForEnd(second, 5000);
        QFile::remove(SocketName());
    }
}

// The first copy holds the lock and listens, but its event loop starts only
// long after (a big settings file to restore): the test itself is that copy,
// busy for longer than a later copy's patience.
TEST_F(SingleInstanceTest, ALaterCopyWaitsForAFirstCopyThatIsSlowToStartAndHandsOver)
{
    SingleInstance first(kAppTitle, folder.path());
    ASSERT_TRUE(first.Claim());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    const ino_t ours = InodeOf(SocketName());

    QElapsedTimer clock;
    clock.start();
    QProcess* second = StartCopy();
    // Busy: no event is handled, as in a first copy still restoring.
    std::this_thread::sleep_for(std::chrono::milliseconds(SingleInstance::kPatienceMs + 3000));
    const qint64 busyFor = clock.elapsed();
    ASSERT_TRUE(WaitForEnd(second, 15000)) << "the second copy runs on its own";
    const qint64 handedOver = clock.elapsed() - busyFor;
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(InodeOf(SocketName()), ours) << "the name is still the first copy's";
    std::printf("[  NOTE    ] the first copy was busy %lld ms; the second ended %lld ms after it answered\n",
                static_cast<long long>(busyFor), static_cast<long long>(handedOver));
}

// While it waits, a later copy has nothing to lose: a signal that asks the
// program to end ends it at once.
TEST_F(SingleInstanceTest, AWaitingCopyEndsAtOnceWhenAskedToEnd)
{
    HeldLock lock(SocketName() + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.Held());
    SilentSocket silent(SocketName());
    ASSERT_TRUE(silent.Listening());
    QProcess* second = StartCopy([](QProcessEnvironment&, QProcess& copy) {
        copy.setChildProcessModifier([] {
            for (int signal : {SIGTERM, SIGHUP, SIGINT})
                std::signal(signal, SIG_DFL);
        });
    });
    ASSERT_EQ(silent.FirstRequest(15000), QByteArray("activate\n"));
    ASSERT_EQ(::kill(static_cast<pid_t>(second->processId()), SIGTERM), 0);
    // Well before its patience would have run out and it would have run on
    // its own.
    EXPECT_TRUE(WaitForEnd(second, SingleInstance::kPatienceMs / 2));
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
