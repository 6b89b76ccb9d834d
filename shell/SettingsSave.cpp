// The save of the settings when the window closes.
#include "shell/SettingsFile.h"

#include "shell/UnCalc.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

void TForm1::WriteSettingsFile(bool destroyedWithoutClose)
{
    const IniFile ini = StoredSettings(*this, destroyedWithoutClose);
    // The folder in the user's configuration folder may not be there yet;
    // if it cannot be made, writing the file reports the failure.
    QDir().mkpath(QFileInfo(IniFileName).absolutePath());
    ini.WriteToFile(std::filesystem::path(IniFileName.toStdU16String()));
}
