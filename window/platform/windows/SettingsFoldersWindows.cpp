#include "window/platform/SettingsFolders.h"

#include "window/platform/windows/KnownFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A folder as the file system names it, for comparing: links and short
// names resolved where the folder exists, and without regard to case, as
// Windows compares names.
QString Comparable(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    return canonical.toCaseFolded();
}

} // namespace

QString UserSettingsFolder()
{
    // The variable is what Windows sets for the user's roaming application
    // data at logon, and what a user or administrator may point elsewhere.
    QString roaming = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    if (roaming.isEmpty() || !QDir::isAbsolutePath(roaming))
        roaming = KnownFolder(FOLDERID_RoamingAppData);
    return QDir(roaming).filePath(QStringLiteral("Квиллар"));
}

bool IsUnderProgramsFolder(const QString& folder)
{
    const QString candidate = Comparable(folder);
    for (REFKNOWNFOLDERID id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
        const QString programs = KnownFolder(id);
        if (programs.isEmpty())
            continue;
        const QString root = Comparable(programs);
        if (candidate == root || candidate.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}
