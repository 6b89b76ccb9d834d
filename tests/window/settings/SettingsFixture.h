#pragma once

// The window whose settings file a test writes first and reads after: the
// fixture of the settings tests (SettingsTest.cpp and each system's own).
#include "tests/window/shell/WindowTest.h"

#include "core/text/Cp1251.h"
#include "window/memory/MemoryListModel.h"
#include "window/session/HistoryList.h"
#include "window/protocol/ClipboardView.h"
#include "window/layout/ControlProperties.h"
#include "window/settings/SettingsFile.h"
#include "core/settings/SettingsCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <filesystem>
#include <functional>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline const char kMain[] = "[Настройки программы Квиллар]\r\n";

inline std::string W(std::string_view utf8)
{
    return cp1251::FromUtf8(utf8);
}

inline QStringList HistoryItems(const TForm1& form)
{
    QStringList items;
    for (int row = 0; row < form.History->Count(); ++row)
        items << form.History->At(row);
    return items;
}

class SettingsTest : public WindowTest {
protected:
    // The window opens when a test says so, after it has written its file.
    void SetUp() override
    {
        TestApplication();
        ASSERT_TRUE(folder.isValid());
    }

    TForm1::Options Options() const override
    {
        TForm1::Options options;
        options.singleInstance = false;
        options.programFile = programFile.isEmpty() ? folder.filePath(QStringLiteral("quillar")) : programFile;
        return options;
    }

    QString IniPath() const { return folder.filePath(QStringLiteral("quillar.INI")); }

    void Open()
    {
        form = std::make_unique<TForm1>(platform, Options());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The user closes the window; the program ends.
    void Close()
    {
        form->close();
        form.reset();
    }

    void Reopen()
    {
        Close();
        Open();
    }

    void WriteFile(const std::string& bytes)
    {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    IniFile ReadFile() const { return IniFile::ReadFromFile(std::filesystem::path(IniPath().toStdU16String())); }

    QStringList Reports() const
    {
        return platform.Texts(FakePlatform::Kind::Message) + platform.Texts(FakePlatform::Kind::Error);
    }

    QTemporaryDir folder;
    QString programFile;
};

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QString& value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

// The environment variable that names the folder the user's settings folder
// is in: XDG_CONFIG_HOME, or APPDATA on Windows (each system's settings test
// file says which).
const char* UserSettingsVariable();
