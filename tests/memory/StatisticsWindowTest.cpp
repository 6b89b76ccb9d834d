/*
 * Triggers the statistics commands of the calculator window and checks what they leave in the
 * entry line, the undo text, the protocol and the fake platform. One table pairs menu actions with
 * their results for two fixed number lists, and a single loop runs it with the protocol on and
 * off. The remaining tests take refusals, failing items, overflow, number format and rounding one
 * at a time. What the platform and the protocol record adds up from command to command, so tests
 * that compare counts or whole lists clear them first.
 */
#include "tests/memory/MemoryWindowFixture.h"

#include "session/ResultFormat.h"

#include <QAction>
#include <QMenu>

namespace {

using Kind = FakePlatform::Kind;

const char* const kNote =
    "(Нет разброса величин в Списке памяти, поэтому этот параметр не вычисляется и равен нулю)";

// Both values are exact texts of the entry line, not numbers to compare with a tolerance, so a
// remainder such as 0.9999 fails.
struct SelectorCase {
    const char* item;  // menu item of PM8
    const char* label;
    const char* spread;    // value for "2", "4"
    const char* noSpread;  // value for "5", "5"
    bool note;             // the zero-spread note stands before the label
};

// For 2 and 4 the mean is 3 and both deviations are 1 in size, so the second moment is (1 + 1) / 2
// = 1: the divisor is the count, not the count less one. The -2 of E3 agrees with the fourth
// moment over the squared second, less three: 1 / 1 - 3. For 5 and 5 such a quotient would be 0 /
// 0, hence the fixed 0 and the note.
const SelectorCase kSelectors[] = {
    {"N88", "P = ", "8", "25", false},
    {"N89", "N = ", "2", "2", false},
    {"N87", "Сумма чисел в списке памяти = ", "6", "10", false},
    {"N95", "Сумма квадратов чисел в списке памяти = ", "20", "50", false},
    {"N96", "Сумма кубов чисел в списке памяти = ", "72", "250", false},
    {"N411", "Сумма четвертого порядка чисел в списке памяти = ", "272", "1250", false},
    {"Dx1", "Dx = ", "1", "0", true},
    {"N91", "Mx = ", "3", "5", false},
    {"N92", "б = ", "1", "0", true},
    {"N111", "Нормальный центральный момент второго порядка = ", "1", "0", true},
    {"N112", "Нормальный центральный момент третьего порядка = ", "0", "0", true},
    {"N113", "Нормальный центральный момент четвертого порядка = ", "1", "0", true},
    {"N99", "a = ", "0", "0", true},
    {"E3", "E = ", "-2", "0", true},
};

// Finds the action by its object name, which lets the tables hold plain strings; a name the menu
// does not have gives null.
QAction* MenuItem(TForm1& form, const char* name)
{
    return form.PM8->findChild<QAction*>(QString::fromLatin1(name));
}

TEST_F(MemoryWindowTest, EveryStatisticWithAndWithoutTheProtocol)
{
    // One window serves all 56 runs (2 protocol settings, 14 rows, 2 lists), so each run sets the
    // list and the line anew and drops what the last one recorded.
    for (bool protocol : {true, false}) {
        form->ChB3->setChecked(protocol);
        for (const SelectorCase& c : kSelectors) {
            for (bool spread : {true, false}) {
                SCOPED_TRACE(std::string(c.item) + (spread ? " 2,4" : " 5,5") + (protocol ? " protocol" : ""));
                SetItems(spread ? QStringList{"2", "4"} : QStringList{"5", "5"});
                form->M1->clear();
                platform.shown.clear();
                // A text that equals none of the results, so that both the replaced line and the
                // undo copy can be told apart.
                SetLine("1+1", 0, 1);
                QAction* item = MenuItem(*form, c.item);
                // A missing action ends the whole test here, since the trigger below would go
                // through a null pointer.
                ASSERT_NE(item, nullptr);
                item->trigger();

                const QString value = QString::fromUtf8(spread ? c.spread : c.noSpread);
                EXPECT_EQ(LineText(), value);
                EXPECT_EQ(form->UndoText, "1+1");
                EXPECT_EQ(platform.Count(Kind::Beep), 1);
                EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
                ExpectLineFocusedAtEnd();
                QStringList expected;
                // With the protocol off the expected list stays empty, so even the note must not
                // be written.
                if (protocol) {
                    // Dx1 on 5 and 5 expects two lines, the note and then "Dx = 0"; on 2 and 4 it
                    // expects "Dx = 1" alone.
                    if (c.note && !spread)
                        expected << QString::fromUtf8(kNote);
                    expected << QString::fromUtf8(c.label) + value;
                }
                EXPECT_EQ(ProtocolLines(), expected);
            }
        }
    }
}

TEST_F(MemoryWindowTest, StatisticsNeedTwoNumbers)
{
    // One item and an empty list are refused with different messages, and neither refusal may
    // touch the line, the undo text or the protocol.
    struct Case {
        QStringList items;
        const char* message;
    } cases[] = {
        {{"3"}, "К сожалению нельзя проводить статистические\n операции с одним элементом памяти"},
        {{}, "К сожалению список памяти пуст"},
    };
    for (const Case& c : cases) {
        SetItems(c.items);
        SetLine("9*9");
        form->UndoText = "old";
        platform.shown.clear();
        form->M1->clear();
        form->E3->trigger();
        EXPECT_EQ(platform.Texts(Kind::Message), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(LineText(), "9*9");
        EXPECT_EQ(form->UndoText, "old");
        EXPECT_TRUE(form->M1->toPlainText().isEmpty());
        EXPECT_EQ(platform.Count(Kind::Beep), 0);
        ExpectLineFocusedAtEnd();
    }
}

TEST_F(MemoryWindowTest, SumOfThreeNumbersAndCountInMoney)
{
    SetItems({"1", "2", "3"});
    form->M1->clear();
    form->N87->trigger();
    EXPECT_EQ(LineText(), "6");
    EXPECT_EQ(ProtocolLines(), QStringList{"Сумма чисел в списке памяти = 6"});

    // The count goes through the result format like a sum does: 3 comes out as 3.00.
    form->ResultFormat = BuildResultFormat(true, 6, false);
    form->N89->trigger();
    EXPECT_EQ(LineText(), "3.00");
}

TEST_F(MemoryWindowTest, ItemsAreTheirTextsEvaluated)
{
    // Radix prefixes, blanks and exponents stay in the items and evaluate.
    SetItems({"$10", " 1 000", "B11", "-1.5E1", ".5"});
    // 16 + 1000 + 3 - 15 + 0.5 = 1004.5, with $10 read as hexadecimal and B11 as binary.
    form->N87->trigger();
    EXPECT_EQ(LineText(), "1004.5");
}

TEST_F(MemoryWindowTest, AnItemThatDoesNotEvaluateStopsTheCommand)
{
    // "-E5" passes the number test but is no expression.
    SetItems({"1", "-E5", "3"});
    // The error word is appended to the head that stands when the item is evaluated, not to the
    // label of the statistic, so a known head is planted.
    form->ProtocolHead = "2*2 = ";
    form->M1->clear();
    SetLine("42");
    form->UndoText = "old";
    platform.shown.clear();
    form->N87->trigger();
    ASSERT_EQ(platform.Count(Kind::Error), 1);
    EXPECT_EQ(LineText(), "42");
    EXPECT_EQ(form->UndoText, "old");
    EXPECT_EQ(ProtocolLines(), QStringList{"2*2 = Ошибка"});
    EXPECT_EQ(platform.Count(Kind::Beep), 0);
}

TEST_F(MemoryWindowTest, OverflowIsReportedWhateverTheSelector)
{
    // In the 80-bit extended format 1E3000 and the sum 2E3000 fit, but the square 1E6000 does not.
    // The count alone needs no squares, so the error shows that the other sums are computed
    // whichever result is asked for.
    SetItems({"1E3000", "1E3000"});
    SetLine("42");
    form->M1->clear();
    form->N89->trigger();
    EXPECT_EQ(platform.Texts(Kind::Error), QStringList{"Floating point overflow."});
    EXPECT_EQ(LineText(), "42");
    // Unlike an item that does not evaluate, an overflow leaves no line in the protocol.
    EXPECT_TRUE(form->M1->toPlainText().isEmpty());
}

TEST_F(MemoryWindowTest, EqualNumbersRoundingBelowZeroAreAZeroSpread)
{
    // Seven times 0.1 leaves the variance a rounding error below zero.
    SetItems(QStringList(7, "0.1"));
    // A negative remainder has no square root, and a moment divided by it would be noise, so these
    // commands must take it as no spread at all.
    for (const char* item : {"Dx1", "N92", "N99", "E3", "N111"}) {
        SCOPED_TRACE(item);
        form->M1->clear();
        platform.shown.clear();
        MenuItem(*form, item)->trigger();
        EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
        EXPECT_EQ(LineText(), "0");
        // value(0) gives an empty string for an empty list, so a missing line fails the comparison
        // instead of reading out of range.
        EXPECT_EQ(ProtocolLines().value(0), QString::fromUtf8(kNote));
    }
}

TEST_F(MemoryWindowTest, StatisticsMenuOpensBesideTheWindow)
{
    const QPoint corner = form->frameGeometry().topLeft();
    form->RxSpeedButton6->click();
    // Checked right after the click returns, so the menu has to open without waiting for a choice.
    EXPECT_TRUE(form->PM8->isVisible());
    EXPECT_EQ(form->PM8->pos(), corner + QPoint(15, 130));
    // Hidden again so that the second check sees the menu opened by the key, which places it 15
    // pixels higher than the button does.
    form->PM8->hide();

    form->CB1->setFocus();
    QTest::keyClick(form->CB1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(form->PM8->isVisible());
    EXPECT_EQ(form->PM8->pos(), corner + QPoint(15, 115));
    form->PM8->hide();
}

} // namespace
