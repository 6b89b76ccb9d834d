/*
 * Puts the settings folder under the generic configuration location, or under .config in the home
 * folder when Qt reports none.
 */
#include "window/platform/SettingsFolders.h"

#include <QDir>
#include <QStandardPaths>

QString UserSettingsFolder()
{
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir(config).filePath(QStringLiteral("Квиллар"));
}

// Answers no for every path on this platform.
bool IsUnderProgramsFolder(const QString&)
{
    return false;
}
