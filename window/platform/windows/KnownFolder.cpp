/*
 * Copies the shell's path into a QString, then frees the shell's buffer on success and failure
 * alike.
 */
#include "window/platform/windows/KnownFolder.h"

#include <QDir>

QString KnownFolder(REFKNOWNFOLDERID id)
{
    wchar_t* path = nullptr;
    QString folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    ::CoTaskMemFree(path);
    return folder;
}
