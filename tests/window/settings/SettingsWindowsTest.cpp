// Where the settings and the file dialogs go on Windows: beside the program,
// except under the Program Files folders, where programs never write; then
// "Квиллар" in the roaming application data (%APPDATA%), and the file
// dialogs open in the user's documents.
#include "tests/window/platform/windows/HeldFile.h"
#include "tests/window/settings/SettingsFixture.h"
#include "window/platform/windows/KnownFolder.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

const char* UserSettingsVariable()
{
    return "APPDATA";
}

namespace {

// A program folder of the test's own in a system folder, removed after.
class SystemFolderProgram {
public:
    explicit SystemFolderProgram(const QString& parent)
        : folder_(QDir(parent).filePath(QStringLiteral("Квиллар тест ") + QUuid::createUuid().toString(QUuid::Id128)))
    {
        QDir().mkpath(folder_);
    }
    ~SystemFolderProgram() { QDir(folder_).removeRecursively(); }
    QString Folder() const { return folder_; }

private:
    QString folder_;
};

struct PlaceCase {
    const char* name;
    QString programFolder;
    bool besideTheProgram;
};

TEST_F(SettingsTest, UnderProgramFilesTheSettingsGoToTheApplicationData)
{
    const ScopedVariable appData(UserSettingsVariable(), folder.filePath(QStringLiteral("roaming")));
    const QString programFiles = KnownFolder(FOLDERID_ProgramFiles);
    const QString programFilesX86 = KnownFolder(FOLDERID_ProgramFilesX86);
    ASSERT_FALSE(programFiles.isEmpty());
    const SystemFolderProgram installed(programFiles);
    const SystemFolderProgram installed32(programFilesX86.isEmpty() ? programFiles : programFilesX86);
    // Beside Program Files, with a name that begins as its name does.
    const SystemFolderProgram nextTo(QFileInfo(programFiles).absolutePath());
    const SystemFolderProgram alike(programFiles + QStringLiteral(" Extra"));
    ASSERT_TRUE(QFileInfo(installed.Folder()).isDir());

    const PlaceCase cases[] = {
        {"in Program Files", installed.Folder(), false},
        {"in Program Files, spelled in other case and with backslashes",
         QDir::toNativeSeparators(installed.Folder()).toLower(), false},
        {"in Program Files (x86)", installed32.Folder(), false},
        {"beside Program Files", nextTo.Folder(), true},
        {"in a folder whose name begins as Program Files does", alike.Folder(), true},
        {"in the user's own folder", folder.filePath(QStringLiteral("Программы")), true},
    };
    QDir(folder.path()).mkpath(QStringLiteral("Программы"));
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        programFile = c.programFolder + QStringLiteral("/quillar.exe");
        Open();
        const QString beside = QDir(QFileInfo(programFile).absolutePath()).filePath(QStringLiteral("quillar.INI"));
        const QString roaming = folder.filePath(QStringLiteral("roaming/Квиллар/quillar.INI"));
        EXPECT_EQ(form->IniFileName, c.besideTheProgram ? beside : roaming);
        // The help stays beside the program wherever the settings go.
        EXPECT_EQ(QDir(form->ProgramFolder()), QDir(c.programFolder));
        form->RB1->setChecked(true);
        Close();
        EXPECT_EQ(QFile::exists(beside), c.besideTheProgram);
        EXPECT_EQ(QFile::exists(roaming), !c.besideTheProgram);
        QFile::remove(beside);
        QFile::remove(roaming);
    }
}

TEST_F(SettingsTest, TheFileDialogsOpenInTheProgramsFolderOrElseInTheUsersDocuments)
{
    const ScopedVariable appData(UserSettingsVariable(), folder.filePath(QStringLiteral("roaming")));
    const QString documents = KnownFolder(FOLDERID_Documents);
    ASSERT_TRUE(QFileInfo(documents).isDir());
    const SystemFolderProgram installed(KnownFolder(FOLDERID_ProgramFiles));
    QDir(folder.path()).mkpath(QStringLiteral("program"));
    const struct {
        const char* name;
        QString programFolder;
        QString expected;
    } cases[] = {
        {"the program's folder can be written", folder.filePath(QStringLiteral("program")),
         folder.filePath(QStringLiteral("program"))},
        {"installed in Program Files", installed.Folder(), documents},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        programFile = c.programFolder + QStringLiteral("/quillar.exe");
        Open();
        for (const FileDialogOptions* dialog : {&form->SD1, &form->SD2, &form->OD1, &form->OD2})
            EXPECT_EQ(QDir(dialog->folder), QDir(c.expected)) << dialog->title.toStdString();
        Close();
    }
}

// Another program holds the settings file open, or it is read-only: the
// close reports "Cannot create file …", the window still closes, and the
// file keeps what it held.
TEST_F(SettingsTest, ASettingsFileHeldOpenOrReadOnlyIsReportedAndKept)
{
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "held open");
        platform.shown.clear();
        Open();
        form->RB1->setChecked(true);
        const std::string old = W(kMain) + "RL2_Caption=3\r\n";
        std::unique_ptr<HeldFile> holder;
        if (readOnly) {
            ASSERT_TRUE(MakeReadOnly(IniPath(), QByteArray::fromStdString(old)));
        } else {
            holder = std::make_unique<HeldFile>(IniPath(), QByteArray::fromStdString(old));
            ASSERT_TRUE(holder->Held());
        }
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(platform.Texts(FakePlatform::Kind::Error),
                  QStringList{QStringLiteral("Cannot create file %1.").arg(QDir::toNativeSeparators(IniPath()))});
        form.reset();
        holder.reset();
        EXPECT_EQ(Bytes(IniPath()), QByteArray::fromStdString(old));
        MakeWritable(IniPath());
        QFile::remove(IniPath());
    }
}

} // namespace
