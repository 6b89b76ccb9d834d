/*
 * Checks the Russian date texts and what the status bar shows and does. Hints reach the bar from
 * the control under the mouse, from the highlighted menu item or, over the bar itself, from
 * today's date; a click on the bar writes a date stamp into the protocol. The form takes the date
 * from its replaceable Today function, so the tests fix the day.
 */
#include "tests/window/shell/WindowTest.h"

#include "window/shell/DateText.h"
#include "window/shell/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

TEST(DateTextTest, RussianWeekdaysAndGenitiveMonths)
{
    struct Case {
        QDate date;
        const char* hint;
        const char* stamp;
    };
    // The seven dates fall on seven different weekdays. The hint gives the day without padding and
    // ends in a space, while the stamp pads to two digits: 4 January is 4 in the one and 04.01 in
    // the other.
    const Case cases[] = {
        {{2026, 12, 14}, "Сегодня понедельник, 14 декабря 2026 года ", "Расчет от 14.12.2026"},
        {{2023, 12, 31}, "Сегодня воскресенье, 31 декабря 2023 года ", "Расчет от 31.12.2023"},
        {{2024, 2, 29}, "Сегодня четверг, 29 февраля 2024 года ", "Расчет от 29.02.2024"},
        {{2025, 1, 4}, "Сегодня суббота, 4 января 2025 года ", "Расчет от 04.01.2025"},
        {{2025, 5, 7}, "Сегодня среда, 7 мая 2025 года ", "Расчет от 07.05.2025"},
        {{2025, 8, 1}, "Сегодня пятница, 1 августа 2025 года ", "Расчет от 01.08.2025"},
        {{2025, 9, 30}, "Сегодня вторник, 30 сентября 2025 года ", "Расчет от 30.09.2025"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TodayHintText(c.date), QString::fromUtf8(c.hint));
        EXPECT_EQ(CalculationStampText(c.date), QString::fromUtf8(c.stamp));
    }
}

class StatusBarTest : public WindowTest {
protected:
    QStringList ProtocolLines() const
    {
        QStringList lines;
        // One entry per text block, so a line of a single space still counts.
        for (QTextBlock block = form->M1->document()->begin(); block.isValid(); block = block.next())
            lines << block.text();
        return lines;
    }
};

TEST_F(StatusBarTest, ShowsTheHintOfTheControlUnderTheMouse)
{
    Hover(form->SB6);
    EXPECT_EQ(form->StatusText(), QString::fromUtf8("Произвести расчет (Enter)"));
    // A digit has no hint of its own: its panel's shows.
    Hover(form->SB9);
    EXPECT_EQ(form->StatusText(), QString::fromUtf8("Цифровая панель"));
    Hover(form->RS7);
    EXPECT_EQ(form->StatusText(), QString::fromUtf8("Вычисление частного от  деления единицы"));
    // A hint that changes under the mouse shows at once.
    form->SetHint(form->RS7, QStringLiteral("другая"));
    EXPECT_EQ(form->StatusText(), QStringLiteral("другая"));
}

TEST_F(StatusBarTest, MouseOverTheBarShowsTodayFromTheClock)
{
    form->Today = [] { return QDate(2026, 12, 31); };
    Hover(form->SBar, QPoint(100, 9));
    Hover(form->SBar, QPoint(120, 9));
    EXPECT_EQ(form->StatusText(), QString::fromUtf8("Сегодня четверг, 31 декабря 2026 года "));
    // Masked because the alignment may carry vertical flags as well.
    EXPECT_EQ(form->SBar->Panel()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(form->SBar->Panel()->width(), 250);
}

TEST_F(StatusBarTest, ClickStampsTheProtocolOnlyWhileItIsKept)
{
    form->Today = [] { return QDate(2026, 12, 14); };
    form->AppendProtocolLine(QStringLiteral("2+2 = 4"));

    QTest::mouseClick(form->SBar, Qt::LeftButton, {}, QPoint(50, 9));
    EXPECT_EQ(ProtocolLines(), (QStringList{"2+2 = 4", " ", QString::fromUtf8("Расчет от 14.12.2026")}));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->CB1));

    form->ChB3->setChecked(false);
    QTest::mouseClick(form->SBar, Qt::LeftButton, {}, QPoint(50, 9));
    // One calculation, a line with a space and the stamp from the first click; with ChB3 off the
    // second adds nothing, yet still moves the focus to CB1.
    EXPECT_EQ(ProtocolLines().size(), 3);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->CB1));
}

TEST_F(StatusBarTest, ShowsTheHintOfTheHighlightedMenuItemOfEveryMenu)
{
    struct Case {
        QMenu* menu;
        QAction* item;
    };
    const Case cases[] = {
        {form->PM1, form->N101},
        {form->PM8, form->N88},
        {form->PM5, form->N30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->objectName().toStdString());
        // Without a tip the comparison below could pass on two empty texts.
        ASSERT_FALSE(c.item->statusTip().isEmpty());
        c.menu->popup(form->pos());
        c.menu->setActiveAction(c.item);
        EXPECT_EQ(form->StatusText(), c.item->statusTip());
        // Closed before the next case, so one popup is open at a time.
        c.menu->close();
    }
}
