// Creating a data file starts Notepad, by the name the system finds it
// under, in the program's folder (Windows).
#include "tests/window/memory/MemoryWindowFixture.h"

#include <QTest>

namespace {

using Kind = FakePlatform::Kind;

using CreateDataFileTest = MemoryWindowTest;

TEST_F(CreateDataFileTest, StartsNotepadInTheProgramsFolderAndReportsWhenItCannot)
{
    const struct {
        int runResult;
        QStringList messages;
    } cases[] = {{0, {}}, {-1, {QStringLiteral("Не могу запустить Блокнот")}}};
    for (const auto& c : cases) {
        platform.shown.clear();
        platform.runResult = c.runResult;
        QTest::keyClick(form->CB1, Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(platform.Texts(Kind::Run), QStringList{QStringLiteral("NOTEPAD.EXE")});
        EXPECT_EQ(platform.runFolders, QStringList{form->ProgramFolder()});
        EXPECT_EQ(platform.Texts(Kind::Message), c.messages);
        EXPECT_FALSE(form->isMinimized());
        platform.runFolders.clear();
    }
}

} // namespace
