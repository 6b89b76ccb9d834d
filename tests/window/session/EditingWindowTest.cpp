// The keypad, the editing buttons, undo and drops on the expression line,
// through the real widgets.
#include "tests/window/session/SessionFixture.h"
#include "tests/window/shell/Drop.h"

#include "window/session/ListDrag.h"

#include <QDropEvent>
#include <QMimeData>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using Editing = SessionTest;

// In the strings given to Put and compared with Shown, | marks the caret and [ ] encloses the
// selection, so "12+[34]" is the text 12+34 with 34 selected.
TEST_F(Editing, KeypadTypesItsCharactersAndKeepsASelection)
{
    Put("");
    const std::pair<QToolButton*, char> keys[] = {
        {form->SB8, '0'},
        {form->SB9, '1'},
        {form->SB10, '2'},
        {form->SB11, '3'},
        {form->SB12, '4'},
        {form->SB13, '5'},
        {form->SB14, '6'},
        {form->SB15, '7'},
        {form->SB16, '8'},
        {form->SB17, '9'},
        {form->SB7, '.'},
        {form->SB1, '^'},
        {form->SB2, '/'},
        {form->SB3, '*'},
        {form->SB4, '-'},
        {form->SB5, '+'},
        {form->RS20, '('},
        {form->RS34, ')'},
    };
    // The expected text grows in the same loop as the clicks, so one comparison at the end checks
    // each key's character, their order and the caret behind the last one.
    std::string typed;
    for (const auto& [button, character] : keys) {
        Click(button);
        typed += character;
    }
    EXPECT_EQ(Shown(), typed + "|");
    EXPECT_EQ(Beeps(), 0);
    // A snapshot taken at any key after the first would hold some text, so an empty UndoText shows
    // that typing on the keypad leaves undo alone.
    EXPECT_EQ(form->UndoText, QString());

    // The selected 34 is not replaced: the 5 goes in behind it and the caret follows.
    Put("12+[34]");
    Click(form->SB13);
    EXPECT_EQ(Shown(), "12+345|");

    // After "=" the keys go on from the result.
    Put("12");
    Click(form->SB6);
    Click(form->SB5);
    Click(form->SB11);
    EXPECT_EQ(Shown(), "12+3|");
}

TEST_F(Editing, TheKeypadWorksOnTheLineWhileAnotherControlHasTheFocus)
{
    // The protocol M1 starts hidden, and a hidden widget cannot take the focus, so it has to be
    // shown first.
    form->RSB19Click();
    Put("1[2]");
    form->M1->setFocus();
    QApplication::processEvents();
    Click(form->SB13);
    EXPECT_EQ(Shown(), "125|");
    EXPECT_TRUE(form->M1->hasFocus());
}

// Clearing by the button and by Escape.
TEST_F(Editing, ClearRemovesTheSelectionOrTheLine)
{
    const std::function<void()> triggers[] = {
        [this] { Click(form->RS16); },
        [this] { Key(form->CB1, Qt::Key_Escape); },
    };
    for (const auto& clear : triggers) {
        // With a selection only the 3 goes and the caret stays in the gap, but the snapshot is the
        // whole line, 2+3*4.
        Put("2+[3]*4");
        clear();
        EXPECT_EQ(Shown(), "2+|*4");
        EXPECT_EQ(form->UndoText, QStringLiteral("2+3*4"));

        Put("2+3");
        // The focus is moved away first, so that finding it in the line afterwards is the work of
        // the command.
        form->ChB1->setFocus();
        clear();
        EXPECT_EQ(Text(), QString());
        EXPECT_TRUE(LineHasFocus());
        // Undo brings the text back, a second undo clears it again.
        Click(form->RxSB7);
        EXPECT_EQ(Text(), QStringLiteral("2+3"));
        Click(form->RxSB7);
        EXPECT_EQ(Text(), QString());
    }
}

TEST_F(Editing, DeleteLeftTakesTheSnapshotOnlyForACharacter)
{
    // The marker text would be overwritten by any snapshot, so its survival shows that removing a
    // selection takes none.
    form->UndoText = QStringLiteral("before");
    Put("1[23]");
    Click(form->RS15);
    EXPECT_EQ(Shown(), "1|");
    EXPECT_EQ(form->UndoText, QStringLiteral("before"));

    Put("12|3");
    Click(form->RS15);
    EXPECT_EQ(Shown(), "1|3");
    EXPECT_EQ(form->UndoText, QStringLiteral("123"));

    Put("|123");
    Click(form->RS15);
    EXPECT_EQ(Shown(), "|123");

    Put("");
    form->ChB1->setFocus();
    Click(form->RS15);
    EXPECT_TRUE(LineHasFocus());
}

// Both strings use the caret and selection marks; a line without marks has no selection.
struct Case {
    const char* before;
    const char* after;
};

// Wrapping by the button and by a blank typed in the line.
TEST_F(Editing, WrapInBrackets)
{
    // A line ending in an operand is wrapped whole, with the caret behind it. After an operator,
    // or in an empty line, an empty pair opens with the caret inside. A selection is wrapped
    // alone.
    const Case cases[] = {
        {"2+3", "(2+3)|"},
        {"2+", "2+(|)"},
        {"", "(|)"},
        {"2+[3]*4", "2+(3)|*4"},
    };
    const std::function<void()> triggers[] = {
        [this] { Click(form->RxSB9); },
        [this] { Key(form->CB1, Qt::Key_Space); },
    };
    for (const auto& wrap : triggers) {
        for (const Case& c : cases) {
            Put(c.before);
            wrap();
            EXPECT_EQ(Shown(), c.after) << c.before;
            // MarkedLine strips the marks, so for "2+[3]*4" the expected snapshot is 2+3*4.
            EXPECT_EQ(form->UndoText, QString::fromStdU16String(MarkedLine(c.before).text));
        }
    }
}

TEST_F(Editing, UndoActsOnlyFromTheListsAndHandsOverInTheProtocol)
{
    form->RSB19Click();
    Put("5");
    form->RxSpeedButton32Click(); // X->M: an empty memory list takes no focus
    // The snapshot and the line differ, so an undo that ran from the check box would show as "old"
    // in the line.
    form->UndoText = QStringLiteral("old");
    Put("new");
    form->ChB1->setFocus();
    Click(form->RxSB7);
    EXPECT_EQ(Text(), QStringLiteral("new"));

    // Undo runs once from each list and the two exchanges cancel out: "new" becomes "old", then
    // "new" again. The text check after the loop therefore relies on an even number of lists.
    for (QWidget* list : {static_cast<QWidget*>(form->CB2), static_cast<QWidget*>(form->CB3)}) {
        list->setFocus();
        Click(form->RxSB7);
        EXPECT_TRUE(LineHasFocus());
    }
    EXPECT_EQ(Text(), QStringLiteral("new"));

    form->M1->setFocus();
    // The text editor joins consecutive typing into one undo step, so a single click takes back
    // all of "abc".
    QTest::keyClicks(form->M1, "abc");
    ASSERT_EQ(form->M1->toPlainText(), QStringLiteral("abc"));
    Click(form->RxSB7);
    EXPECT_EQ(form->M1->toPlainText(), QString());
    EXPECT_EQ(Text(), QStringLiteral("new"));
}

struct DropCase {
    const char* list;
    const char* text;
    const char* before;
    const char* after;
    int beeps;
};

TEST_F(Editing, DropsFromTheListsAppendReplaceOrInsertTheFunction)
{
    form->CB3->setCurrentIndex(0); // "Cos"
    // A value from CB2 is appended after an operator and replaces the line after an operand. In
    // "[1]+" the selection plays no part: the line ends in an operator, so 3.5 goes to the end.
    const DropCase cases[] = {
        {"CB2", "3.5", "2*", "2*3.5|", 0},
        {"CB2", "3.5", "7", "3.5|", 0},
        {"CB2", "3.5", "[1]+", "1+3.5|", 0},
        {"CB3", "Cos", "2+", "2+Cos(|)", 0},
        {"CB3", "Cos", "", "Cos(|)", 0},
        // Not after an operator: the function command wraps, with its beep.
        {"CB3", "Cos", "7", "Cos(7)|", 1},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.before);
        // Beeps counts what has been recorded since the last clearing, so without this the counts
        // would add up from case to case.
        platform.shown.clear();
        Put(c.before);
        form->ChB1->setFocus();
        Drop drop(form->CB1->lineEdit(), ListDragData(QString::fromLatin1(c.list), QString::fromUtf8(c.text)));
        ASSERT_TRUE(drop.Enter());
        drop.Release();
        EXPECT_EQ(Shown(), c.after);
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_TRUE(LineHasFocus());
        EXPECT_EQ(form->UndoText, QString::fromStdU16String(MarkedLine(c.before).text));
    }
}

TEST_F(Editing, TheLineRefusesDragsFromElsewhere)
{
    Put("2*");
    // The data carries plain text only, not what ListDragData builds, and that is what makes the
    // line refuse it.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("99"));
    Drop drop(form->CB1->lineEdit(), data);
    EXPECT_FALSE(drop.Enter());
    drop.Release();
    EXPECT_EQ(Text(), QStringLiteral("2*"));
}

} // namespace
