// Function insertion, the quick functions, BIN/OCT/HEX and the reference
// lists, through the real widgets.
#include "tests/window/session/SessionFixture.h"

#include "tests/core/format/FunctionInsertionCases.h"

#include "core/memory/ReferenceTables.h"
#include "window/layout/ControlProperties.h"
#include "window/shell/TextCodec.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

namespace {

using Functions = SessionTest;

// Each shared case holds two results for the same starting line: "insert" for the button's command
// and "fromList" for the Insert key pressed in the function list.
TEST_F(Functions, TheListsCommandAndItsMenuVariant)
{
    // The expected texts of the shared cases depend on this choice, because both commands insert
    // the list's current function.
    form->CB3->setCurrentIndex(1); // "Sin"
    for (const FunctionCase& c : kFunctionInsertionCases) {
        SCOPED_TRACE(c.before);
        const QString before = QString::fromStdU16String(MarkedLine(c.before).text);

        platform.shown.clear();
        // The button must overwrite this marker with the line's old text, while the list's own
        // command below must leave it standing.
        form->UndoText = QStringLiteral("untouched");
        Put(c.before);
        Click(form->RS18);
        EXPECT_EQ(Shown(), c.insert);
        EXPECT_EQ(form->UndoText, before);
        EXPECT_EQ(Beeps(), 1);
        EXPECT_TRUE(LineHasFocus());

        // Insert in the function list: its own menu's command, no snapshot.
        platform.shown.clear();
        form->UndoText = QStringLiteral("untouched");
        Put(c.before);
        form->CB3->setFocus();
        Key(form->CB3, Qt::Key_Insert);
        EXPECT_EQ(Shown(), c.fromList);
        EXPECT_EQ(form->UndoText, QStringLiteral("untouched"));
        EXPECT_EQ(Beeps(), 1);
        EXPECT_TRUE(LineHasFocus());
    }
    // Undo after an insertion brings the line back.
    Put("30");
    // The last list command left the marker in UndoText, so the 30 that undo restores can only
    // come from the snapshot this click takes.
    Click(form->RS18);
    Click(form->RxSB7);
    EXPECT_EQ(Text(), QStringLiteral("30"));
}

TEST_F(Functions, EveryTriggerOfTheInsertionCommand)
{
    ASSERT_EQ(form->CB3->count(), 34);
    // The triggers below choose no function themselves, so the expected "Cos(30)|" rests on Cos
    // being current from the start.
    EXPECT_EQ(form->CB3->currentText(), QStringLiteral("Cos"));
    const std::function<void()> triggers[] = {
        [this] { Click(form->RS18); },
        [this] { Key(form->CB1, Qt::Key_Insert); }, // N6
        [this] { form->N6->trigger(); },
        [this] {
            form->CB3->setFocus();
            Key(form->CB3, Qt::Key_Return);
        },
        [this] { DoubleClick(form->CB3, QPoint(10, 10)); },
    };
    for (const auto& insert : triggers) {
        Put("30");
        insert();
        EXPECT_EQ(Shown(), "Cos(30)|");
        EXPECT_TRUE(LineHasFocus());
        // Return and a double click in a combo box could also open its drop-down, which must not
        // be left showing.
        EXPECT_FALSE(form->CB3->view()->isVisible());
    }
}

// The item is the object name of the menu action, and the function is the entry's text in the list
// CB3.
struct MenuCase {
    const char* item;
    const char* function;
};

TEST_F(Functions, EachFunctionMenuItemSelectsAndInsertsItsFunction)
{
    // There are 35 items for the 34 entries of the list, because Exp1 and Exp2 both stand for Exp.
    const MenuCase cases[] = {
        {"Abs1", "Abs"},
        {"Exp1", "Exp"},
        {"Sqr1", "Sqr"},
        {"Sqrt1", "Sqrt"},
        {"Fact1", "Fact"},
        {"Sign1", "Sign"},
        {"Cos1", "Cos"},
        {"Sin1", "Sin"},
        {"Tan1", "Tan"},
        {"CoTan1", "CoTan"},
        {"Sec1", "Sec"},
        {"CoSec1", "CoSec"},
        {"ACos1", "ACos"},
        {"ASin1", "ASin"},
        {"ATan1", "ATan"},
        {"Ch1", "Ch"},
        {"Sh1", "Sh"},
        {"Th1", "Th"},
        {"Cth1", "Cth"},
        {"ACh1", "ACh"},
        {"ASh1", "ASh"},
        {"ATh1", "ATh"},
        {"Ln1", "Ln"},
        {"Log1", "Log"},
        {"Log21", "Log2"},
        {"Exp2", "Exp"},
        {"Deg1", "Deg"},
        {"Rad1", "Rad"},
        {"Grad1", "Grad"},
        {"Fahr1", "Fahr"},
        {"Ceils1", "Ceils"},
        {"Round1", "Round"},
        {"Int1", "Int"},
        {"Trunc1", "Trunc"},
        {"Frac1", "Frac"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.item);
        // Another function chosen in the list before.
        form->CB3->setCurrentIndex(form->CB3->itemText(0) == QLatin1String(c.function) ? 1 : 0);
        // The line ends in an operator, so the function goes in with empty brackets and the caret
        // between them, as in "2+Cos(|)".
        Put("2+");
        // The action is found by its object name and triggered at once, so a renamed action must
        // be renamed in the table too.
        form->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
        // The list stood on a different entry before the trigger, so this text shows that the menu
        // item moved it.
        EXPECT_EQ(form->CB3->currentText().toStdString(), c.function);
        EXPECT_EQ(Shown(), std::string("2+") + c.function + "(|)");
        EXPECT_EQ(form->UndoText, QStringLiteral("2+"));
    }
    // The function chosen from the menu stays the current one.
    form->Log21->trigger();
    Put("8");
    // The Insert key takes its function from the list, which the menu item has just set to Log2.
    Key(form->CB1, Qt::Key_Insert);
    EXPECT_EQ(Shown(), "Log2(8)|");
}

TEST_F(Functions, TheFunctionMenuOpensAtItsPlaceWithItsHints)
{
    Key(form->CB1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form->PM9->isVisible());
    // Menu positions are compared as offsets from the window's own position, so the test does not
    // depend on where the window was placed.
    EXPECT_EQ(form->PM9->pos(), form->pos() + QPoint(3, 120));
    form->PM9->close();

    // Each hint says what its function computes.
    EXPECT_EQ(form->Int1->statusTip(), QStringLiteral("Функция ближайшего целого числа"));
    EXPECT_EQ(form->Trunc1->statusTip(), QStringLiteral("Функция вычисления целой части аргумента"));
    EXPECT_EQ(form->Fahr1->statusTip(), QStringLiteral("Функция перевода градусов Фаренгейта в Цельсии"));
    EXPECT_EQ(form->Ceils1->statusTip(), QStringLiteral("Функция перевода градусов Цельсия в Фаренгейта"));

    form->N123->popup(form->pos());
    // Making an action active is what highlighting it does, and Qt then passes its status tip on
    // to the status bar.
    form->N123->setActiveAction(form->Int1);
    EXPECT_EQ(form->StatusText(), QStringLiteral("Функция ближайшего целого числа"));
    form->N123->close();
}

// The button is a pointer to a member, so it is looked up in the form only at the moment of the
// click.
struct QuickCase {
    QToolButton* TForm1::*button;
    const char* history;
    const char* result;
};

TEST_F(Functions, QuickFunctionsWrapTheLineAndEvaluate)
{
    // The expected values for Cos and Sin hold in radians only: Cos(4) is -0.653644 there, but
    // about 0.997564 in degrees.
    form->RB6->setChecked(true); // radians
    const QuickCase cases[] = {
        {&TForm1::RS7, "1/(4)", "0.25"},
        {&TForm1::RS10, "Fact(4)", "24"},
        {&TForm1::RS12, "Sqr(4)", "16"},
        {&TForm1::RS14, "Sqrt(4)", "2"},
        {&TForm1::RS6, "Cos(4)", "-0.653644"},
        {&TForm1::RS8, "Sin(4)", "-0.756802"},
        {&TForm1::RS11, "Ln(4)", "1.386294"}, // "LN" runs RS35Click
        {&TForm1::RS13, "Exp(4)", "54.59815"},
    };
    for (const QuickCase& c : cases) {
        SCOPED_TRACE(c.history);
        // The history and the protocol are compared as whole lists of one entry, so each case has
        // to start with both empty.
        Reset();
        Put("4");
        // A smart pointer offers no ->* of its own, hence the plain pointer from get().
        Click(form.get()->*c.button);
        EXPECT_EQ(Text(), QString::fromLatin1(c.result));
        EXPECT_EQ(History(), QStringList{QString::fromLatin1(c.history)});
        EXPECT_EQ(Protocol(), QStringList{QStringLiteral("%1 = %2").arg(c.history, c.result)});
        // The snapshot is the line as typed, not the wrapped text: after 1/(4) has given 0.25,
        // undo has 4 to bring back.
        EXPECT_EQ(form->UndoText, QStringLiteral("4"));
        // The "=" command beeps after evaluating a whole line; the quick functions stay silent.
        EXPECT_EQ(Beeps(), 0);
        EXPECT_TRUE(LineHasFocus());
    }

    // A selection, also of the whole line, is evaluated in place.
    Reset();
    // Only the selected 4 is wrapped and evaluated, so 1/(4) = 0.25 takes its place behind "2+".
    Put("2+[4]");
    Click(form->RS7);
    EXPECT_EQ(Shown(), "2+0.25|");
    // Here a selection of the whole line still counts as a selection, while "=" treats it as none
    // and logs the line.
    Put("[4]");
    Click(form->RS7);
    EXPECT_EQ(Shown(), "0.25|");
    EXPECT_TRUE(History().isEmpty());
    EXPECT_TRUE(Protocol().isEmpty());

    // Even with no argument the snapshot is taken, so undo afterwards holds the empty line.
    Put("");
    Click(form->RS11);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Не введен аргумент! Вычисление функции невозможно")});
    EXPECT_EQ(form->UndoText, QString());
}

TEST_F(Functions, AFailingQuickFunctionKeepsTheWrappedLine)
{
    Put("0");
    Click(form->RS11);
    EXPECT_EQ(Text(), QStringLiteral("Ln(0)"));
    // The wrapped expression enters the history although its evaluation fails, just as a failing
    // line does under "=".
    EXPECT_EQ(History(), QStringList{"Ln(0)"});
    EXPECT_EQ(Protocol(), QStringList{"Ln(0) = Ошибка"});
    EXPECT_EQ(Errors(), QStringList{QStringLiteral("Выражение под логарифмом меньне нуля.")});

    // Over a selection the selection stays and no line is written.
    Reset();
    // The failed argument also comes back without its wrapping: the line reads 2+0 again, not
    // 2+Ln(0).
    Put("2+[0]");
    Click(form->RS11);
    EXPECT_EQ(Shown(), "2+[0]");
    EXPECT_TRUE(Protocol().isEmpty());
    EXPECT_EQ(Errors().size(), 1);
}

// The result is kept without a caret mark because it serves twice: with "|" added for the line,
// and as it stands for the protocol.
struct RadixCase {
    const char* line;
    Qt::Key key; // with Ctrl: B, O or H
    const char* after;
};

TEST_F(Functions, RadixCommandsConvertTheLineAndLogIt)
{
    // The value is cut to its whole part and loses its sign: -5.9 gives 5, so b101, and 10/4 = 2.5
    // gives o02. A single digit is padded to two, as in $00 and b01. Input may itself carry a
    // prefix: $10 is 16, so b10000.
    const RadixCase cases[] = {
        {"5", Qt::Key_B, "b101"},
        {"8", Qt::Key_O, "o10"},
        {"255", Qt::Key_H, "$FF"},
        {"0", Qt::Key_H, "$00"},
        {"1", Qt::Key_B, "b01"},
        {"-5.9", Qt::Key_B, "b101"},
        {"b101", Qt::Key_B, "b101"},
        {"b11111111", Qt::Key_H, "$FF"},
        {"$10", Qt::Key_B, "b10000"},
        {"2+3", Qt::Key_B, "b101"},
        {"10/4", Qt::Key_O, "o02"},
    };
    for (const RadixCase& c : cases) {
        SCOPED_TRACE(c.line);
        Reset();
        Put(c.line);
        Key(form->CB1, c.key, Qt::ControlModifier);
        EXPECT_EQ(Shown(), std::string(c.after) + "|");
        EXPECT_EQ(Protocol(), QStringList{QStringLiteral("%1 = %2").arg(QString::fromLatin1(c.line), QString::fromLatin1(c.after))});
        EXPECT_EQ(form->UndoText, QString::fromLatin1(c.line));
        // A conversion is written to the protocol but, unlike "=", leaves the history alone.
        EXPECT_TRUE(History().isEmpty());
        EXPECT_EQ(Beeps(), 0);
    }

    // The buttons run the same commands; a selection converts in place.
    Reset();
    form->ProtocolHead = QStringLiteral("old = ");
    // Only 2+3 is converted, to b101, and the rest of the line stays. As with "=" on a part,
    // neither the protocol nor its head changes.
    Put("[2+3]*4");
    Click(form->RxSpeedButton22);
    EXPECT_EQ(Shown(), "b101|*4");
    EXPECT_TRUE(Protocol().isEmpty());
    EXPECT_EQ(form->ProtocolHead, QStringLiteral("old = "));

    // The head is set even with the protocol off.
    form->ChB3->setChecked(false);
    Put("255");
    Click(form->RxSpeedButton24);
    EXPECT_EQ(Text(), QStringLiteral("$FF"));
    EXPECT_EQ(form->ProtocolHead, QStringLiteral("255 = "));
    EXPECT_TRUE(Protocol().isEmpty());
}

TEST_F(Functions, RadixCommandsOnAnEmptyOrFailingLine)
{
    const std::pair<QToolButton*, const char*> empty[] = {
        {form->RxSpeedButton22, "Нет аргумента для перевода в двоичную систему счисления"},
        {form->RxSpeedButton23, "Нет аргумента для перевода в восьмеричную систему счисления"},
        {form->RxSpeedButton24, "Нет аргумента для перевода в шестнадцатеричную систему счисления"},
    };
    for (const auto& [button, message] : empty) {
        platform.shown.clear();
        // The marker must give way to the empty text, which shows that the snapshot comes before
        // the check for a missing argument.
        form->UndoText = QStringLiteral("x");
        Put("");
        Click(button);
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(message)});
        EXPECT_EQ(form->UndoText, QString());
    }

    Reset();
    // A failing conversion leaves the line unconverted and logs the error line in place of a
    // result.
    Put("1/0");
    Click(form->RxSpeedButton22);
    EXPECT_EQ(Text(), QStringLiteral("1/0"));
    EXPECT_EQ(Protocol(), QStringList{"1/0 = Ошибка"});
    EXPECT_EQ(Errors(), QStringList{QStringLiteral("Деление на нуль.")});
}

// The menu is a member pointer resolved through the form, and the offset counts from the window's
// position.
struct PopUpCase {
    std::function<void()> open;
    QMenu* TForm1::*menu;
    QPoint offset;
};

TEST_F(Functions, ReferenceListsOpenAtTheirPlaces)
{
    // A menu's place can depend on the trigger: PM6 opens at (15, 64) from its button but at (15,
    // 60) from Ctrl+P, and PM7 at (4, 129) or (2, 60). PM5 opens at (2, 60) either way.
    const PopUpCase cases[] = {
        {[this] { Click(form->RS21); }, &TForm1::PM5, {2, 60}},
        {[this] { Key(form->CB1, Qt::Key_K, Qt::ControlModifier); }, &TForm1::PM5, {2, 60}},
        {[this] { Click(form->RxSpeedButton25); }, &TForm1::PM6, {15, 64}},
        {[this] { Key(form->CB1, Qt::Key_P, Qt::ControlModifier); }, &TForm1::PM6, {15, 60}},
        {[this] { Click(form->RS35); }, &TForm1::PM7, {4, 129}}, // "1EX" runs RS11Click
        {[this] { Key(form->CB1, Qt::Key_D, Qt::ControlModifier); }, &TForm1::PM7, {2, 60}},
    };
    for (const PopUpCase& c : cases) {
        Put("");
        c.open();
        QMenu* menu = form.get()->*c.menu;
        ASSERT_TRUE(menu->isVisible()) << menu->objectName().toStdString();
        EXPECT_EQ(menu->pos(), form->pos() + c.offset) << menu->objectName().toStdString();
        // An open menu grabs the mouse and keyboard, and one left open would also satisfy the
        // visibility check of a following case with the same menu.
        menu->close();
    }

    // The hint of the highlighted item shows in the status bar.
    form->PM5->popup(form->pos());
    form->PM5->setActiveAction(form->N30);
    EXPECT_EQ(form->StatusText(), QStringLiteral("6.6720E-11 Н*м2 / кг2"));
    form->PM5->close();
}

TEST_F(Functions, EveryReferenceItemInsertsItsValue)
{
    for (const ReferenceTable* table : {&PhysicalConstants(), &UnitFactors(), &DecimalPrefixes()}) {
        for (const ReferenceEntry& entry : table->entries) {
            SCOPED_TRACE(entry.item);
            // In an empty line the value goes in bare, so the text can be compared directly with
            // the table's entry.
            Put("");
            // The tables and the form are tied together by name: each entry needs an action whose
            // object name equals its item.
            QAction* item = form->findChild<QAction*>(QString::fromLatin1(entry.item.c_str()));
            // The menu shows the table's own hint, the value it inserts.
            EXPECT_EQ(item->statusTip(), ToQString(entry.hint));
            item->trigger();
            EXPECT_EQ(Text(), ToQString(entry.text));
        }
    }
    // Nothing is cleared inside the loops, so this one check covers the insertions from all three
    // tables.
    EXPECT_EQ(Beeps(), 0);
}

struct FactorCase {
    const char* before;
    QAction* TForm1::*item;
    const char* after;
};

TEST_F(Functions, ReferenceValuesGoInAsFactors)
{
    // In an empty line or after an operator the value goes in bare. After an operand the line is
    // bracketed and multiplied, even if it already has brackets. A selected part gets an outer
    // pair as well, so that ((3)*1E-3) stays a single operand in the rest of the line.
    const FactorCase cases[] = {
        {"", &TForm1::N76, "1E3|"},
        {"5", &TForm1::N52, "(5)*2.54|"},
        {"2+", &TForm1::N31, "2+2.99792458E08|"},
        {"2+[3]", &TForm1::N81, "2+((3)*1E-3)|"},
        {"(1+2)", &TForm1::N53, "((1+2))*0.3048|"},
    };
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(c.before);
        Put(c.before);
        (form.get()->*c.item)->trigger();
        EXPECT_EQ(Shown(), c.after);
        EXPECT_TRUE(LineHasFocus());
        // One undo must restore the text from before the insertion, added brackets included.
        Click(form->RxSB7);
        EXPECT_EQ(Text(), QString::fromStdU16String(MarkedLine(c.before).text));
    }
    Put("5");
    form->N52->trigger();
    // The inserted text must also evaluate: (5)*2.54 is 12.7.
    Click(form->SB6);
    EXPECT_EQ(Text(), QStringLiteral("12.7"));
}

} // namespace
