// A named pipe offered as a data file (POSIX only: Windows has no FIFO in
// the file system).
#include "tests/window/memory/MemoryWindowFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using Kind = FakePlatform::Kind;

using DataFileFifoTest = MemoryWindowTest;

// A pipe that nobody writes is refused, not waited on, and the list, its
// hint and the buttons stay as they were.
TEST_F(DataFileFifoTest, APipeIsRefusedNotWaitedOn)
{
    QTemporaryDir dir;
    SetItems({"1"});
    form->SetHint(form->CB2, "before");
    const std::vector<bool> controls = MemoryControls();
    const QString pipe = dir.filePath("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    platform.yesNoAnswers = {true};
    platform.fileAnswers = {pipe};
    form->RxSpeedButton28->click();
    EXPECT_EQ(platform.Texts(Kind::Error),
              QStringList{QStringLiteral("Не могу прочитать %1: это не обычный файл, а папка, устройство или канал.").arg(pipe)});
    EXPECT_EQ(Items(), QStringList{"1"});
    EXPECT_EQ(MemoryText(), "1");
    EXPECT_EQ(MemoryHint(), "before");
    EXPECT_EQ(MemoryControls(), controls);
}

} // namespace
