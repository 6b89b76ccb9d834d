// Up and Down in the expression line and where the history drop-down opens,
// through key presses in the real line.
#include "tests/window/session/SessionFixture.h"

#include <QAbstractItemView>
#include <QListView>

#include <vector>

namespace {

using HistoryWalkWindow = SessionTest;

// One step of a walk and the line's text after it. Keys: "Up", "Down",
// "Enter" (evaluates), "Undo" (Ctrl+Z); anything else is typed.
struct Step {
    const char* key;
    const char* line;
};

struct WalkCase {
    const char* name;
    std::vector<Step> steps;
};

// Every case starts from the history "1+1", "2+2", "3+3" built by evaluating
// the three in order, and an empty line.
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
    for (const WalkCase& c : cases) {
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
            const std::string key = step.key;
            if (key == "Up")
                Key(form->CB1, Qt::Key_Up);
            else if (key == "Down")
                Key(form->CB1, Qt::Key_Down);
            else if (key == "Enter")
                Key(form->CB1, Qt::Key_Return);
            else if (key == "Undo")
                Key(form->CB1, Qt::Key_Z, Qt::ControlModifier);
            else
                QTest::keyClicks(form->CB1, step.key);
            EXPECT_EQ(Text(), QString::fromLatin1(step.line)) << "after " << key;
        }
        EXPECT_TRUE(Errors().isEmpty()) << Errors().value(0).toStdString();
    }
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
