// Where the settings and the file dialogs go on a POSIX system: the
// configuration folder of $XDG_CONFIG_HOME, the documents folder in $HOME.
#include "tests/window/settings/SettingsFixture.h"

#include <QDir>
#include <QFile>

const char* UserSettingsVariable()
{
    return "XDG_CONFIG_HOME";
}

namespace {

struct DialogFolderCase {
    const char* name;
    bool programFolderWritable;
    bool documentsThere;
    const char* expected; // below the test's folder
};

TEST_F(SettingsTest, TheFileDialogsOpenInTheProgramsFolderOrElseInTheUsersDocuments)
{
    const ScopedVariable home("HOME", folder.filePath(QStringLiteral("home")));
    const ScopedVariable config("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")));
    const DialogFolderCase cases[] = {
        {"the program's folder can be written", true, true, "program"},
        {"installed, with a documents folder", false, true, "home/Documents"},
        {"installed, without a documents folder", false, false, "home"},
    };
    for (const DialogFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder.path()).mkpath(QStringLiteral("home"));
        if (c.documentsThere)
            QDir(folder.path()).mkpath(QStringLiteral("home/Documents"));
        // A folder that cannot take files: a plain file stands in its place.
        if (c.programFolderWritable) {
            QDir(folder.path()).mkpath(QStringLiteral("program"));
        } else {
            QFile plain(folder.filePath(QStringLiteral("program")));
            ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        }
        programFile = folder.filePath(QStringLiteral("program/quillar"));
        Open();
        const QString expected = folder.filePath(QString::fromLatin1(c.expected));
        for (const FileDialogOptions* dialog : {&form->SD1, &form->SD2, &form->OD1, &form->OD2})
            EXPECT_EQ(dialog->folder, expected) << dialog->title.toStdString();
        Close();
        QDir(folder.filePath(QStringLiteral("program"))).removeRecursively();
        QFile::remove(folder.filePath(QStringLiteral("program")));
        QDir(folder.filePath(QStringLiteral("home"))).removeRecursively();
    }
}

} // namespace
