// The walk through the history (the keys, the drop-down, the wheel) and
// where the history drop-down opens, through the real line.
#include "tests/window/session/SessionFixture.h"

#include <QAbstractItemView>
#include <QToolButton>
#include <QListView>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace {

// One step of a walk and the line's text after it. Keys: "Up", "Down",
// "PgUp", "PgDn", "Alt+Up", "Shift+Up", "Shift+Down", "Meta+PgUp", "Home", "End",
// "Enter" (evaluates), "Esc", "Back" (Backspace), "Undo" (Ctrl+Z); "Clear"
// clicks the "С" button; "Wheel+" and "Wheel-" turn the mouse wheel one
// notch over the line, away from and towards the user; "Pick:N" opens the
// drop-down and chooses entry N with the keys, "Click:N" with the mouse;
// anything else is typed.
struct Step {
    const char* key;
    const char* line;
};

struct WalkCase {
    const char* name;
    std::vector<Step> steps;
};

class HistoryWalkWindow : public SessionTest {
protected:
    // Every case starts from the history "1+1", "2+2", "3+3" built by
    // evaluating the three in order, and an empty line.
    void Walk(const WalkCase& c)
    {
        SCOPED_TRACE(c.name);
        Reset();
        for (const char* expression : {"1+1", "2+2", "3+3"}) {
            Put("");
            QTest::keyClicks(form->CB1, expression);
            Key(form->CB1, Qt::Key_Return);
        }
        ASSERT_EQ(History(), (QStringList{"1+1", "2+2", "3+3"}));
        Put("");
        for (const Step& step : c.steps) {
            Press(step.key);
            EXPECT_EQ(Text().toStdString(), step.line) << "after " << step.key;
        }
        EXPECT_TRUE(Errors().isEmpty()) << Errors().value(0).toStdString();
        EXPECT_TRUE(Messages().isEmpty()) << Messages().value(0).toStdString();
    }

    void Press(const std::string& key)
    {
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {
            {"Up", Qt::Key_Up, Qt::NoModifier},
            {"Down", Qt::Key_Down, Qt::NoModifier},
            {"PgUp", Qt::Key_PageUp, Qt::NoModifier},
            {"PgDn", Qt::Key_PageDown, Qt::NoModifier},
            {"Alt+Up", Qt::Key_Up, Qt::AltModifier},
            {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier},
            {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier},
            {"Meta+PgUp", Qt::Key_PageUp, Qt::MetaModifier},
            {"Home", Qt::Key_Home, Qt::NoModifier},
            {"End", Qt::Key_End, Qt::NoModifier},
            {"Enter", Qt::Key_Return, Qt::NoModifier},
            {"Esc", Qt::Key_Escape, Qt::NoModifier},
            {"Back", Qt::Key_Backspace, Qt::NoModifier},
            {"Undo", Qt::Key_Z, Qt::ControlModifier},
        };
        for (const auto& k : keys) {
            if (key == k.name) {
                Key(form->CB1, k.key, k.modifiers);
                return;
            }
        }
        if (key == "Clear")
            Click(form->RS16);
        else if (key == "Wheel+" || key == "Wheel-")
            Wheel(key == "Wheel+" ? 120 : -120);
        else if (key.starts_with("Pick:"))
            Choose(std::stoi(key.substr(5)), false);
        else if (key.starts_with("Click:"))
            Choose(std::stoi(key.substr(6)), true);
        else
            QTest::keyClicks(form->CB1, QString::fromStdString(key));
    }

    // One notch over the line's edit field. The window system's event goes
    // to the field and, when the field leaves it, on to the combo box; Qt
    // passes on only the window system's own wheel events, so the test
    // passes it on itself.
    void Wheel(int delta)
    {
        for (QWidget* target : {static_cast<QWidget*>(form->CB1->lineEdit()), static_cast<QWidget*>(form->CB1)}) {
            const QPointF at = target->rect().center();
            QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
            if (wheel.isAccepted())
                return;
        }
    }

    // Opens the drop-down with Alt+Down and chooses the entry.
    void Choose(int row, bool mouse)
    {
        Key(form->CB1, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = form->CB1->view();
        ASSERT_TRUE(view->isVisible());
        const QModelIndex entry = form->History->index(row);
        if (mouse) {
            // The drop-down takes no click until the double-click time after
            // it opened has passed.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
        } else {
            view->setCurrentIndex(entry);
            QTest::keyClick(view, Qt::Key_Return);
        }
        EXPECT_FALSE(view->isVisible());
    }
};

TEST_F(HistoryWalkWindow, UpAndDownWalkFromTheNewestEntry)
{
    const WalkCase cases[] = {
        {"the first Up after Enter shows the newest entry, then older ones down to the oldest",
         {{"Up", "3+3"}, {"Up", "2+2"}, {"Up", "1+1"}, {"Up", "1+1"}, {"Down", "2+2"}}},
        {"Down past the newest brings back the typed text",
         {{"7*", "7*"}, {"Up", "3+3"}, {"Up", "2+2"}, {"Down", "3+3"}, {"Down", "7*"}, {"Down", "7*"}}},
        {"Down before any Up leaves the line alone", {{"5", "5"}, {"Down", "5"}}},
        {"typing ends the walk: the next Up starts at the newest again",
         {{"Up", "3+3"}, {"Up", "2+2"}, {"-", "2+2-"}, {"Up", "3+3"}, {"Down", "2+2-"}}},
        {"an evaluation ends the walk even when the result is the entry shown",
         // "4" evaluates to itself and is in the history already: after Enter
         // on it the walk starts again at the newest entry, which is "4".
         {{"4", "4"}, {"Enter", "4"}, {"Up", "4"}, {"Up", "3+3"}, {"Down", "4"}, {"Enter", "4"}, {"Up", "4"}, {"Up", "3+3"}}},
        {"undo after a walk returns to the typed text, and a second undo to the entry",
         {{"8/", "8/"}, {"Up", "3+3"}, {"Up", "2+2"}, {"Undo", "8/"}, {"Undo", "2+2"}}},
    };
    for (const WalkCase& c : cases)
        Walk(c);
}

// The typed text is never replaced without a way back: every key and the
// drop-down move through the history by the one walk, whose undo snapshot
// is the text from before it; the wheel changes nothing; any change of the
// line ends the walk.
TEST_F(HistoryWalkWindow, NothingReplacesTheTypedTextWithoutAWayBack)
{
    const WalkCase cases[] = {
        {"the wheel over the line leaves it as it is",
         {{"6*6*6", "6*6*6"}, {"Wheel+", "6*6*6"}, {"Wheel-", "6*6*6"}, {"Wheel-", "6*6*6"}, {"Up", "3+3"}, {"Down", "6*6*6"}}},
        {"PageUp and PageDown walk like Up and Down; undo returns to the typed text",
         {{"6*6*6", "6*6*6"}, {"PgUp", "3+3"}, {"PgUp", "2+2"}, {"PgDn", "3+3"}, {"PgUp", "2+2"}, {"Undo", "6*6*6"}, {"Undo", "2+2"}}},
        {"PageDown past the newest brings back the typed text",
         {{"6*6*6", "6*6*6"}, {"PgUp", "3+3"}, {"PgDn", "6*6*6"}, {"PgDn", "6*6*6"}}},
        {"Alt+Up, Shift+Up and Shift+Down are steps of the walk",
         {{"6*6*6", "6*6*6"}, {"Alt+Up", "3+3"}, {"Shift+Up", "2+2"}, {"Shift+Down", "3+3"}, {"Alt+Up", "2+2"}, {"Undo", "6*6*6"}}},
        {"with Meta too", {{"6*6*6", "6*6*6"}, {"Meta+PgUp", "3+3"}, {"Undo", "6*6*6"}}},
        {"Home and End only move the caret", {{"6*6*6", "6*6*6"}, {"Home", "6*6*6"}, {"End", "6*6*6"}, {"Up", "3+3"}}},
        {"a choice from the drop-down goes on with the walk",
         {{"5*5*5", "5*5*5"}, {"Up", "3+3"}, {"Up", "2+2"}, {"Pick:0", "1+1"}, {"Down", "2+2"}, {"Down", "3+3"}, {"Down", "5*5*5"}}},
        {"undo after a choice from the drop-down returns to the text from before the walk",
         {{"5*5*5", "5*5*5"}, {"Up", "3+3"}, {"Up", "2+2"}, {"Pick:0", "1+1"}, {"Undo", "5*5*5"}, {"Undo", "1+1"}}},
        {"a mouse choice with no walk before starts one",
         {{"5*5*5", "5*5*5"}, {"Click:1", "2+2"}, {"Up", "1+1"}, {"Down", "2+2"}, {"Down", "3+3"}, {"Down", "5*5*5"}}},
        {"undo after a mouse choice during a walk",
         {{"5*5*5", "5*5*5"}, {"Up", "3+3"}, {"Click:0", "1+1"}, {"Undo", "5*5*5"}}},
        {"choosing the entry the walk shows keeps the walk",
         {{"5*5*5", "5*5*5"}, {"Up", "3+3"}, {"Up", "2+2"}, {"Pick:1", "2+2"}, {"Down", "3+3"}, {"Undo", "5*5*5"}}},
        {"Escape ends the walk",
         {{"Esc", ""}, {"Up", "3+3"}, {"Up", "2+2"}, {"Esc", ""}, {"2+2", "2+2"}, {"Up", "3+3"}}},
        {"the clear button ends the walk",
         {{"Up", "3+3"}, {"Up", "2+2"}, {"Clear", ""}, {"2+2", "2+2"}, {"Up", "3+3"}}},
        {"editing the entry back to its own text ends the walk",
         {{"Up", "3+3"}, {"Up", "2+2"}, {"Back", "2+"}, {"2", "2+2"}, {"Up", "3+3"}, {"Down", "2+2"}}},
    };
    for (const WalkCase& c : cases)
        Walk(c);
}

TEST_F(HistoryWalkWindow, AnEntryShownByTheWalkIsEditedAtItsEnd)
{
    Put("");
    QTest::keyClicks(form->CB1, "12*3");
    Key(form->CB1, Qt::Key_Return);
    Key(form->CB1, Qt::Key_Up);
    QTest::keyClicks(form->CB1, "+1");
    EXPECT_EQ(Shown(), "12*3+1|");
    Key(form->CB1, Qt::Key_Return);
    EXPECT_EQ(Text(), QStringLiteral("37"));
    EXPECT_EQ(History(), (QStringList{"12*3", "12*3+1"}));
}

TEST_F(HistoryWalkWindow, UpWithAnEmptyHistoryKeepsTheLineAndItsUndo)
{
    Put("5+");
    form->UndoText = QStringLiteral("before");
    Key(form->CB1, Qt::Key_Up);
    Key(form->CB1, Qt::Key_Down);
    EXPECT_EQ(Shown(), "5+|");
    EXPECT_EQ(form->UndoText, QStringLiteral("before"));
}

// A history far longer than the drop-down's ten rows.
TEST_F(HistoryWalkWindow, TheDropDownOpensAtTheLinesEntryElseAtTheNewest)
{
    constexpr int kEntries = 2000;
    for (int i = 0; i < kEntries; ++i)
        form->History->Append(QString::number(i) + QStringLiteral("+1"));
    struct Case {
        QString line;
        int row;
    };
    const Case cases[] = {
        {QStringLiteral("1234+1"), 1234},
        {QStringLiteral("0+1"), 0},
        {QStringLiteral("not in the list"), kEntries - 1},
        {QString(), kEntries - 1},
        {QStringLiteral("1999+1"), kEntries - 1},
    };
    QAbstractItemView* view = form->CB1->view();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        form->SetLineText(c.line);
        form->CB1->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(view->isVisible());
        EXPECT_EQ(view->currentIndex().row(), c.row);
        const QRect shown = view->visualRect(form->History->index(c.row));
        EXPECT_TRUE(view->viewport()->rect().contains(shown)) << "the row is scrolled out of sight";
        // Opening changes neither the line nor the history.
        EXPECT_EQ(Text(), c.line);
        EXPECT_EQ(form->History->Count(), kEntries);
        form->CB1->hidePopup();
        QApplication::processEvents();
    }
}

} // namespace
