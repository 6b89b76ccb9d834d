// Creating a data file starts the first plain-text editor of a short list
// found on the search path (POSIX: on Windows it is Notepad).
#include "tests/window/memory/MemoryWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Kind = FakePlatform::Kind;

// PATH belongs to the whole process, so the value found in SetUp is put back in TearDown;
// otherwise later tests would search a folder that is gone with dir.
class CreateDataFileTest : public MemoryWindowTest {
protected:
    void SetUp() override
    {
        MemoryWindowTest::SetUp();
        oldPath = qgetenv("PATH");
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath);
        MemoryWindowTest::TearDown();
    }
    // A search path holding only the named programs.
    void PathWith(const QStringList& programs)
    {
        // The folder is reused within one test and not emptied: a second call adds programs to
        // those already there.
        const QString bin = dir.filePath("bin");
        QDir().mkpath(bin);
        for (const QString& program : programs) {
            QFile file(bin + QLatin1Char('/') + program);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\n");
            // A newly written file has no execute permission, and a search for programs would pass
            // over it.
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin));
    }

    QByteArray oldPath;
    QTemporaryDir dir;
};

TEST_F(CreateDataFileTest, RunsTheFirstEditorFoundAndComesBack)
{
    // Both editors exist here and mousepad is expected, so the program's own list decides, not the
    // order given to PathWith.
    PathWith({"leafpad", "mousepad"});
    platform.runResult = 0;
    QTest::keyClick(form->CB1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(platform.Texts(Kind::Run), QStringList{dir.filePath("bin/mousepad")});
    EXPECT_TRUE(platform.Texts(Kind::Message).isEmpty());
    EXPECT_FALSE(form->isMinimized());
}

TEST_F(CreateDataFileTest, NoEditorIsReported)
{
    // Two failures end in one message: with no editor on the path nothing is run (0 runs), while
    // gedit is found but its start returns -1 (1 run).
    struct Case {
        QStringList programs;
        int runResult;
        int runs;
    } cases[] = {{{}, 0, 0}, {{"gedit"}, -1, 1}};
    for (const Case& c : cases) {
        PathWith(c.programs);
        platform.shown.clear();
        platform.runResult = c.runResult;
        form->RSPB7->click();
        EXPECT_EQ(platform.Count(Kind::Run), c.runs);
        EXPECT_EQ(platform.Texts(Kind::Message), QStringList{"Не могу запустить Блокнот"});
        EXPECT_FALSE(form->isMinimized());
    }
}

} // namespace
