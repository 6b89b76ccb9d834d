// The window is wired by name: controls and menu items to their members and
// handlers, menus to their items, stored properties to their controls, help
// contexts to the help document's topics. A misspelt name leaves a button
// dead or a setting unsaved without a word at run time, so the real window,
// as the program builds it, must report no name that found nothing.
#include "tests/window/shell/WindowTest.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QRadioButton>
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

// The program builds its menus and the hidden complex panel right after the
// window's first show; a window made that way must be wired as one that
// builds them at once.
class HiddenPartsAfterShowTest : public WiringTest {
protected:
    TForm1::Options Options() const override
    {
        TForm1::Options options = WiringTest::Options();
        options.hiddenPartsAfterShow = true;
        return options;
    }
};

// The names of the controls Tab stops at, in the order of the focus chain.
QStringList TabStops(const QWidget& window)
{
    QStringList stops;
    for (const QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            stops << w->objectName();
    }
    return stops;
}

TEST_F(HiddenPartsAfterShowTest, PartsBuiltAfterTheShowAreWiredAsThoseBuiltAtOnce)
{
    ASSERT_EQ(form->PM1, nullptr) << "the window was shown without its menus";
    ASSERT_EQ(form->E1, nullptr) << "the window was shown without the complex panel's controls";
    form->BuildHiddenPartsAfterShow();
    const QStringList unresolved = form->UnresolvedNames();
    EXPECT_TRUE(unresolved.isEmpty()) << unresolved.join(QLatin1Char('\n')).toStdString();
    const TForm1 atOnce(platform, WiringTest::Options());
    EXPECT_EQ(form->LayoutMemberNames(), atOnce.LayoutMemberNames());
    EXPECT_EQ(TabStops(*form), TabStops(atOnce));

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

    // The complex panel's controls speak, show their cursors and reach
    // their handlers as those built at once.
    EXPECT_EQ(form->RSp12->accessibleName(), atOnce.RSp12->accessibleName());
    EXPECT_EQ(form->E1->accessibleDescription(), atOnce.E1->accessibleDescription());
    EXPECT_FALSE(form->E1->accessibleDescription().isEmpty());
    EXPECT_EQ(form->RLA->buddy(), form->E1);
    EXPECT_EQ(form->RSp11->cursor().shape(), atOnce.RSp11->cursor().shape());
    EXPECT_NE(form->RSp11->cursor().shape(), Qt::ArrowCursor);
    form->RB7->click();
    ASSERT_TRUE(form->P5->isVisible()) << "the view button did not show the panel";
    EXPECT_TRUE(form->E1->isVisible());
    form->E1->setText(QStringLiteral("5"));
    form->RSp11->click();
    EXPECT_EQ(form->E1->text(), atOnce.E1->text()) << "the clear button did not clear the field";
}

TEST_F(HiddenPartsAfterShowTest, ThePanelShownBeforeThePartsAreBuiltBuildsItsControls)
{
    // A maximum size with the complex panel chosen, as the settings restore
    // sets it during the first show.
    form->RB7->setChecked(true);
    form->RSB19->click();
    ASSERT_TRUE(form->P5->isVisible());
    ASSERT_NE(form->E1, nullptr) << "the panel was shown without its controls";
    QLineEdit* const field = form->E1;
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(form->RSp12->isVisible());
    EXPECT_TRUE(form->Lb1->isVisible());

    form->BuildHiddenPartsAfterShow();
    EXPECT_EQ(form->E1, field);
    EXPECT_EQ(form->P5->findChildren<QLineEdit*>(QStringLiteral("E1")).size(), 1) << "the controls were built twice";
    const QStringList unresolved = form->UnresolvedNames();
    EXPECT_TRUE(unresolved.isEmpty()) << unresolved.join(QLatin1Char('\n')).toStdString();
}

} // namespace
