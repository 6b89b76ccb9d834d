// The window is wired by name: controls and menu items to their members and
// handlers, menus to their items, stored properties to their controls, help
// contexts to the help document's topics. A misspelt name leaves a button
// dead or a setting unsaved without a word at run time, so the real window,
// as the program builds it, must report no name that found nothing.
#include "tests/window/shell/WindowTest.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>

namespace {

class WiringTest : public WindowTest {
protected:
    TForm1::Options Options() const override
    {
        TForm1::Options options = WindowTest::Options();
        // Beside the built program, where its help document is.
        options.programFile = QFileInfo(QStringLiteral(QUILLAR_EXE)).absoluteFilePath();
        return options;
    }
};

TEST_F(WiringTest, EveryNameResolves)
{
    const QStringList unresolved = form->UnresolvedNames();
    EXPECT_TRUE(unresolved.isEmpty()) << unresolved.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WiringTest, AHelpContextWithoutATopicIsReported)
{
    // A help context the help document has no topic for, set as a layout
    // row would set it.
    form->N8->setProperty("helpContext", 2);
    const QStringList unresolved = form->UnresolvedNames();
    ASSERT_EQ(unresolved.size(), 1) << unresolved.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unresolved.front().contains(QLatin1String("help context 2 of N8"))) << unresolved.front().toStdString();
}

TEST_F(WiringTest, AMissingHelpDocumentIsReported)
{
    form->HelpFileName = QStringLiteral("/nonexistent/quillar.HLP");
    const QStringList unresolved = form->UnresolvedNames();
    ASSERT_EQ(unresolved.size(), 1);
    EXPECT_TRUE(unresolved.front().startsWith(QLatin1String("help document"))) << unresolved.front().toStdString();
}

// The program builds its menus right after the window's first show; a
// window made that way must be wired as one that builds them at once.
class MenusAfterShowTest : public WiringTest {
protected:
    TForm1::Options Options() const override
    {
        TForm1::Options options = WiringTest::Options();
        options.menusAfterShow = true;
        return options;
    }
};

TEST_F(MenusAfterShowTest, MenusBuiltAfterTheShowAreWiredAsThoseBuiltAtOnce)
{
    ASSERT_EQ(form->PM1, nullptr) << "the window was shown without its menus";
    form->BuildMenusAfterShow();
    const QStringList unresolved = form->UnresolvedNames();
    EXPECT_TRUE(unresolved.isEmpty()) << unresolved.join(QLatin1Char('\n')).toStdString();
    const TForm1 atOnce(platform, WiringTest::Options());
    EXPECT_EQ(form->LayoutMemberNames(), atOnce.LayoutMemberNames());

    // A menu item, a menu key and an item of a reference list reach their
    // handlers.
    form->N12->trigger();
    EXPECT_EQ(form->CurrentSizeMode(), TForm1::SizeMode::Maximum);
    QTest::keyClick(form->CB1->lineEdit(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(form->CurrentSizeMode(), TForm1::SizeMode::Minimum);
    form->CB1->lineEdit()->clear();
    QAction* constant = form->PM5->actions().value(0);
    ASSERT_NE(constant, nullptr);
    constant->trigger();
    EXPECT_FALSE(form->CB1->lineEdit()->text().isEmpty()) << "the constant was not inserted";
}

} // namespace
