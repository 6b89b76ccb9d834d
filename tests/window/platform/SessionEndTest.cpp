// The end of a session without a close: the signals a logout, a shutdown or
// a terminal send to the real program. Each writes the settings as a window
// destroyed without a close does.
#include "tests/window/shell/QtTestApp.h"

#include "core/text/Cp1251.h"
#include "window/shell/AppTitle.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsCodec.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

namespace {

std::string W(std::string_view utf8)
{
    return cp1251::FromUtf8(utf8);
}

// A copy of the program in a folder of its own, with its settings file
// beside it, started on the offscreen platform.
class RealProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLAR_EXE), ProgramPath()));
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    QString ProgramPath() const { return folder.filePath(QStringLiteral("quillar")); }
    std::filesystem::path IniPath() const
    {
        return std::filesystem::path(folder.filePath(QStringLiteral("quillar.INI")).toStdU16String());
    }

    void WriteSettings(const std::string& bytes)
    {
        QFile file(folder.filePath(QStringLiteral("quillar.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Starts the program and waits until its event loop runs (it answers on
    // its single-instance channel), so the window is shown and restored.
    bool Start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.setProgram(ProgramPath());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        // As a program started from a desktop: no signal ignored.
        program.setChildProcessModifier([] {
            for (int signal : {SIGTERM, SIGHUP, SIGINT})
                std::signal(signal, SIG_DFL);
        });
        program.start();
        return program.waitForStarted(5000) && QTest::qWaitFor([this] { return Answers(); }, 20000);
    }

    bool Answers() const
    {
        QLocalSocket socket;
        socket.connectToServer(QDir(runtime.path()).filePath(kAppTitle));
        if (!socket.waitForConnected(500))
            return false;
        socket.write("activate\n");
        return QTest::qWaitFor([&] { return socket.canReadLine(); }, 2000) && socket.readLine() == "ok\n";
    }

    bool WaitForEnd(int ms)
    {
        return QTest::qWaitFor([this] { return program.state() == QProcess::NotRunning; }, ms);
    }

    QTemporaryDir folder;
    // The single instance's lock and socket live apart from the program's
    // folder, so that folder holds only the program and its settings.
    QTemporaryDir runtime;
    QProcess program;
};

const char kSaving[] = "[Настройки программы Квиллар]\r\nRB1_Checked=True\r\nRB2_Checked=False\r\nRL2_Caption=5\r\n";

struct SignalCase {
    const char* name;
    int signal;
};

TEST_F(RealProgram, AnEndingSignalSavesTheSettingsAndEndsWithStatusZero)
{
    const SignalCase cases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(W(kSaving));
        ASSERT_TRUE(Start());
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), c.signal), 0);
        ASSERT_TRUE(WaitForEnd(15000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const IniFile ini = IniFile::ReadFromFile(IniPath());
        EXPECT_EQ(ini.Find(settings::MainSection(), "Visible"), "1");
        EXPECT_EQ(ini.Find(settings::MainSection(), "RL2_Caption"), "5");
        EXPECT_EQ(ini.Find(settings::MainSection(), "RB1_Checked"), "True");
    }
}

TEST_F(RealProgram, SignalsDuringTheSaveLeaveAWholeFile)
{
    // A long protocol makes the save take a while; the second and third
    // signals arrive while it runs.
    constexpr int kLines = 200000;
    std::string bytes = W(kSaving) + W("[Настройки программы Квиллар.M1_Lines]\r\n") +
                        "Count=" + std::to_string(kLines) + "\r\n";
    for (int i = 0; i < kLines; ++i)
        bytes += "Item" + std::to_string(i) + "=" + std::to_string(i) + "*2 = " + std::to_string(2 * i) + "\r\n";
    WriteSettings(bytes);
    ASSERT_TRUE(Start());
    const auto pid = static_cast<pid_t>(program.processId());
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    QTest::qWait(5);
    ::kill(pid, SIGTERM);
    QTest::qWait(5);
    ::kill(pid, SIGHUP);
    ASSERT_TRUE(WaitForEnd(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const IniFile ini = IniFile::ReadFromFile(IniPath());
    EXPECT_EQ(ini.Find(settings::MainSection(), "Visible"), "1");
    const std::string protocol = settings::MainSection() + ".M1_Lines";
    EXPECT_EQ(ini.Find(protocol, "Count"), std::to_string(kLines));
    EXPECT_EQ(ini.Find(protocol, "Item" + std::to_string(kLines - 1)),
              std::to_string(kLines - 1) + "*2 = " + std::to_string(2 * (kLines - 1)));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("quillar"), QStringLiteral("quillar.INI")}));
}

} // namespace
