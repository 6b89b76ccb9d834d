// The "=" command, the history list, the protocol lines and clearing,
// through the real widgets.
#include "tests/window/session/SessionFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListView>
#include <QToolButton>

namespace {

using Evaluation = SessionTest;

// The two ways of running "=": the button and Enter in the line.
enum class Trigger { Button,
                     Enter };
const Trigger kTriggers[] = {Trigger::Button, Trigger::Enter};

struct EvalCase {
    const char* before;
    const char* after;
    QStringList history;
    QStringList protocol;
    int beeps;
};

TEST_F(Evaluation, EqualsEvaluatesTheLineOrAPartOfIt)
{
    const EvalCase cases[] = {
        {"2+2", "4|", {"2+2"}, {"2+2 = 4"}, 1},
        {"1/3", "0.333333|", {"1/3"}, {"1/3 = 0.333333"}, 1},
        // The expression is logged exactly as it stood, blanks and all.
        {" 2 + 2 ", "4|", {" 2 + 2 "}, {" 2 + 2  = 4"}, 1},
        // The caret's place does not matter without a selection.
        {"2+|2", "4|", {"2+2"}, {"2+2 = 4"}, 1},
        // A selection of the whole line counts as none.
        {"[2+3*4]", "14|", {"2+3*4"}, {"2+3*4 = 14"}, 1},
        // A part is evaluated in place, the caret after the result: no
        // history, no protocol, no beep.
        {"[2+3]*4", "5|*4", {}, {}, 0},
        {"2*[1/4]", "2*0.25|", {}, {}, 0},
    };
    for (const Trigger trigger : kTriggers) {
        for (const EvalCase& c : cases) {
            SCOPED_TRACE(std::string(c.before) + (trigger == Trigger::Enter ? " (Enter)" : " (button)"));
            Reset();
            form->ProtocolHead = QStringLiteral("old = ");
            Put(c.before);
            const QString before = Text();
            if (trigger == Trigger::Button)
                Click(form->SB6);
            else
                Key(form->CB1, Qt::Key_Return);
            EXPECT_EQ(Shown(), c.after);
            EXPECT_EQ(History(), c.history);
            EXPECT_EQ(Protocol(), c.protocol);
            EXPECT_EQ(Beeps(), c.beeps);
            EXPECT_EQ(form->UndoText, before);
            EXPECT_TRUE(LineHasFocus());
            EXPECT_TRUE(Errors().isEmpty());
            if (c.protocol.isEmpty()) {
                EXPECT_EQ(form->ProtocolHead, QStringLiteral("old = "));
            }
        }
    }
}

TEST_F(Evaluation, AnEmptyLineIsReportedAndOnlyTheSnapshotChanges)
{
    form->UndoText = QStringLiteral("x");
    Put("");
    Click(form->SB6);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Выражение не введено! Вычисление не возможно.")});
    EXPECT_EQ(form->UndoText, QString());
    EXPECT_TRUE(History().isEmpty());
    EXPECT_TRUE(Protocol().isEmpty());
    EXPECT_EQ(Beeps(), 0);
}

struct FailureCase {
    const char* line;
    const char* after;
    QStringList history;
    QStringList protocol;
    const char* error;
};

TEST_F(Evaluation, AFailureKeepsTheLineAndLogsTheHead)
{
    const FailureCase cases[] = {
        {"1/0", "1/0|", {"1/0"}, {"1/0 = Ошибка"}, "Деление на нуль."},
        // The syntax error and then the division guard: two lines.
        {"1/(2+)", "1/(2+)|", {"1/(2+)"}, {"1/(2+) = Ошибка", "1/(2+) = Ошибка"}, "Деление на нуль."},
        // A fault outside the engine's guards writes no line.
        {"0^-1", "0^-1|", {"0^-1"}, {}, "Floating point division by zero."},
        // A failing part of the line: no line either, the head stays and
        // so does the selection.
        {"[1/0]+2", "[1/0]+2", {}, {}, "Деление на нуль."},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.line);
        Reset();
        form->ProtocolHead = QStringLiteral("old = ");
        form->RxSpeedButton19->setEnabled(false);
        Put(c.line);
        Click(form->SB6);
        EXPECT_EQ(Shown(), c.after);
        EXPECT_EQ(History(), c.history);
        EXPECT_EQ(form->RxSpeedButton19->isEnabled(), !c.history.isEmpty());
        EXPECT_EQ(Protocol(), c.protocol);
        EXPECT_EQ(Errors(), QStringList{QString::fromUtf8(c.error)});
        if (c.history.isEmpty()) {
            EXPECT_EQ(form->ProtocolHead, QStringLiteral("old = "));
        }
    }
}

TEST_F(Evaluation, TheHistoryHoldsEachTextOnceCaseSensitively)
{
    for (const char* line : {"sin(1)", "Sin(1)", "sin(1)", "2+2", "Sin(1)"}) {
        Put(line);
        Click(form->SB6);
    }
    EXPECT_EQ(History(), (QStringList{"sin(1)", "Sin(1)", "2+2"}));
    EXPECT_EQ(Protocol().size(), 5);
}

// The line holds a million characters: a paste longer than the edit field's
// own limit of 32767 characters used to be cut short without a word. A text
// beyond the line's bound is refused whole with a message, so copying the line
// and pasting it back cannot double it until the window stops answering.
TEST_F(Evaluation, ALongPasteIsTakenWholeOrRefusedWithAMessage)
{
    const QString expression = QStringLiteral("1+").repeated(50000) + QStringLiteral("1");
    QGuiApplication::clipboard()->setText(expression);
    Put("");
    form->RxSpeedButton31Click();
    EXPECT_EQ(Text(), expression);
    Click(form->SB6);
    EXPECT_EQ(Text(), QStringLiteral("50001"));
    EXPECT_EQ(History(), QStringList{expression});
    EXPECT_EQ(Protocol(), QStringList{expression + QStringLiteral(" = 50001")});
    EXPECT_TRUE(Errors().isEmpty());

    const QString longest = QStringLiteral("1+").repeated(1 << 19).chopped(1) + QStringLiteral("1");
    ASSERT_EQ(longest.size(), qsizetype{1} << 20);
    QGuiApplication::clipboard()->setText(longest);
    Put("");
    form->RxSpeedButton31Click();
    EXPECT_EQ(Text(), longest);
    EXPECT_TRUE(Messages().isEmpty());

    // The same text once more would make the line twice as long.
    form->RxSpeedButton31Click();
    EXPECT_EQ(Text(), longest);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Текст не помещается в строку выражения: в ней не более 1048576 знаков.")});
}

TEST_F(Evaluation, SwitchesTurnHistoryAndProtocolOff)
{
    form->ChB2->setChecked(false);
    Put("2+2");
    Click(form->SB6);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_EQ(Protocol(), QStringList{"2+2 = 4"});

    form->ChB2->setChecked(true);
    form->ChB3->setChecked(false);
    Put("3*3");
    Click(form->SB6);
    EXPECT_EQ(Text(), QStringLiteral("9"));
    EXPECT_EQ(History(), QStringList{"3*3"});
    EXPECT_EQ(Protocol(), QStringList{"2+2 = 4"});
    EXPECT_EQ(form->ProtocolHead, QStringLiteral("2+2 = "));

    // The error line follows the same switch.
    Put("1/0");
    Click(form->SB6);
    EXPECT_EQ(Protocol(), QStringList{"2+2 = 4"});
}

TEST_F(Evaluation, TheProtocolIsWrittenWhetherOrNotItShows)
{
    ASSERT_FALSE(form->M1->isVisible());
    Put("2+2");
    Click(form->SB6);
    form->RSB19Click();
    ASSERT_TRUE(form->M1->isVisible());
    Put("3+3");
    Click(form->SB6);
    EXPECT_EQ(Protocol(), (QStringList{"2+2 = 4", "3+3 = 6"}));
    EXPECT_TRUE(LineHasFocus());
}

TEST_F(Evaluation, TypingNeitherCompletesFromNorAddsToTheHistory)
{
    Put("2+2");
    Click(form->SB6);
    Put("");
    QTest::keyClicks(form->CB1, "2");
    EXPECT_EQ(Text(), QStringLiteral("2"));
    // An edit that ends without Enter adds nothing and keeps its case, even
    // with a different-case entry in the list.
    Put("Sin(1)");
    Click(form->SB6);
    Put("");
    QTest::keyClicks(form->CB1, "sin(1)");
    form->CB3->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(LineHasFocus());
    EXPECT_EQ(Text(), QStringLiteral("sin(1)"));
    EXPECT_EQ(History(), (QStringList{"2+2", "Sin(1)"}));
}

TEST_F(Evaluation, TheDropDownShowsTenRowsAndTakesTheSnapshot)
{
    for (int i = 0; i < 12; ++i) {
        Put(std::to_string(i) + "+1");
        Click(form->SB6);
    }
    EXPECT_EQ(form->CB1->maxVisibleItems(), 10);
    Put("5*5");
    form->CB1->showPopup();
    QApplication::processEvents();
    EXPECT_EQ(form->UndoText, QStringLiteral("5*5"));
    form->CB1->hidePopup();
    // Choosing an entry puts it into the line; undo brings the old text back.
    form->CB1->setCurrentIndex(3);
    EXPECT_EQ(Text(), QStringLiteral("3+1"));
    Click(form->RxSB7);
    EXPECT_EQ(Text(), QStringLiteral("5*5"));
}

TEST_F(Evaluation, UndoAfterEqualsSwapsBackAndForth)
{
    Put("2+2");
    Click(form->SB6);
    Click(form->RxSB7);
    EXPECT_EQ(Shown(), "2+2|");
    Key(form->CB1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "4|");
    Key(form->CB1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "2+2|");
}

TEST_F(Evaluation, ClearingTheHistoryKeepsTheLine)
{
    for (const char* line : {"1+1", "2+2"}) {
        Put(line);
        Click(form->SB6);
    }
    Put("7*[8]");
    const int beeps = Beeps();
    Key(form->CB1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_EQ(Shown(), "7*8|");
    EXPECT_FALSE(form->RxSpeedButton19->isEnabled());
    EXPECT_EQ(Beeps(), beeps + 1);

    Put("3+3");
    Click(form->SB6);
    EXPECT_TRUE(form->RxSpeedButton19->isEnabled());
    EXPECT_EQ(History(), QStringList{"3+3"});
}

TEST_F(Evaluation, ClearAllEmptiesLineHistoryAndMemoryWithTwoBeeps)
{
    Put("2+2");
    Click(form->SB6);
    Put("5");
    form->RxSpeedButton32Click(); // X->M
    ASSERT_EQ(form->CB2->count(), 1);
    platform.shown.clear();

    Put("1+2");
    Key(form->CB1, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Text(), QString());
    EXPECT_TRUE(History().isEmpty());
    EXPECT_EQ(form->CB2->count(), 0);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(form->UndoText, QStringLiteral("1+2"));

    // With a part selected only that part goes; sound off, no beeps.
    form->ChB1->setChecked(false);
    platform.shown.clear();
    Put("1+[2]");
    Click(form->RxSpeedButton9);
    EXPECT_EQ(Shown(), "1+|");
    EXPECT_EQ(Beeps(), 0);
}

} // namespace
