// Saving the memory list onto a file that another program holds open or
// that is read-only, in a folder with a Cyrillic name (Windows): the save
// is refused with the run time's message, and neither the file nor the list
// changes.
#include "tests/window/memory/MemoryWindowFixture.h"
#include "tests/window/platform/windows/HeldFile.h"

#include <QDir>

#include <QTemporaryDir>

#include <memory>

namespace {

using Kind = FakePlatform::Kind;
using DataFileHeldTest = MemoryWindowTest;

QString ReplaceQuestion(const QString& path)
{
    return QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(path));
}

TEST_F(DataFileHeldTest, ASaveOntoAHeldOrReadOnlyFileIsRefusedAndLosesNothing)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Данные за март"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString held = QDir(folder).filePath(QStringLiteral("открытый.txt"));
    const QString readOnly = QDir(folder).filePath(QStringLiteral("только чтение.txt"));
    auto holder = std::make_unique<HeldFile>(held, "1\r\n");
    ASSERT_TRUE(holder->Held());
    ASSERT_TRUE(MakeReadOnly(readOnly, "2\r\n"));

    SetItems({"3.5", "$1F"});
    for (const QString& path : {held, readOnly}) {
        SCOPED_TRACE(path.toStdString());
        platform.shown.clear();
        platform.fileAnswers = {path};
        // The file exists: the user is asked first and says to replace it.
        platform.yesNoAnswers = {true};
        form->RxSpeedButton29->click();
        EXPECT_EQ(platform.Texts(Kind::Question), QStringList{ReplaceQuestion(path)});
        EXPECT_EQ(platform.Texts(Kind::Error),
                  QStringList{QStringLiteral("Cannot create file %1.").arg(QDir::toNativeSeparators(path))});
        EXPECT_TRUE(platform.Texts(Kind::Message).isEmpty()) << "a success was reported";
        EXPECT_EQ(Items(), (QStringList{"3.5", "$1F"}));
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file was left";
    // What the files held, read once the other program lets go.
    holder.reset();
    EXPECT_EQ(Bytes(held), QByteArray("1\r\n"));
    EXPECT_EQ(Bytes(readOnly), QByteArray("2\r\n"));
    MakeWritable(readOnly);

    // The same folder takes a new file.
    platform.shown.clear();
    const QString fresh = QDir(folder).filePath(QStringLiteral("новый.txt"));
    platform.fileAnswers = {fresh};
    form->RxSpeedButton29->click();
    EXPECT_EQ(platform.Count(Kind::Question), 0);
    EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
    EXPECT_EQ(Bytes(fresh), QByteArray("3.5\r\n$1F\r\n"));
}

} // namespace
