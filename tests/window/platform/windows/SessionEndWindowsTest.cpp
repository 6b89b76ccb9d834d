// The end of a Windows session: the system asks every top-level window
// whether the session may end (WM_QUERYENDSESSION). The real program, on the
// windows platform, saves its settings then as a window destroyed without a
// close does, and stays open, since the logoff may still be cancelled.
#include "core/settings/IniFile.h"
#include "core/settings/SettingsCodec.h"
#include "core/text/Cp1251.h"
#include "window/shell/AppTitle.h"
#include "tests/window/platform/windows/WineDisplay.h"
#include "tests/window/shell/QtTestApp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace {

// The visible top-level window titled "Квиллар" of a process.
HWND ProgramWindow(DWORD pid)
{
    struct Search {
        DWORD pid;
        HWND found = nullptr;
    } search{pid};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            wchar_t title[64] = {};
            ::GetWindowTextW(window, title, 64);
            if (owner == s->pid && ::IsWindowVisible(window) && kAppTitle.toStdWString() == title) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST(SessionEndWindows, TheSessionsEndRequestSavesTheSettingsAndTheWindowStays)
{
    TestApplication();
    if (!CanCreateWindows())
        GTEST_SKIP() << "no windows can be created here (Wine without an X display)";
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A copy of the program in a folder with a Cyrillic name; Qt and its
    // plugins are found where the test finds them.
    const QString folder = root.filePath(QStringLiteral("Программа"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = QDir(folder).filePath(QStringLiteral("quillar.exe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLAR_EXE), program));
    const std::filesystem::path ini(QDir(folder).filePath(QStringLiteral("quillar.INI")).toStdU16String());
    {
        QFile file(QDir(folder).filePath(QStringLiteral("quillar.INI")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cp1251::FromUtf8("[Настройки программы Квиллар]\r\nRB1_Checked=True\r\nRB2_Checked=False\r\n"
                                    "RL2_Caption=5\r\nCB1_Text=7*6\r\n")
                       .c_str());
    }

    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
    copy.setProcessEnvironment(environment);
    copy.setProgram(program);
    copy.setProcessChannelMode(QProcess::ForwardedChannels);
    copy.start();
    ASSERT_TRUE(copy.waitForStarted(10000));
    HWND window = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (window = ProgramWindow(static_cast<DWORD>(copy.processId()))); }, 30000))
        << "the program showed no window";
    EXPECT_EQ(IniFile::ReadFromFile(ini).Find(settings::MainSection(), "Visible"), std::nullopt);

    DWORD_PTR answer = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 15000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE)) << "the program would hold the session up";
    const IniFile saved = IniFile::ReadFromFile(ini);
    EXPECT_EQ(saved.Find(settings::MainSection(), "Visible"), "1");
    EXPECT_EQ(saved.Find(settings::MainSection(), "RB1_Checked"), "True");
    EXPECT_EQ(saved.Find(settings::MainSection(), "RL2_Caption"), "5");
    EXPECT_EQ(saved.Find(settings::MainSection(), "CB1_Text"), "7*6");
    QTest::qWait(500);
    EXPECT_EQ(copy.state(), QProcess::Running) << "the window closed before the session ended";

    copy.kill();
    copy.waitForFinished(5000);
}

} // namespace
