/*
 * Puts the real main window through its size modes and checks the size, the parts shown, the
 * checked mode button and the position it ends with. A table of triggers is run on one window, and
 * the other tests cover the view choice, the shrunken line of an inactive program, double clicks,
 * centring and minimizing. The fixture builds a new window for each test, so no mode or switch
 * carries over. Loss and return of activation are played by emitting the application's own signal,
 * which leaves its real state alone.
 */
#include "tests/window/shell/WindowTest.h"

#include "window/protocol/ClipboardView.h"
#include "window/shell/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

namespace {

// What the window must show once the trigger was used. downButton differs from trigger where a
// menu item sets the mode: N12 must leave RSB19 checked.
struct ModeCase {
    const char* trigger; // button or menu item
    QSize client;
    const char* downButton;
    bool statusBar, settings, protocol, expandButton, functionList;
    int memoryWidth;
};

// Client sizes are the modes' outer sizes less the 8 x 27 frame.
const ModeCase kModes[] = {
    {"RSB20", {281, 97}, "RSB20", false, false, false, true, false, 233},
    {"N12", {618, 452}, "RSB19", true, true, true, false, true, 265},
    {"N11", {281, 97}, "RSB20", false, false, false, true, false, 233},
    {"RxSB8", {281, 452}, "RSB18", true, false, false, false, true, 265},
    {"RSB19", {618, 452}, "RSB19", true, true, true, false, true, 265},
    {"N10", {281, 452}, "RSB18", true, false, false, false, true, 265},
    {"RSB18", {281, 452}, "RSB18", true, false, false, false, true, 265},
};

} // namespace

class SizeModeTest : public WindowTest {
protected:
    // Looks for an action of that object name first and takes a tool button otherwise, so one
    // table can mix menu items and buttons. The name must belong to one of the two, as the click
    // gets whatever the second search finds.
    void Trigger(const char* name)
    {
        if (auto* action = form->findChild<QAction*>(QString::fromLatin1(name)))
            action->trigger();
        else
            QTest::mouseClick(form->findChild<QToolButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
};

TEST_F(SizeModeTest, EachTriggerSetsItsModeWhateverCameBefore)
{
    // The window opens in the medium mode.
    EXPECT_EQ(form->size(), QSize(281, 452));
    EXPECT_TRUE(form->RSB18->isChecked());

    // No reset between rows: each starts from the mode the row before it left. RxSB8 therefore has
    // to follow a row that shows the expand button, here N11, and the last row asks for a mode
    // that is already set.
    for (const ModeCase& mode : kModes) {
        SCOPED_TRACE(mode.trigger);
        // The expand button can only be pressed where it is shown.
        Trigger(mode.trigger);
        EXPECT_EQ(form->size(), mode.client);
        EXPECT_TRUE(form->findChild<QToolButton*>(mode.downButton)->isChecked());
        // The three flags add up as integers, so 1 means that exactly one mode button is down.
        EXPECT_EQ(form->RSB18->isChecked() + form->RSB19->isChecked() + form->RSB20->isChecked(), 1);
        EXPECT_EQ(form->SBar->isVisible(), mode.statusBar);
        EXPECT_EQ(form->GB2->isVisible(), mode.settings);
        EXPECT_EQ(form->M1->isVisible(), mode.protocol);
        EXPECT_FALSE(form->CV1->isVisible());
        EXPECT_FALSE(form->P5->isVisible());
        EXPECT_EQ(form->RxSB8->isVisible(), mode.expandButton);
        EXPECT_EQ(form->CB3->isEnabled(), mode.functionList);
        // The list is 32 pixels narrower (233 against 265) in the rows that show the expand
        // button.
        EXPECT_EQ(form->CB2->width(), mode.memoryWidth);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->CB1));
    }
}

TEST_F(SizeModeTest, MaximumShowsTheViewTheViewButtonsChoose)
{
    // setChecked emits no clicked signal. The second RSB19Click below comes while the window is
    // already in the maximum mode and must still swap CV1 for P5.
    form->RB4->setChecked(true);
    form->RSB19Click();
    EXPECT_TRUE(form->CV1->isVisible());
    EXPECT_FALSE(form->M1->isVisible());

    form->RB7->setChecked(true);
    form->RSB19Click();
    EXPECT_TRUE(form->P5->isVisible());
    EXPECT_FALSE(form->CV1->isVisible());

    // Leaving the maximum mode hides the view area whatever it showed.
    form->RSB18Click();
    EXPECT_FALSE(form->P5->isVisible());
}

TEST_F(SizeModeTest, InactiveShrinksToTheLineAndComesBackWithoutCentring)
{
    form->CB2->addItems({"1", "2.5"});
    for (const char* mode : {"RSB19", "RSB18", "RSB20"}) {
        SCOPED_TRACE(mode);
        Trigger(mode);
        const QSize modeSize = form->size();
        const bool barShown = form->SBar->isVisible();
        const bool settingsShown = form->GB2->isVisible();
        // Away from the centre, so that a window centred on its return would fail the position
        // check below.
        form->move(10, 20);

        // The checks follow without running the event loop, so the window has to react before emit
        // returns.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        EXPECT_EQ(form->size(), QSize(281, 41));
        EXPECT_FALSE(form->SBar->isVisible());
        // The settings panel is cut off by the smaller window, not hidden: isVisible stays true in
        // Qt for a clipped child.
        EXPECT_EQ(form->GB2->isVisible(), settingsShown);

        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        EXPECT_EQ(form->size(), modeSize);
        EXPECT_EQ(form->SBar->isVisible(), barShown);
        EXPECT_EQ(form->pos(), QPoint(10, 20));
        // The count in the hint is that of the two items added at the top.
        EXPECT_EQ(form->CB2->property("hint").toString(),
                  QString::fromUtf8("Список чисел в памяти ( элементов: 2 )"));
        EXPECT_EQ(form->CB2->toolTip(), form->CB2->property("hint").toString());
    }
}

TEST_F(SizeModeTest, DoubleClickTogglesBetweenMinimumAndTheOthers)
{
    form->RSB19Click();
    // The memory group's own background, right of its list.
    DoubleClick(form->GroupBox1, QPoint(276, 30));
    EXPECT_TRUE(form->RSB20->isChecked());

    DoubleClick(form->Panel1, QPoint(3, 3));
    // The way back from the minimum leads to the medium mode, although the window was in the
    // maximum mode before.
    EXPECT_TRUE(form->RSB18->isChecked());

    // The window background between the panels.
    DoubleClick(form.get(), QPoint(3, 44));
    EXPECT_TRUE(form->RSB20->isChecked());

    // A double click on a control inside a panel is the control's own.
    form->RSB18Click();
    DoubleClick(form->RS11, QPoint(5, 5));
    EXPECT_TRUE(form->RSB18->isChecked());
}

// A plain TEST without the fixture, because CentredTopLeft is static and needs no window.
TEST(CentringTest, HalvesTheFreeSpaceTowardZeroAndKeepsTheEdgeOnScreen)
{
    struct Case {
        QRect screen;
        QSize outer;
        QPoint expected;
    };
    // Row one: (1024 - 289) / 2 = 367.5 gives 367, and (768 - 479) / 2 = 144.5 gives 144. In row
    // four the window is larger than the screen, and -13 and -39 become 0. In the last row the
    // screen's own left edge is added: 1920 + 495 = 2415.
    const Case cases[] = {
        {{0, 0, 1024, 768}, {289, 479}, {367, 144}},
        {{0, 0, 1025, 769}, {290, 480}, {367, 144}},
        {{0, 0, 800, 600}, {626, 479}, {87, 60}},
        {{0, 0, 600, 400}, {626, 479}, {0, 0}},
        {{0, 0, 289, 100}, {290, 68}, {0, 16}},
        {{1920, 0, 1280, 1024}, {289, 124}, {2415, 450}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TForm1::CentredTopLeft(c.screen, c.outer), c.expected)
            << c.screen.x() << "," << c.screen.width() << " " << c.outer.width();
}

TEST_F(SizeModeTest, CentringFollowsTheSwitchButTheMenuItemAlwaysCentres)
{
    // The whole screen, not the part left free by task bars, is what the window is centred in.
    const QRect screen = form->screen()->geometry();
    form->ChB6->setChecked(false);
    form->move(5, 7);
    form->RSB19Click();
    EXPECT_EQ(form->pos(), QPoint(5, 7));

    // ChB6 is still off here, so this move comes from the menu item alone.
    form->N129->trigger();
    EXPECT_EQ(form->pos(), TForm1::CentredTopLeft(screen, form->frameGeometry().size()));

    form->ChB6->setChecked(true);
    form->move(5, 7);
    form->RSB18Click();
    // frameGeometry is read after the mode change, so the expected place is worked out from the
    // new outer size.
    EXPECT_EQ(form->pos(), TForm1::CentredTopLeft(screen, form->frameGeometry().size()));
}

TEST_F(SizeModeTest, MinimizeMinimizesTheWindow)
{
    form->N23->trigger();
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(SizeModeTest, MinimizedWindowIsNotShrunkWhenTheProgramLosesActivation)
{
    // Resizing a minimized window would bring it back on an X11 screen.
    form->RSB19Click();
    form->N23->trigger();
    ASSERT_TRUE(form->isMinimized());
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(form->isMinimized());
    // Still the client size of the maximum mode, not the 281 x 41 line.
    EXPECT_EQ(form->size(), QSize(618, 452));

    form->showNormal();
    // This activation follows a loss that shrank nothing, so it must leave size and status bar as
    // they are.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(form->size(), QSize(618, 452));
    EXPECT_TRUE(form->SBar->isVisible());
    // Shown again, the window shrinks to the line as before.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(form->size(), QSize(281, 41));
}
