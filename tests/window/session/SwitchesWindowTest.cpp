// The precision, the notation boxes and the settings switches, through the
// real widgets.
#include "tests/window/session/SessionFixture.h"

#include "window/layout/ControlProperties.h"
#include "window/widgets/SpinButton.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <array>

namespace {

using Switches = SessionTest;

// Press and release go out as two events. A half steps on the press and repeats while it is held,
// so the immediate release keeps one call to one step.
void Press(QToolButton* half)
{
    QTest::mousePress(half, Qt::LeftButton);
    QTest::mouseRelease(half, Qt::LeftButton);
}

// The number in the caption is the count of # signs after the point in the picture; at 0 the point
// goes too, leaving "0".
struct SpinCase {
    const char* start;
    bool up;
    int presses;
    const char* caption;
    const char* picture;
};

TEST_F(Switches, ThePrecisionStepsWithinZeroAndThirtyTwo)
{
    // The last two cases press past a limit: from 31 the first of three presses reaches 32 and the
    // other two change nothing, and from 1 the first reaches 0 and the rest stay there.
    const SpinCase cases[] = {
        {"6", true, 1, "7", "0.#######"},
        {"6", false, 2, "4", "0.####"},
        {"31", true, 3, "32", "0.################################"},
        {"1", false, 3, "0", "0"},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.start);
        // The start is given only as the caption's text, so the step has to count from what the
        // label shows.
        form->RL2->setText(QString::fromLatin1(c.start));
        for (int i = 0; i < c.presses; ++i)
            Press(c.up ? form->RSB1->Top() : form->RSB1->Bottom());
        EXPECT_EQ(form->RL2->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(form->ResultFormat, c.picture);
    }
}

TEST_F(Switches, HoldingAHalfStepsAtOnceThenRepeats)
{
    form->RL2->setText(QStringLiteral("6"));
    QTest::mousePress(form->RSB1->Top(), Qt::LeftButton);
    // Checked before any waiting, so this 7 can come only from the press itself.
    EXPECT_EQ(form->RL2->text(), QStringLiteral("7"));
    // The wait runs the event loop, which lets the repeats happen. At least 9 afterwards means two
    // or more repeats on top of the first step to 7.
    QTest::qWait(1000);
    const int held = form->RL2->text().toInt();
    EXPECT_GE(held, 9);
    QTest::mouseRelease(form->RSB1->Top(), Qt::LeftButton);
    // The release ends the repeat without adding a step of its own.
    EXPECT_EQ(form->RL2->text().toInt(), held);
}

TEST_F(Switches, ANewPictureAppliesFromTheNextResult)
{
    Put("1/3");
    Click(form->SB6);
    Press(form->RSB1->Bottom());
    // The precision is already five here, but the result on the line keeps its six digits; only
    // the second evaluation gives 0.33333.
    EXPECT_EQ(Text(), QStringLiteral("0.333333"));
    Put("1/3");
    Click(form->SB6);
    EXPECT_EQ(Text(), QStringLiteral("0.33333"));
}

TEST_F(Switches, MoneyOverridesAndThenGivesBackTheKeptPicture)
{
    form->ChB5->setChecked(true);
    EXPECT_EQ(form->ResultFormat, "0.######E-0");
    EXPECT_EQ(OwnHint(form->ChB5), QStringLiteral("Экспоненциальная нотация включена"));

    form->ChB7->setChecked(true);
    EXPECT_EQ(form->ResultFormat, ",0.00;-,0.00");
    EXPECT_EQ(OwnHint(form->ChB7), QStringLiteral("Денежное представление ответов включено"));
    // While money is on, the exponent box and the spin button are disabled, so the kept picture
    // cannot change underneath it.
    EXPECT_FALSE(form->ChB5->isEnabled());
    EXPECT_FALSE(form->RSB1->isEnabled());
    Put("1000*1.5");
    Click(form->SB6);
    // The digit grouping may be a no-break, narrow no-break or plain space, so all three are
    // removed. This also takes the blanks around the equals sign, hence "1000*1.5=1500.00".
    EXPECT_EQ(Protocol().back().remove(QChar(0xA0)).remove(QChar(0x202F)).remove(QChar(' ')),
              QStringLiteral("1000*1.5=1500.00"));

    // The exponent box is still checked, so its picture has to return here, not the plain one;
    // that comes back only when the box is cleared below.
    form->ChB7->setChecked(false);
    EXPECT_EQ(form->ResultFormat, "0.######E-0");
    EXPECT_EQ(OwnHint(form->ChB7), QStringLiteral("Денежное представление ответов выключено"));
    EXPECT_TRUE(form->ChB5->isEnabled());
    EXPECT_TRUE(form->RSB1->isEnabled());

    form->ChB5->setChecked(false);
    EXPECT_EQ(form->ResultFormat, "0.######");
    EXPECT_EQ(OwnHint(form->ChB5), QStringLiteral("Экспоненциальная нотация выключена"));
    EXPECT_TRUE(LineHasFocus());
}

TEST_F(Switches, TheSettingsTakeEffectAtOnce)
{
    form->RB6->setChecked(true);
    EXPECT_FALSE(form->DegreeMode);
    EXPECT_FALSE(form->RB5->isChecked());
    form->RB5->setChecked(true);
    EXPECT_TRUE(form->DegreeMode);
    // The sine of 90 is 1 only in degrees; in radians it would be about 0.894.
    Put("Sin(90)");
    Click(form->SB6);
    EXPECT_EQ(Text(), QStringLiteral("1"));

    form->ChB1->setChecked(false);
    Put("2+2");
    Click(form->SB6);
    // Nothing clears the count after the Sin(90) evaluation, so exactly one beep also means that
    // one, made before ChB1 was switched off, was silent.
    EXPECT_EQ(Beeps(), 1);

    // Word wrap turns over on every change, whatever it was.
    const auto wrap = form->M1->lineWrapMode();
    form->ChB4->setChecked(!form->ChB4->isChecked());
    EXPECT_NE(form->M1->lineWrapMode(), wrap);
    form->ChB4->setChecked(!form->ChB4->isChecked());
    EXPECT_EQ(form->M1->lineWrapMode(), wrap);

    form->ChB6->setChecked(false);
    EXPECT_EQ(OwnHint(form->ChB6), QStringLiteral("Окно не центрируется при смене размера"));
    form->ChB6->setChecked(true);
    EXPECT_EQ(OwnHint(form->ChB6), QStringLiteral("Окно центрируется при смене размера"));
    EXPECT_TRUE(LineHasFocus());
}

// A window whose settings file lives in a folder of its own.
class SavingSwitch : public SessionTest {
protected:
    // The settings file is placed beside programFile. The tests here switch saving off, which
    // deletes that file, so it must lie in the temporary folder.
    TForm1::Options Options() const override
    {
        TForm1::Options options = SessionTest::Options();
        options.programFile = folder.filePath(QStringLiteral("quillar"));
        return options;
    }
    QTemporaryDir folder;
};

// A switch takes a click anywhere in the area the layout gives it, as a
// Windows switch does, not only over its box and caption: "Сохранять
// параметры" is 153 pixels wide and its caption ends near 136.
TEST_F(SavingSwitch, AClickAnywhereInASwitchsAreaTogglesIt)
{
    form->RSB19Click();
    const char* const radios[] = {"RB1", "RB2", "RB5", "RB6", "RB3", "RB4", "RB7"};
    const char* const boxes[] = {"ChB1", "ChB2", "ChB3", "ChB4", "ChB5", "ChB6", "ChB7"};
    // The last column of pixels, half way down, and the bottom right corner.
    const auto spots = [](const QWidget* control) {
        // Coordinates start at 0, so a switch 153 pixels wide is clicked at x = 152, well past a
        // caption ending near 136.
        return std::array<QPoint, 2>{QPoint(control->width() - 1, control->height() / 2),
                                     QPoint(control->width() - 1, control->height() - 1)};
    };
    for (const char* name : radios) {
        auto* radio = form->findChild<QRadioButton*>(QString::fromLatin1(name));
        ASSERT_NE(radio, nullptr) << name;
        for (const QPoint spot : spots(radio)) {
            // Another radio of its panel first, so that the click has
            // something to change.
            for (QObject* sibling : radio->parent()->children())
                if (auto* other = qobject_cast<QRadioButton*>(sibling); other && other != radio) {
                    // A checked radio in an exclusive group cannot be cleared by unchecking it;
                    // checking a sibling is what clears it.
                    other->setChecked(true);
                    break;
                }
            ASSERT_FALSE(radio->isChecked()) << name;
            QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, spot);
            EXPECT_TRUE(radio->isChecked()) << name << " clicked at " << spot.x() << "," << spot.y();
        }
    }
    for (const char* name : boxes) {
        auto* box = form->findChild<QCheckBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        for (const QPoint spot : spots(box)) {
            // The second spot's click undoes the first, so each box ends as it began. ChB5 is
            // therefore enabled again once ChB7 is done.
            const bool before = box->isChecked();
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, spot);
            EXPECT_NE(box->isChecked(), before) << name << " clicked at " << spot.x() << "," << spot.y();
        }
    }
    // Outside the area nothing changes.
    const bool saving = form->RB1->isChecked();
    // geometry() is in the parent's coordinates, so the click is sent to the parent, 4 pixels to
    // the right of the radio's edge.
    QTest::mouseClick(form->RB1->parentWidget(), Qt::LeftButton, Qt::NoModifier,
                      form->RB1->geometry().topRight() + QPoint(4, 2));
    EXPECT_EQ(form->RB1->isChecked(), saving);
}

TEST_F(SavingSwitch, NotSavingDeletesTheSettingsFileAtOnce)
{
    const QString file = form->IniFileName;
    // Asserted before the file is opened for writing, which would empty a settings file found
    // elsewhere.
    ASSERT_EQ(QFileInfo(file).absolutePath(), QDir(folder.path()).absolutePath());
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();

    // Saving is switched on first, so that checking RB2 below is a real change, and the file is
    // seen to survive this step.
    form->RB1->setChecked(true);
    EXPECT_TRUE(form->SaveSettings);
    EXPECT_TRUE(QFile::exists(file));

    form->RB2->setChecked(true);
    EXPECT_FALSE(form->SaveSettings);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_TRUE(LineHasFocus());
}

} // namespace
