// The save of the settings when the window closes, and when the program
// ends without a close.
#include "window/settings/SettingsFile.h"

#include "window/shell/UnCalc.h"

#include "core/text/Cp1251.h"
#include "core/text/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <filesystem>

void TForm1::WriteSettingsFile(bool destroyedWithoutClose)
{
    const IniFile ini = StoredSettings(*this, destroyedWithoutClose);
    // The folder in the user's configuration folder may not be there yet;
    // if it cannot be made, writing the file reports the failure.
    QDir().mkpath(QFileInfo(IniFileName).absolutePath());
    // A failure names the file as the system writes its paths.
    ini.WriteToFile(std::filesystem::path(QDir::toNativeSeparators(IniFileName).toStdU16String()));
}

bool TForm1::SaveWithoutClose()
{
    if (!SettingsRestored || SettingsClosed || !SaveSettings)
        return false;
    try {
        WriteSettingsFile(true);
        return true;
    } catch (const Exception& error) {
        qWarning("%s", cp1251::ToUtf8(ErrorReportText(error.Message())).c_str());
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
    return false;
}

void TForm1::EndSession()
{
    // A second signal while the first one's save runs changes nothing.
    if (SettingsSavedAtEnd)
        return;
    SettingsSavedAtEnd = true;
    SaveWithoutClose();
    // Every running event loop ends, a modal dialog's too.
    QCoreApplication::exit(0);
}
