#pragma once

#include <QString>
#include <QStringList>

#include <random>

// The files a soak run answers the file dialogs with, made in a folder of its
// own: statistics data files and protocol files that read well, damaged ones,
// names that do not exist, names that cannot be read (a folder, a file
// without read permission) and save targets, among them a folder and a name
// in a folder that does not exist.
class SoakFiles {
public:
    explicit SoakFiles(const QString& folder);

    QString Folder() const { return folder_; }

    // What the user picks in an open dialog: mostly files of the kind the
    // dialog asks for, sometimes the other kind, a file saved earlier in the
    // run, a missing name or one that cannot be read.
    QString PickOpen(std::mt19937_64& random, bool protocolDialog) const;
    // A name for a save dialog: a few names reused (so files are replaced),
    // a name without extension, a folder, a folder that does not exist.
    QString PickSave(std::mt19937_64& random, bool protocolDialog) const;

    // True when the name can be read as a regular file.
    static bool Readable(const QString& path);

private:
    QString Write(const QString& name, const QByteArray& bytes);

    QString folder_;
    QStringList dataFiles_;
    QStringList protocolFiles_;
    QStringList missing_;
    QStringList unreadable_;
};
