#include "window/platform/InstanceFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

bool IsPrivateFolder(const QString& path)
{
    struct stat info { };
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

namespace {

bool Usable(const QString& folder, qsizetype nameLength)
{
    if (!QDir::isAbsolutePath(folder) || !IsPrivateFolder(folder))
        return false;
    // The socket's address holds the folder, a slash, the name and a zero.
    return QFile::encodeName(folder).size() + 1 + nameLength < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path));
}

// The folder of that name, made private when it is missing. One that exists
// is taken as it is or not at all.
QString MadeFolder(const QString& parent, const QString& name)
{
    if (parent.isEmpty() || !QDir::isAbsolutePath(parent) || !QDir().mkpath(parent))
        return QString();
    const QString folder = QDir::cleanPath(parent + QLatin1Char('/') + name);
    ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    return folder;
}

} // namespace

QString InstanceFolder(qsizetype nameLength)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (Usable(runtime, nameLength))
        return QDir::cleanPath(runtime);
    const QString own = QStringLiteral("quillar-%1").arg(::geteuid());
    for (const QString& parent : {QDir::tempPath(), QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)}) {
        const QString folder = MadeFolder(parent, own);
        if (!folder.isEmpty() && Usable(folder, nameLength))
            return folder;
    }
    return QString();
}
