/*
 * Checks the statistics that the menu PM8 computes from the memory list. A menu action evaluates
 * the stored texts, puts its result in the expression line and, while ChB3 is checked, writes a
 * labelled line to the protocol M1. When it can't give a value, because there are too few numbers,
 * an item does not evaluate or a sum overflows, the line keeps its text and the platform records a
 * message or an error. Lists without spread are a case of their own: statistics that depend on the
 * spread give 0 and write a note first. The tests clear M1 and the platform's record before an
 * action, so that the comparison covers that action alone.
 */
#include "tests/window/memory/MemoryWindowFixture.h"

#include "core/format/ResultFormat.h"
#include "tests/core/memory/NearNormalValues.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = FakePlatform::Kind;

// Takes a protocol line of its own, followed by the usual line with the label and 0.
const char* const kNote =
    "(Нет разброса величин в Списке памяти, поэтому этот параметр не вычисляется и равен нулю)";

// One row describes one menu action and its results for two lists. The expression line gets the
// bare value, the protocol the label directly followed by the value, so a label has to end with
// its own "= " and space.
struct SelectorCase {
    const char* item; // menu item of PM8
    const char* label;
    const char* spread;   // value for "2", "4"
    const char* noSpread; // value for "5", "5"
    bool note;            // the zero-spread note stands before the label
};

// For 2 and 4 the mean is 3 and the deviations are -1 and 1. The second and fourth central moments
// are therefore 1, the third is 0, and E is 1 / 1 - 3 = -2. Dx divides the squared deviations by
// the count, 2 / 2 = 1, while s^2 divides by one less, 2 / 1 = 2, which makes s 1.414214.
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
    {"N135", "s^2 = ", "2", "0", true},
    {"N136", "s = ", "1.414214", "0", true},
    {"N137", "Me = ", "3", "5", false},
    {"N138", "min = ", "2", "5", false},
    {"N139", "max = ", "4", "5", false},
};

QAction* MenuItem(TForm1& form, const char* name)
{
    // Finds the action by its object name and returns null when there is none, so a mistyped name
    // in a table shows up as a null pointer.
    return form.PM8->findChild<QAction*>(QString::fromLatin1(name));
}

// Runs the table with the protocol on and off and with both lists. The value in the line, the undo
// text and the beep must not depend on the protocol setting.
TEST_F(MemoryWindowTest, EveryStatisticWithAndWithoutTheProtocol)
{
    for (bool protocol : {true, false}) {
        form->ChB3->setChecked(protocol);
        for (const SelectorCase& c : kSelectors) {
            for (bool spread : {true, false}) {
                SCOPED_TRACE(std::string(c.item) + (spread ? " 2,4" : " 5,5") + (protocol ? " protocol" : ""));
                SetItems(spread ? QStringList{"2", "4"} : QStringList{"5", "5"});
                form->M1->clear();
                platform.shown.clear();
                // One character is selected, yet the result must replace the whole line, unlike an
                // insert from memory, which replaces just the selection.
                SetLine("1+1", 0, 1);
                QAction* item = MenuItem(*form, c.item);
                // Stops the test before the pointer is used if the menu has no action of that
                // name.
                ASSERT_NE(item, nullptr);
                item->trigger();

                const QString value = QString::fromUtf8(spread ? c.spread : c.noSpread);
                EXPECT_EQ(LineText(), value);
                EXPECT_EQ(form->UndoText, "1+1");
                EXPECT_EQ(platform.Count(Kind::Beep), 1);
                EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
                ExpectLineFocusedAtEnd();
                QStringList expected;
                if (protocol) {
                    // The note needs both a list without spread and a statistic that depends on
                    // the spread. Sums, mean, median, min and max of 5 and 5 are ordinary values
                    // and come without it.
                    if (c.note && !spread)
                        expected << QString::fromUtf8(kNote);
                    expected << QString::fromUtf8(c.label) + value;
                }
                // With the protocol off the expected list stays empty, so a line written anyway
                // would fail here.
                EXPECT_EQ(ProtocolLines(), expected);
            }
        }
    }
}

TEST_F(MemoryWindowTest, StatisticsNeedTwoNumbers)
{
    // One number and an empty list are refused with different messages.
    struct Case {
        QStringList items;
        const char* message;
    } cases[] = {
        {{"3"}, "К сожалению нельзя проводить статистические\n операции с одним элементом памяти"},
        {{}, "К сожалению список памяти пуст"},
    };
    // The five statistics beyond the classic fourteen answer as they do:
    // the median, the smallest and the largest of one number would be that
    // number, and a sample of one has no variance.
    for (const Case& c : cases) {
        // E3 stands for the older fourteen; the other names are the five later ones.
        for (const char* item : {"E3", "N135", "N136", "N137", "N138", "N139"}) {
            SCOPED_TRACE(item);
            SetItems(c.items);
            SetLine("9*9");
            form->UndoText = "old";
            platform.shown.clear();
            form->M1->clear();
            MenuItem(*form, item)->trigger();
            EXPECT_EQ(platform.Texts(Kind::Message), QStringList{QString::fromUtf8(c.message)});
            EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
            EXPECT_EQ(LineText(), "9*9");
            // A refused command must not touch the undo text. The snapshot belongs to a command
            // that changes the line.
            EXPECT_EQ(form->UndoText, "old");
            EXPECT_TRUE(form->M1->toPlainText().isEmpty());
            EXPECT_EQ(platform.Count(Kind::Beep), 0);
            ExpectLineFocusedAtEnd();
        }
    }
}

TEST_F(MemoryWindowTest, SumOfThreeNumbersAndCountInMoney)
{
    SetItems({"1", "2", "3"});
    form->M1->clear();
    form->N87->trigger();
    EXPECT_EQ(LineText(), "6");
    EXPECT_EQ(ProtocolLines(), QStringList{"Сумма чисел в списке памяти = 6"});

    // The money format applies to whatever the statistics put in the line, so even a plain count
    // of 3 appears with two decimals.
    form->ResultFormat = BuildResultFormat(true, 6, false);
    form->N89->trigger();
    EXPECT_EQ(LineText(), "3.00");
}

TEST_F(MemoryWindowTest, ItemsAreTheirTextsEvaluated)
{
    // Radix prefixes, blanks and exponents stay in the items and evaluate.
    SetItems({"$10", " 1 000", "B11", "-1.5E1", ".5"});
    form->N87->trigger();
    // Evaluated one by one the items are 16, 1000, 3, -15 and 0.5, which add up to 1004.5.
    EXPECT_EQ(LineText(), "1004.5");
}

// An item that does not evaluate stops the command with the engine's report;
// the protocol marks the statistic itself as failed, not the calculation
// before it, and the status bar names the item.
TEST_F(MemoryWindowTest, AnItemThatDoesNotEvaluateStopsTheCommand)
{
    // 102 characters long, too long for the status bar: the expected text keeps the first 24
    // characters ("1E" and 22 nines) and ends in an ellipsis.
    const QString longItem = QStringLiteral("1E") + QString(100, u'9');
    const struct {
        QStringList items;
        // A pointer to a member, so that a row can name its action before it is looked up on the
        // form of the running test.
        QAction* TForm1::*statistic;
        const char* error;
        const char* protocol; // empty: no line
        QString status;
    } cases[] = {
        // "-E5" passes the number test but is no expression.
        {{"1", "-E5", "3"}, &TForm1::N87, "Синтаксическая ошибка.", "Сумма чисел в списке памяти = Ошибка", QStringLiteral("Ошибка в элементе 2 списка памяти: -E5")},
        {{"1", "2", "-E5"}, &TForm1::E3, "Синтаксическая ошибка.", "E = Ошибка", QStringLiteral("Ошибка в элементе 3 списка памяти: -E5")},
        // A literal beyond the range is a floating-point fault, which writes
        // no protocol line.
        {{"2", longItem}, &TForm1::N89, "Floating point overflow.", "", QStringLiteral("Ошибка в элементе 2 списка памяти: 1E") + QString(22, u'9') + QChar(u'…')},
    };
    // The position in the status text counts from one. The last row asks just for the number of
    // items and fails all the same, because the items are evaluated for the count too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        SetItems(c.items);
        // Stands for the head left by an earlier calculation. The failed statistic must neither
        // use it in its protocol line nor change it.
        form->ProtocolHead = "2*2 = ";
        form->M1->clear();
        SetLine("42");
        form->UndoText = "old";
        platform.shown.clear();
        (form.get()->*c.statistic)->trigger();
        EXPECT_EQ(platform.Texts(Kind::Error), QStringList{QString::fromUtf8(c.error)});
        EXPECT_EQ(LineText(), "42");
        EXPECT_EQ(form->UndoText, "old");
        // An empty string in the row means that no protocol line may appear at all.
        EXPECT_EQ(ProtocolLines(), *c.protocol ? QStringList{QString::fromUtf8(c.protocol)} : QStringList());
        EXPECT_EQ(form->StatusText(), c.status);
        EXPECT_EQ(platform.Count(Kind::Beep), 0);
        EXPECT_EQ(form->ProtocolHead, "2*2 = ") << "the statistic's head is its own";
    }
}

// An overflow in one running sum fails the statistics computed from it, with
// the report and without a protocol line; the others give their values.
TEST_F(MemoryWindowTest, AnOverflowFailsOnlyTheStatisticsThatUseIt)
{
    // The product of 2500 hundreds is 1E5000, beyond the floating-point range, while their sum of
    // 250000 is harmless. With 1E3000 the square, 1E6000, is too large, but the deviations are 0.
    // With -1E4000 and 1E4000 the variance itself overflows, yet E is still -2, so it must not be
    // derived from that overflowed variance.
    const struct {
        QStringList items;
        QAction* TForm1::*statistic;
        const char* result; // nullptr: the overflow report
        QStringList protocol;
    } cases[] = {
        {QStringList(2500, "100"), &TForm1::N88, nullptr, {}},
        {QStringList(2500, "100"), &TForm1::N89, "2500", {"N = 2500"}},
        {QStringList(2500, "100"), &TForm1::N87, "250000", {"Сумма чисел в списке памяти = 250000"}},
        {QStringList(2500, "100"), &TForm1::N91, "100", {"Mx = 100"}},
        {QStringList(2500, "100"), &TForm1::E3, "0", {QString::fromUtf8(kNote), "E = 0"}},
        {{"1E3000", "1E3000"}, &TForm1::N89, "2", {"N = 2"}},
        // The variance comes from the deviations, not from the sum of squares.
        {{"1E3000", "1E3000"}, &TForm1::Dx1, "0", {QString::fromUtf8(kNote), "Dx = 0"}},
        {{"1E3000", "1E3000"}, &TForm1::N95, nullptr, {}},
        {{"-1E4000", "1E4000"}, &TForm1::Dx1, nullptr, {}},
        {{"-1E4000", "1E4000"}, &TForm1::E3, "-2", {"E = -2"}},
    };
    for (const auto& c : cases) {
        // The label uses the first item, so a row added here needs a list that isn't empty.
        SCOPED_TRACE((form.get()->*c.statistic)->objectName().toStdString() + " of " + c.items.first().toStdString());
        SetItems(c.items);
        SetLine("42");
        form->M1->clear();
        platform.shown.clear();
        (form.get()->*c.statistic)->trigger();
        if (c.result) {
            EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
            EXPECT_EQ(LineText(), QString::fromUtf8(c.result));
        } else {
            EXPECT_EQ(platform.Texts(Kind::Error), QStringList{"Floating point overflow."});
            // After an overflow the line keeps what it held before the command.
            EXPECT_EQ(LineText(), "42");
        }
        EXPECT_EQ(ProtocolLines(), c.protocol);
    }
}

// Three times 7.7 leave the variance by the raw sums at 6.9E-18 above zero:
// no spread, not an asymmetry of -3E9.
TEST_F(MemoryWindowTest, EqualNumbersAboveZeroByRoundingAreAZeroSpread)
{
    SetItems(QStringList(3, "7.7"));
    // The variance itself and two statistics that divide by a power of it; for those two a tiny
    // leftover in place of zero would blow up the result.
    for (QAction* TForm1::*item : {&TForm1::Dx1, &TForm1::N99, &TForm1::E3}) {
        form->M1->clear();
        platform.shown.clear();
        (form.get()->*item)->trigger();
        EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
        EXPECT_EQ(LineText(), "0");
        // value(0) gives an empty string when the protocol has no line, so a missing note fails
        // the comparison without an index fault.
        EXPECT_EQ(ProtocolLines().value(0), QString::fromUtf8(kNote));
    }
    // A small spread that is more than rounding stays.
    SetItems({"1", "1.000000001"});
    form->M1->clear();
    // The deviation of these two numbers is 5E-10, which six decimals would show as 0. The format
    // is changed so that the check below can see that the value isn't zero.
    form->ResultFormat = BuildResultFormat(false, 6, true);
    form->N92->trigger();
    // Exactly one line: the note must not appear, because this spread is real.
    EXPECT_EQ(ProtocolLines(), QStringList{"б = " + LineText()});
    EXPECT_NE(LineText().toDouble(), 0) << LineText().toStdString();
}

TEST_F(MemoryWindowTest, EqualNumbersRoundingBelowZeroAreAZeroSpread)
{
    // Seven times 0.1 leaves the variance a rounding error below zero.
    SetItems(QStringList(7, "0.1"));
    // N92 is the square root of the variance, so a value slightly below zero has to count as zero
    // before the root is taken. The others must treat it as zero in the same way.
    for (const char* item : {"Dx1", "N92", "N99", "E3", "N111"}) {
        SCOPED_TRACE(item);
        form->M1->clear();
        platform.shown.clear();
        MenuItem(*form, item)->trigger();
        EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
        EXPECT_EQ(LineText(), "0");
        EXPECT_EQ(ProtocolLines().value(0), QString::fromUtf8(kNote));
    }
}

// Data files loaded as F3 loads them, then the statistics menu: lists whose
// mean is large against their spread give their exact statistics (as the
// window shows them, six decimals), and only equal numbers get the note.
class StatisticsOfDataFiles : public MemoryWindowTest {
protected:
    // Writes the lines to a file, queues its path as the answer to the next file dialog and
    // triggers N130, which loads it. The ASSERT macros leave just this function when they fail;
    // the calling test carries on.
    void Load(const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        const QString path = dir.filePath(QStringLiteral("data.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
        // Closing flushes the buffered data, so the form reads the complete file.
        file.close();
        // The list is emptied first, so that the size check at the end counts nothing but the
        // loaded lines.
        SetItems({});
        // Replaces the whole queue. A dialog takes its answer from the front, and with an empty
        // queue it would count as cancelled and nothing would load.
        platform.fileAnswers = {path};
        form->N130->trigger();
        ASSERT_EQ(form->MemoryItems->Size(), lines.size());
    }

    // Lives as long as the fixture and is deleted with it. Load uses the same file name each time
    // and overwrites the previous contents.
    QTemporaryDir dir;
};

TEST_F(StatisticsOfDataFiles, ListsWhoseMeanIsLargeAgainstTheirSpreadGiveTheirExactStatistics)
{
    std::vector<std::string> nearNormal;
    for (long k : NearNormalSteps(1000000))
        nearNormal.push_back(NearNormalText(k));
    // For x, x+1 and x+2 the deviations are -1, 0 and 1 whatever x is. The variance and the fourth
    // moment are both 2 / 3 = 0.666667, the root is 0.816497, and E is 0.666667 / 0.444444 - 3 =
    // -1.5. A result that changes with x would mean that digits were lost to the large mean.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::pair<const char*, const char*>> shown; // menu item, value
    } cases[] = {
        {"1E9, 1E9+1, 1E9+2", {"1000000000", "1000000001", "1000000002"}, {{"Dx1", "0.666667"}, {"N113", "0.666667"}, {"E3", "-1.5"}}},
        {"1E6, 1E6+1, 1E6+2", {"1000000", "1000001", "1000002"}, {{"N113", "0.666667"}, {"E3", "-1.5"}}},
        {"1E4, 1E4+1, 1E4+2", {"10000", "10001", "10002"}, {{"N113", "0.666667"}, {"E3", "-1.5"}}},
        {"1, 1.000000001", {"1", "1.000000001"}, {{"N99", "0"}, {"E3", "-2"}}},
        {"a million values about 1000", nearNormal, {{"N113", "2.908369"}, {"E3", "-0.097736"}}},
        {"1.7E9, 1.7E9+1, 1.7E9+2", {"1700000000", "1700000001", "1700000002"}, {{"Dx1", "0.666667"}, {"N92", "0.816497"}}},
        {"1E10, 1E10+1", {"10000000000", "10000000001"}, {{"N112", "0"}, {"N111", "0.25"}}},
        {"1E-2000, 2E-2000", {"1E-2000", "2E-2000"}, {{"N99", "0"}, {"E3", "-2"}}},
    };
    // The last row tests the other end of the range: the fourth power of a deviation near 1E-2000
    // is around 1E-8000, too small to be represented, and still the list must not pass for one
    // without spread.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Loaded once per row; the actions of that row then work on the same list one after
        // another.
        Load(c.lines);
        for (const auto& [item, value] : c.shown) {
            SCOPED_TRACE(item);
            form->M1->clear();
            platform.shown.clear();
            MenuItem(*form, item)->trigger();
            EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
            EXPECT_EQ(LineText().toStdString(), value);
            const QStringList lines = ProtocolLines();
            // Has to be an ASSERT because the next check reads lines[0]. A second line would be
            // the zero-spread note, which is wrong for lists with a real spread.
            ASSERT_EQ(lines.size(), 1) << "no zero-spread note: " << lines.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" = ") + QString::fromUtf8(value))) << lines[0].toStdString();
        }
    }
}

// The five statistics beyond the fourteen, for an odd and an even count
// (two numbers and equal numbers are in the table above).
TEST_F(MemoryWindowTest, SampleStatisticsMedianAndRangeOfOddAndEvenCounts)
{
    // The items are deliberately out of order. Sorted, the first row is -1, 2, 3, 7, 10 with 3 in
    // the middle; the second is 1, 2, 4, 8, where the median is the mean of the two middle values,
    // (2 + 4) / 2 = 3. For the second row s^2 is 28.75 / 3 = 9.583333, again with one less than
    // the count.
    const struct {
        QStringList items;
        const char* s2;
        const char* s;
        const char* median;
        const char* smallest;
        const char* largest;
    } cases[] = {
        {{"3", "-1", "7", "2", "10"}, "18.7", "4.32435", "3", "-1", "10"},
        {{"4", "1", "8", "2"}, "9.583333", "3.095696", "3", "1", "8"},
        {{"1", "1", "2", "2", "2", "3"}, "0.566667", "0.752773", "2", "1", "3"},
        {{"0.2", "0.1"}, "0.005", "0.070711", "0.15", "0.1", "0.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.join(QLatin1Char(' ')).toStdString());
        SetItems(c.items);
        const std::pair<const char*, QString> expected[] = {
            {"N135", QStringLiteral("s^2 = ") + c.s2},
            {"N136", QStringLiteral("s = ") + c.s},
            {"N137", QStringLiteral("Me = ") + c.median},
            {"N138", QStringLiteral("min = ") + c.smallest},
            {"N139", QStringLiteral("max = ") + c.largest},
        };
        for (const auto& [item, line] : expected) {
            form->M1->clear();
            platform.shown.clear();
            MenuItem(*form, item)->trigger();
            EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty()) << item;
            EXPECT_EQ(ProtocolLines(), QStringList{line}) << item;
            // The protocol line must end in the very text shown in the expression line, so both
            // use the same number format.
            EXPECT_TRUE(line.endsWith(LineText())) << item;
        }
    }
}

// The menu is placed relative to the corner of the window frame, not to the button or the mouse.
// The button and Ctrl+S use different heights, 130 and 115 pixels below that corner.
TEST_F(MemoryWindowTest, StatisticsMenuOpensBesideTheWindow)
{
    const QPoint corner = form->frameGeometry().topLeft();
    form->RxSpeedButton6->click();
    EXPECT_TRUE(form->PM8->isVisible());
    EXPECT_EQ(form->PM8->pos(), corner + QPoint(15, 130));
    // Closed before the second half, so that the next visibility check can pass only if the
    // shortcut opened the menu.
    form->PM8->hide();

    form->CB1->setFocus();
    QTest::keyClick(form->CB1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(form->PM8->isVisible());
    EXPECT_EQ(form->PM8->pos(), corner + QPoint(15, 115));
    form->PM8->hide();
}

} // namespace
