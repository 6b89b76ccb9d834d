// Saving the protocol onto a file that another program holds open or that
// is read-only, in a folder with a Cyrillic name (Windows): the save is
// refused with the run time's message, no success is reported, and neither
// the file nor the protocol changes.
#include "tests/window/platform/windows/HeldFile.h"
#include "tests/window/protocol/ProtocolWindowFixture.h"

#include <QDir>

#include <memory>

namespace {

using Kind = FakePlatform::Kind;

TEST_F(ProtocolWindow, ASaveOntoAHeldOrReadOnlyFileIsRefusedAndLosesNothing)
{
    const QString folder = Path(QStringLiteral("Протоколы"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString held = QDir(folder).filePath(QStringLiteral("открытый.doc"));
    const QString readOnly = QDir(folder).filePath(QStringLiteral("только чтение.doc"));
    auto holder = std::make_unique<HeldFile>(held, "old");
    ASSERT_TRUE(holder->Held());
    ASSERT_TRUE(MakeReadOnly(readOnly, "old"));

    SetProtocol({QStringLiteral("2+2 = 4"), QStringLiteral("Ошибка")});
    for (const QString& path : {held, readOnly}) {
        SCOPED_TRACE(path.toStdString());
        platform.shown.clear();
        platform.fileAnswers = {path};
        // The file exists: the user is asked first and says to replace it.
        platform.yesNoAnswers = {true};
        form->N134->trigger();
        EXPECT_EQ(platform.Texts(Kind::Question),
                  QStringList{QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(path))});
        EXPECT_EQ(platform.Texts(Kind::Error),
                  QStringList{QStringLiteral("Cannot create file %1.").arg(QDir::toNativeSeparators(path))});
        EXPECT_TRUE(Messages().isEmpty()) << "a success was reported";
        EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("2+2 = 4"), QStringLiteral("Ошибка")}));
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2) << "a temporary file was left";
    // What the files held, read once the other program lets go.
    holder.reset();
    EXPECT_EQ(Bytes(held), QByteArray("old"));
    EXPECT_EQ(Bytes(readOnly), QByteArray("old"));
    MakeWritable(readOnly);
}

} // namespace
