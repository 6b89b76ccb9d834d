/*
 * Uses the temporary folder, and counts any existing directory as private.
 */
#include "window/platform/InstanceFolder.h"

#include <QDir>
#include <QFileInfo>

QString InstanceFolder(qsizetype)
{
    return QDir::tempPath();
}

bool IsPrivateFolder(const QString& path)
{
    return QFileInfo(path).isDir();
}
