/*
 * Drives the calculator form through its buttons, menu actions, keys, double click and drags, and
 * checks how numbers move between the expression line (CB1), the list of stored numbers (CB2) and
 * the clipboard. A test fills the list with SetItems and usually the line with SetLine, fires a
 * control, then compares item texts, line text, hint, focus and what the scripted platform
 * recorded. That record grows until it is cleared, so a count of beeps or messages covers
 * everything since the last clear. Drag tests build Qt drag and drop events themselves instead of
 * relying on a window system.
 */
#include "tests/window/memory/MemoryWindowFixture.h"
#include "tests/window/shell/Drop.h"

#include "window/session/ListDrag.h"

#include <QAction>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace {

using Kind = FakePlatform::Kind;

// With a selection, just the selected text is tested and stored; without one, the whole line is.
// The text is kept as typed, spaces and radix prefixes included, except that a decimal comma
// becomes a point in both places: "2+3,5" with three characters selected from position 2 stores
// "3.5" and leaves "2+3.5" in the line.
TEST_F(MemoryWindowTest, CopyToMemoryStoresNumbersAsTyped)
{
    struct Case {
        const char* line;
        int selStart, selLength; // -1: caret at the end, nothing selected
        const char* message;     // empty: stored
        const char* item;
        const char* lineAfter;
    } cases[] = {
        {"", -1, 0, "Копируемая строка  не является числом", "", ""},
        {"3,5", -1, 0, "", "3.5", "3.5"},
        {"2+3,5", 2, 3, "", "3.5", "2+3.5"},
        {" 1 000", -1, 0, "", " 1 000", " 1 000"},
        {"$1F", -1, 0, "", "$1F", "$1F"},
        {"B101", -1, 0, "", "B101", "B101"},
        {"O17", -1, 0, "", "O17", "O17"},
        {"2+3", -1, 0, "Копируемая строка 2+3 не является числом", "", "2+3"},
        {"2+3,5", 0, 3, "Копируемый выделенный текст 2+3 не является числом", "", "2+3,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Starting again from one item puts a stored number at index 1 and makes the hint count 2,
        // whatever the previous case left behind.
        SetItems({"7"});
        // Without this the messages and beeps of earlier cases would be counted again.
        platform.shown.clear();
        SetLine(QString::fromUtf8(c.line), c.selStart, c.selLength);
        form->RxSpeedButton32->click();
        const QString message = QString::fromUtf8(c.message);
        // A refused copy shows one message that quotes the rejected text, and changes neither the
        // list nor the line. The missing beep tells it apart from a copy that worked.
        if (!message.isEmpty()) {
            EXPECT_EQ(platform.Texts(Kind::Message), QStringList{message});
            EXPECT_EQ(Items(), QStringList{"7"});
            EXPECT_EQ(LineText(), QString::fromUtf8(c.lineAfter));
            EXPECT_EQ(platform.Count(Kind::Beep), 0);
            continue;
        }
        const QString item = QString::fromUtf8(c.item);
        EXPECT_TRUE(platform.Texts(Kind::Message).isEmpty());
        EXPECT_EQ(Items(), (QStringList{"7", item}));
        // The new number is appended and becomes the selected item, so the memory text shows it at
        // once.
        EXPECT_EQ(form->CB2->currentIndex(), 1);
        EXPECT_EQ(MemoryText(), item);
        EXPECT_EQ(LineText(), QString::fromUtf8(c.lineAfter));
        EXPECT_EQ(platform.Count(Kind::Beep), 1);
        // Storing writes the long form of the hint; removing or clearing writes the short one, as
        // the tests below check.
        EXPECT_EQ(MemoryHint(), QStringLiteral("Список чисел в памяти ( элементов: 2 )"));
        ExpectLineFocusedAtEnd();
    }
}

// A successful copy moves the focus to the expression line. "2+3" is an expression, not a number,
// so the copy is refused and the focus must stay in the list, where the test has put it.
TEST_F(MemoryWindowTest, FailedCopyLeavesTheFocusWhereItWas)
{
    SetItems({"1"});
    SetLine("2+3");
    form->CB2->setFocus();
    form->N16->trigger();
    EXPECT_EQ(platform.Count(Kind::Message), 1);
    EXPECT_TRUE(form->CB2->hasFocus());
}

TEST_F(MemoryWindowTest, MemoryButtonsFollowTheCountWithMcsOneItemRule)
{
    // The last of the four flags is MC (RxSpeedButton1). It follows a rule of its own, while the
    // other three switch together as soon as the list has an item.
    const std::vector<bool> none{false, false, false, false};
    SetItems({});
    EXPECT_EQ(MemoryControls(), none);

    // The first number leaves MC off, the second turns it on.
    SetLine("1");
    form->RxSpeedButton32->click();
    EXPECT_EQ(MemoryControls(), (std::vector<bool>{true, true, true, false}));
    SetLine("2");
    form->RxSpeedButton32->click();
    EXPECT_EQ(MemoryControls(), (std::vector<bool>{true, true, true, true}));

    // Brought down to one item by MC, the list keeps MC, which then empties it.
    form->RxSpeedButton1->click();
    EXPECT_EQ(Items(), QStringList{"1"});
    EXPECT_EQ(MemoryText(), "1");
    // MC is on with one item here, yet it was off with one item after the first store. Its state
    // depends on how the list reached that size, so it can't be worked out from the count alone.
    EXPECT_TRUE(form->RxSpeedButton1->isEnabled());
    EXPECT_EQ(MemoryHint(), QStringLiteral("Список чисел в памяти: 1"));

    form->RxSpeedButton1->click();
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_EQ(MemoryText(), "");
    EXPECT_EQ(MemoryControls(), none);
    EXPECT_EQ(MemoryHint(), QStringLiteral("Список чисел в памяти: 0"));
    ExpectLineFocusedAtEnd();
}

// After a removal the selection jumps to the end of the list, not to the neighbour: with "1"
// removed from 1, 2, 3, the selected item is "3" at index 1. Unlike storing and inserting,
// removing gives no beep and leaves the focus alone.
TEST_F(MemoryWindowTest, RemoveDeletesTheSelectedItemAndSelectsTheLast)
{
    SetItems({"1", "2", "3"});
    form->CB2->setCurrentIndex(0);
    form->CB2->setFocus();
    platform.shown.clear();
    form->RxSpeedButton1->click();
    EXPECT_EQ(Items(), (QStringList{"2", "3"}));
    EXPECT_EQ(form->CB2->currentIndex(), 1);
    EXPECT_EQ(MemoryText(), "3");
    EXPECT_EQ(MemoryHint(), QStringLiteral("Список чисел в памяти: 2"));
    EXPECT_TRUE(form->CB2->hasFocus()) << "the focus stays";
    EXPECT_EQ(platform.Count(Kind::Beep), 0);

    // Nothing selected: nothing is deleted, the last item is selected.
    form->CB2->setCurrentIndex(-1);
    form->RxSpeedButton1->click();
    EXPECT_EQ(Items(), (QStringList{"2", "3"}));
    EXPECT_EQ(MemoryText(), "3");
}

TEST_F(MemoryWindowTest, ClearListEmptiesItAndShowsTheShortHint)
{
    SetItems({"1", "2", "3"});
    form->CB1->addItem("1+1");
    // Switched off by hand, so that the check further down passes only if clearing the list sets
    // this button's state again.
    form->RxSpeedButton19->setEnabled(false);
    platform.shown.clear();
    form->RxSpeedButton17->click();
    EXPECT_TRUE(Items().isEmpty());
    EXPECT_EQ(MemoryText(), "");
    EXPECT_EQ(MemoryControls(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(MemoryHint(), QStringLiteral("Список чисел в памяти: 0"));
    EXPECT_EQ(form->CB2->toolTip(), MemoryHint());
    EXPECT_EQ(platform.Count(Kind::Beep), 1);
    EXPECT_TRUE(form->RxSpeedButton19->isEnabled()) << "the history is not empty";
    ExpectLineFocusedAtEnd();

    form->CB1->clear();
    // The button stays on while the history in CB1 has entries, even when the memory list is
    // empty. With both empty, IsMem has to turn it off.
    form->IsMem();
    EXPECT_FALSE(form->RxSpeedButton19->isEnabled());

    // The next activation of the application writes the long form again.
    form->AppActive();
    EXPECT_EQ(MemoryHint(), QStringLiteral("Список чисел в памяти ( элементов: 0 )"));
}

// The number goes in bare when the line is empty or the caret follows an operator, and in brackets
// when it follows a digit, so that the digits don't run together. With "23" and the caret at 1 the
// result is "2(5)3", and the caret ends at 4, just behind the closing bracket.
TEST_F(MemoryWindowTest, InsertFromMemory)
{
    struct Case {
        const char* line;
        int caret;
        const char* lineAfter;
        int caretAfter;
    } cases[] = {
        {"", -1, "5", 1},
        {"2*", -1, "2*5", 3},
        {"2", -1, "2(5)", 4},
        {"23", 1, "2(5)3", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetItems({"5"});
        platform.shown.clear();
        SetLine(QString::fromUtf8(c.line), c.caret);
        // The focus starts in the list, so the check at the end of the loop proves that the insert
        // moved it to the line.
        form->CB2->setFocus();
        form->RxSpeedButton33->click();
        EXPECT_EQ(LineText(), QString::fromUtf8(c.lineAfter));
        EXPECT_EQ(form->CB1->lineEdit()->cursorPosition(), c.caretAfter);
        // The undo text is the line as it stood before the insert, not the result.
        EXPECT_EQ(form->UndoText, QString::fromUtf8(c.line));
        EXPECT_EQ(platform.Count(Kind::Beep), 1);
        EXPECT_TRUE(form->CB1->hasFocus());
    }

    // A selection is replaced.
    SetLine("2+3", 2, 1);
    form->RxSpeedButton33->click();
    EXPECT_EQ(LineText(), "2+(5)");
}

// What counts is the text in the list's edit field, not its items: "5x" is no number, so nothing
// is inserted even though the list holds 1 and 5.
TEST_F(MemoryWindowTest, InsertWithoutANumberOnlyTakesTheSnapshot)
{
    SetItems({"1", "5"});
    form->CB2->setEditText("5x");
    SetLine("7");
    // This value must be overwritten with "7": the undo snapshot is taken before the memory text
    // is tested, so a refused insert still replaces the previous snapshot.
    form->UndoText = "old";
    platform.shown.clear();
    form->RxSpeedButton33->click();
    EXPECT_EQ(platform.Texts(Kind::Message), QStringList{"Число из списка памяти не выбрано"});
    EXPECT_EQ(LineText(), "7");
    EXPECT_EQ(form->UndoText, "7");
    EXPECT_EQ(platform.Count(Kind::Beep), 0);
    ExpectLineFocusedAtEnd();

    SetItems({});
    // The menu action refuses an empty list with a message too. The record was not cleared in
    // between, so the count of two includes the message from the button.
    form->N5->trigger();
    EXPECT_EQ(platform.Count(Kind::Message), 2);
}

// The steps build on one another: the shortened text left by one key is what the next key inserts,
// so their order matters. The focus is put back in the list after an action that has moved it to
// the line.
TEST_F(MemoryWindowTest, KeysOfTheMemoryList)
{
    SetItems({"12", "345"});
    form->CB2->setCurrentIndex(1);

    // Ctrl+C copies the memory text.
    QGuiApplication::clipboard()->setText("before");
    form->CB2->setFocus();
    QTest::keyClick(form->CB2, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "345");

    // A typed character deletes the one before the caret and moves on.
    SetLine("7");
    form->CB2->setFocus();
    // The typed "x" goes into neither field; it just turns "345" into "34" and sends the focus to
    // the line.
    QTest::keyClick(form->CB2, Qt::Key_X);
    EXPECT_EQ(MemoryText(), "34");
    EXPECT_EQ(LineText(), "7");
    EXPECT_TRUE(form->CB1->hasFocus());

    // Enter inserts the (shortened) memory text.
    form->CB2->setFocus();
    QTest::keyClick(form->CB2, Qt::Key_Return);
    EXPECT_EQ(LineText(), "7(34)");
    EXPECT_TRUE(form->CB1->hasFocus());

    // Shift+Delete removes the selected number, Ctrl+Delete clears the list.
    form->CB2->setCurrentIndex(0);
    form->CB2->setFocus();
    QTest::keyClick(form->CB2, Qt::Key_Delete, Qt::ShiftModifier);
    // The item is still "345": shortening the text in the edit field did not change the stored
    // number.
    EXPECT_EQ(Items(), QStringList{"345"});
    form->CB2->setFocus();
    QTest::keyClick(form->CB2, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(Items().isEmpty());
}

TEST_F(MemoryWindowTest, InsertAndCopyKeysOfTheExpressionLine)
{
    SetItems({});
    SetLine("4,25");
    form->CB1->setFocus();
    // In this field Ctrl+Insert stores the line's number in memory and Shift+Insert puts the
    // memory text into the line. The comma is converted on the way, and no brackets appear because
    // the number follows "*".
    QTest::keyClick(form->CB1, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Items(), QStringList{"4.25"});
    SetLine("2*");
    QTest::keyClick(form->CB1, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(LineText(), "2*4.25");
}

TEST_F(MemoryWindowTest, DoubleClickOnTheListInsertsTheNumber)
{
    SetItems({"8"});
    SetLine("1+");
    // The click goes to the inner line edit, the child widget that receives the mouse in an
    // editable combo box.
    QTest::mouseDClick(form->CB2->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(LineText(), "1+8");
    EXPECT_TRUE(form->CB1->hasFocus());
}

// With an empty list the action must leave the clipboard alone and stay silent. The text put there
// first shows whether it was touched, and the one beep at the end belongs to the second trigger.
TEST_F(MemoryWindowTest, CopyToClipboardOnlyWhileTheListIsEnabled)
{
    SetItems({});
    QGuiApplication::clipboard()->setText("kept");
    platform.shown.clear();
    form->N104->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_EQ(platform.Count(Kind::Beep), 0);

    SetItems({"2.5"});
    form->N104->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2.5");
    EXPECT_EQ(platform.Count(Kind::Beep), 1);
}

// What the drag carries, dropped on the expression line as the window
// system would deliver it.
bool DropOnLine(TForm1& form, const QMimeData* data)
{
    QWidget* line = form.CB1->lineEdit();
    const QPoint point = line->rect().center();
    QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &enter);
    // A widget that refuses the enter event gets no drop, so the function stops here and reports
    // the refusal to the caller.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(point), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &drop);
    return true;
}

TEST_F(MemoryWindowTest, DraggingTheListOntoTheLineInsertsItsMemoryText)
{
    SetItems({"1", "6.5"});
    form->CB2->setCurrentIndex(1);
    SetLine("2*");
    QString carried;
    QByteArray source;
    QObject* dragSource = nullptr;
    bool dropped = false;
    // Called from the timer and again after the mouse move, because the drag may be visible at
    // just one of these moments. Once a drop has been accepted, further calls do nothing, so the
    // number is inserted a single time.
    auto look = [&] {
        if (auto* drag = form->CB2->findChild<QDrag*>(); drag && !dropped) {
            carried = drag->mimeData()->text();
            source = drag->mimeData()->data(QString::fromLatin1(kListDragFormat));
            dragSource = drag->source();
            dropped = DropOnLine(*form, drag->mimeData());
        }
    };
    // Where the platform runs the drag in a loop of its own until the mouse
    // is released, look at it from inside and end it.
    QTimer inside;
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, [&] {
        look();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // Has to be started before the mouse events: if the move enters the drag's own loop, it
    // doesn't return until this timer has fired and ended the drag.
    inside.start(0);
    QWidget* edit = form->CB2->lineEdit();
    QTest::mousePress(edit, Qt::LeftButton, {}, QPoint(5, 5));
    // The move covers 35 pixels with the left button still held, enough to count as a drag and not
    // as a click.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 5), edit->mapToGlobal(QPointF(40, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    // If the drag ran no loop of its own, the timer has not fired yet. It is stopped, and the drag
    // is examined directly instead.
    inside.stop();
    look();
    EXPECT_EQ(carried, "6.5");
    // Besides the plain text, the drag carries the name of the list it came from in a format of
    // its own.
    EXPECT_EQ(source, "CB2");
    EXPECT_EQ(dragSource, form->CB2);
    EXPECT_EQ(MemoryText(), "6.5") << "the press selects no text and the drag deletes none";
    EXPECT_TRUE(dropped) << "the line accepts the memory list's drag";
    EXPECT_EQ(LineText(), "2*6.5");
}

// The memory text is only ever what X->M stored or an item of the list:
// text dragged onto the field (from the protocol, from another program, the
// memory's own drag) is not taken.
TEST_F(MemoryWindowTest, TheMemoryFieldTakesNoDroppedText)
{
    auto plain = [](const char* text) {
        auto* data = new QMimeData;
        data->setText(QString::fromLatin1(text));
        return data;
    };
    // One drag with plain text only, one marked as coming from the memory list itself and one from
    // another list; the field must refuse all three alike.
    QMimeData* const drags[] = {plain("77"), ListDragData(QStringLiteral("CB2"), QStringLiteral("5")),
                                ListDragData(QStringLiteral("CB3"), QStringLiteral("Cos"))};
    for (QMimeData* data : drags) {
        SCOPED_TRACE(data->text().toStdString());
        SetItems({"5"});
        Drop drop(form->CB2->lineEdit(), data);
        EXPECT_FALSE(drop.Enter());
        drop.Release();
        EXPECT_EQ(MemoryText(), QStringLiteral("5"));
        EXPECT_EQ(Items(), QStringList{"5"});
        // On an empty line the number goes in without brackets, so the line then shows exactly
        // what the memory field held.
        SetLine(QString());
        form->RxSpeedButton33Click();
        EXPECT_EQ(LineText(), QStringLiteral("5")) << "M->X inserts the stored number";
    }
}

} // namespace
