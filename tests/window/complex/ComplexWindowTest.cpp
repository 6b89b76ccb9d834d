/*
 * Plays a user at the complex number panel: fills two fields, presses buttons or keys, and checks
 * the result, captions, protocol, beeps and messages. The fields hold a real and an imaginary
 * part, or a modulus and degrees, depending on the form on show. An operation button takes them as
 * the first operand and leaves the operation pending; equals takes the second operand and
 * computes. Form and pending operation outlive a command, so the order of steps matters in these
 * tests. Results are shown with up to six decimals, degrees with one, and go back into the fields
 * in that rounded state, which explains many of the expected numbers.
 */
#include "tests/window/shell/WindowTest.h"

#include "window/memory/MemoryListModel.h"

#include "window/protocol/ClipboardView.h"
#include "window/widgets/ElidingLabel.h"
#include "window/shell/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QToolTip>

#include <ostream>
#include <string>
#include <vector>

// Failures show the texts, not their code units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Kind = FakePlatform::Kind;

const QString kRho = QStringLiteral("ρ");
const QString kPhi = QStringLiteral("φ");

// The panel shown in the maximum mode, as the user opens it, with the
// protocol on and the sound on.
class ComplexPanel : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form->RSB19Click();
        form->RB7->click();
        // Lets the queued show and layout events run before the visibility is asked for.
        QApplication::processEvents();
        // A failed ASSERT in SetUp keeps the test body from running, so no test starts from
        // another state than the one described above.
        ASSERT_TRUE(form->P5->isVisible());
        ASSERT_TRUE(form->ChB3->isChecked());
        ASSERT_TRUE(form->ChB1->isChecked());
    }

    // Sets the texts directly, without key events, so neither the focus nor the selection rules of
    // typing come into play.
    void Enter(const QString& first, const QString& second)
    {
        form->E1->setText(first);
        form->E2->setText(second);
    }

    QString Shown() const { return form->Lb1->text(); }
    // Both parts in one string, so a single comparison covers the pair: "5|53.1".
    QString Fields() const { return form->E1->text() + QLatin1Char('|') + form->E2->text(); }
    QString Captions() const { return form->RLA->text() + QLatin1Char('|') + form->RLB->text(); }

    QStringList ProtocolLines() const
    {
        const QString text = form->M1->toPlainText();
        // Splitting an empty text would give one empty line, and an empty protocol would then
        // count as 1.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    QString LastLine() const
    {
        const QStringList lines = ProtocolLines();
        return lines.isEmpty() ? QString() : lines.back();
    }

    // Counts since platform.shown was last cleared; tests that press several buttons compare with
    // a count taken earlier.
    int Beeps() const { return platform.Count(Kind::Beep); }

    // The focus is asked for too, because an empty field without it would also have its selection
    // equal to its text.
    bool WholeTextSelected(QLineEdit* field) const
    {
        return field->hasFocus() && field->selectedText() == field->text();
    }

    QString HintOver(QWidget* control)
    {
        Hover(control);
        return form->StatusText();
    }
};

// A result too long for the result line shows its start and its end, so the
// sign stays in sight; the whole text is the tooltip and, on hover, the
// status bar's text. A result that fits is shown whole, with the panel's
// own hint.
TEST_F(ComplexPanel, ALongResultShowsItsStartAndEnd)
{
    auto* line = qobject_cast<ElidingLabel*>(form->Lb1);
    ASSERT_NE(line, nullptr);
    // Beside the result line, in its frame.
    Hover(form->P7, QPoint(305, 35));
    // Kept for the end of the test, where a result that fits must fall back to this hint.
    const QString panelHint = form->StatusText();

    const QString whole = QStringLiteral("-4.00000000093043277E-19 + j-123456.789012345678");
    const QString later = QStringLiteral("-5.1E-19 + j-9123456.78901234567891");
    // The second text is set while the first is still in place, so a tooltip or hint left over
    // from the first would be noticed.
    for (const QString& text : {whole, later}) {
        line->setText(text);
        EXPECT_EQ(Shown(), text) << "the label keeps the whole text";
        const QString shown = line->ShownText();
        EXPECT_TRUE(shown.contains(QChar(u'…'))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(text.left(6))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(text.right(4))) << shown.toStdString();
        // Measured in the label's own font, so the shortened text must really fit, not just be
        // shorter.
        EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width());
        EXPECT_EQ(HintOver(line), text);
        // The status bar's panel is narrower still: it too keeps both ends.
        const auto* status = qobject_cast<ElidingLabel*>(form->SBar->Panel());
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->ShownText().startsWith(text.left(6))) << status->ShownText().toStdString();
        EXPECT_TRUE(status->ShownText().endsWith(text.right(4))) << status->ShownText().toStdString();

        // The tooltip event is sent by hand, which spares the wait for Qt's hover delay.
        QHelpEvent help(QEvent::ToolTip, line->rect().center(), line->mapToGlobal(line->rect().center()));
        QApplication::sendEvent(line, &help);
        EXPECT_EQ(QToolTip::text(), text);
        QToolTip::hideText();
        // Moves the pointer off the line, so that the next round enters it afresh.
        HintOver(form->E1);
    }

    line->setText(QStringLiteral("3 + j4"));
    EXPECT_EQ(line->ShownText(), QStringLiteral("3 + j4"));
    // A text shown whole offers no hint of its own; that is what lets the panel's hint through.
    EXPECT_TRUE(line->Hint().isEmpty());
    EXPECT_EQ(HintOver(line), panelHint);
}

TEST_F(ComplexPanel, ShowingThePanelHidesTheOtherViews)
{
    EXPECT_EQ(form->RL1->text(), QStringLiteral("ОПЕРАЦИИ С КОМПЛЕКСНЫМИ ЧИСЛАМИ"));
    EXPECT_TRUE(form->RB7->isChecked());
    EXPECT_FALSE(form->M1->isVisible());
    EXPECT_FALSE(form->CV1->isVisible());
    EXPECT_TRUE(form->E1->hasFocus());
    EXPECT_EQ(Shown(), QStringLiteral("0 + j0"));
    // These first captions have no blank before the sign, while the commands write "A =" with one.
    // Other tests use this to see that nothing has rewritten the captions.
    EXPECT_EQ(Captions(), QStringLiteral("A=|B="));
}

TEST_F(ComplexPanel, ThreePlusJFourToExponentialAndBack)
{
    Enter(QStringLiteral("3"), QStringLiteral("4"));
    form->RSp14->click();
    EXPECT_FALSE(form->AlgebraicForm);
    EXPECT_TRUE(form->RSp14->isChecked());
    EXPECT_FALSE(form->RSp13->isChecked());
    // The modulus is the root of 9 + 16, and the argument 53.1301 degrees is cut to one decimal in
    // the field as well as in the result.
    EXPECT_EQ(Fields(), QStringLiteral("5|53.1"));
    EXPECT_EQ(Shown(), QStringLiteral("5 * Ej53.1"));
    EXPECT_EQ(Captions(), kRho + QStringLiteral(" =|") + kPhi + QStringLiteral(" ="));
    EXPECT_EQ(LastLine(), QStringLiteral("3 + j4 = 5 * Ej53.1"));
    EXPECT_TRUE(form->E1->hasFocus());
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(HintOver(form->E1), QStringLiteral("Модуль комплексного числа"));
    EXPECT_EQ(HintOver(form->E2), QStringLiteral("Аргумент комплексного числа"));

    // The argument came back with one decimal, so the number is not 3 + j4.
    form->RSp13->click();
    EXPECT_TRUE(form->AlgebraicForm);
    EXPECT_TRUE(form->RSp13->isChecked());
    // 5 * cos 53.1 = 3.002101 and 5 * sin 53.1 = 3.998423; the unrounded argument would have given
    // 3 and 4 back.
    EXPECT_EQ(Shown(), QStringLiteral("3.002101 + j3.998423"));
    EXPECT_EQ(Captions(), QStringLiteral("A =|B ="));
    EXPECT_EQ(LastLine(), QStringLiteral("5 * Ej53.1 = 3.002101 + j3.998423"));
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(HintOver(form->E1), QStringLiteral("Действительная часть комплексного числа"));
    EXPECT_EQ(HintOver(form->E2), QStringLiteral("Мнимая часть комплексного числа"));
}

TEST_F(ComplexPanel, ConversionsToExponentialOnTheAxes)
{
    // Without a real part the argument is 90 or -90 by the sign of the imaginary part, and zero
    // itself goes to 90. A typed -0 counts as plain zero, so -2 with -0 lies at 180 and not at
    // -180.
    struct Case {
        const char* re;
        const char* im;
        const char* shown;
    } cases[] = {
        {"-2", "0", "2 * Ej180"},
        {"-2", "-0", "2 * Ej180"},
        {"0", "0", "0 * Ej90"},
        {"0", "-3", "3 * Ej-90"},
        {"-1", "-1", "1.414214 * Ej-135"},
    };
    for (const Case& c : cases) {
        // The round before left the exponential form on, in which the new parts would be read as
        // modulus and degrees. This click converts and logs as well, which is why only the last
        // line is compared below.
        form->RSp13->click();
        Enter(QString::fromLatin1(c.re), QString::fromLatin1(c.im));
        form->RSp14->click();
        EXPECT_EQ(Shown(), QString::fromUtf8(c.shown)) << c.re << " " << c.im;
        EXPECT_EQ(LastLine(), QStringLiteral("%1 + j%2 = %3").arg(c.re, c.im, QString::fromUtf8(c.shown)));
    }
}

TEST_F(ComplexPanel, JTimesJShowsMinusOneAndReadsBackAtOneHundredEighty)
{
    // The product's imaginary part is a rounding remainder of the order of
    // 1E-20; it shows as 0, and the shown number converts as -1 + j0.
    Enter(QStringLiteral("0"), QStringLiteral("1"));
    form->RSp10->click();
    Enter(QStringLiteral("0"), QStringLiteral("1"));
    form->RSp12->click();
    EXPECT_EQ(Shown(), QStringLiteral("-1 + j0"));
    EXPECT_EQ(LastLine(), QStringLiteral("(0 + j1) * (0 + j1) = -1 + j0"));
    form->RSp14->click();
    // The conversion starts from the 0 in the field; a negative remainder carried along instead
    // would turn the argument into -180.
    EXPECT_EQ(Shown(), QStringLiteral("1 * Ej180"));
}

TEST_F(ComplexPanel, ClearInExponentialForm)
{
    Enter(QStringLiteral("3"), QStringLiteral("4"));
    form->RSp14->click();
    // Leaves an addition pending, so that clearing has an operation, a sign and a first operand to
    // drop.
    form->RSp6->click();
    const int lines = ProtocolLines().size();
    const int beeps = Beeps();

    form->RSp11->click();
    // Clearing keeps the form on show. Its zero in exponential form stands at -90 degrees, whereas
    // converting 0 + j0 gives 90.
    EXPECT_EQ(Fields(), QStringLiteral("0|-90"));
    EXPECT_EQ(Shown(), QStringLiteral("0 * Ej-90"));
    EXPECT_EQ(Captions(), kRho + QStringLiteral(" =|") + kPhi + QStringLiteral(" ="));
    EXPECT_FALSE(form->OperationPending);
    EXPECT_EQ(form->PendingOperation, ' ');
    EXPECT_EQ(form->LB7->text(), QStringLiteral(" "));
    EXPECT_TRUE(form->FirstOperandText.isEmpty());
    EXPECT_TRUE(WholeTextSelected(form->E1));
    // Clearing neither writes to the protocol nor beeps.
    EXPECT_EQ(ProtocolLines().size(), lines);
    EXPECT_EQ(Beeps(), beeps);

    form->RSp13->click();
    form->RSp11->click();
    EXPECT_EQ(Fields(), QStringLiteral("0|0"));
    EXPECT_EQ(Shown(), QStringLiteral("0 + j0"));
    EXPECT_EQ(Captions(), QStringLiteral("A =|B ="));
}

TEST_F(ComplexPanel, AnOperationFromButtonToResult)
{
    Enter(QStringLiteral("1"), QStringLiteral("1"));
    const int beeps = Beeps();
    form->RSp10->click();
    EXPECT_TRUE(form->OperationPending);
    EXPECT_EQ(form->PendingOperation, '*');
    // The sign on show is the button's own caption, which need not be the character kept in
    // PendingOperation.
    EXPECT_EQ(form->LB7->text(), form->RSp10->text());
    EXPECT_EQ(Captions(), QStringLiteral("A1 =|B1 ="));
    EXPECT_EQ(Shown(), QStringLiteral("1 + j1"));
    EXPECT_EQ(form->FirstOperandText, QStringLiteral("1 + j1"));
    // The fields are zeroed and the first one selected, so the second operand can be typed at
    // once.
    EXPECT_EQ(Fields(), QStringLiteral("0|0"));
    EXPECT_TRUE(WholeTextSelected(form->E1));
    EXPECT_EQ(Beeps(), beeps); // operation buttons are silent
    EXPECT_TRUE(ProtocolLines().isEmpty());

    Enter(QStringLiteral("1"), QStringLiteral("-1"));
    form->RSp12->click();
    // (1 + j)(1 - j) = 1 + 1 = 2, and the imaginary parts cancel.
    EXPECT_EQ(Shown(), QStringLiteral("2 + j0"));
    EXPECT_EQ(Fields(), QStringLiteral("2|0"));
    EXPECT_EQ(Captions(), QStringLiteral("A =|B ="));
    // A negative imaginary part keeps its sign after the j: "1 + j-1".
    EXPECT_EQ(ProtocolLines(), QStringList{QStringLiteral("(1 + j1) * (1 + j-1) = 2 + j0")});
    EXPECT_FALSE(form->OperationPending);
    EXPECT_EQ(form->PendingOperation, ' ');
    EXPECT_EQ(form->LB7->text(), QStringLiteral(" "));
    // The first operand's text survives the computation; the next operation button or clearing
    // replaces it.
    EXPECT_EQ(form->FirstOperandText, QStringLiteral("1 + j1"));
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_TRUE(form->E1->hasFocus());

    // The result is the current number of the next operation.
    form->RSp7->click();
    EXPECT_EQ(form->LB7->text(), form->RSp7->text());
    Enter(QStringLiteral("0.5"), QStringLiteral("2"));
    form->RSp12->click();
    EXPECT_EQ(LastLine(), QStringLiteral("(2 + j0) - (0.5 + j2) = 1.5 + j-2"));
}

TEST_F(ComplexPanel, ExpressionsInTheFieldsAreQuotedAsTyped)
{
    Enter(QStringLiteral("2*3"), QStringLiteral("Sqrt(4)"));
    form->RSp6->click();
    // While the operation waits, the result line repeats what was typed, not its value 6 + j2.
    EXPECT_EQ(Shown(), QStringLiteral("2*3 + jSqrt(4)"));
    Enter(QStringLiteral("1+1"), QStringLiteral("-1"));
    form->RSp12->click();
    // The parts are evaluated only for the result: (6 + j2) + (2 - j1) = 8 + j1.
    EXPECT_EQ(LastLine(), QStringLiteral("(2*3 + jSqrt(4)) + (1+1 + j-1) = 8 + j1"));

    Enter(QStringLiteral("1+2"), QStringLiteral("2 * 2"));
    form->RSp14->click();
    // The blanks of "2 * 2" are kept in the quote, though the conversion works with 3 and 4.
    EXPECT_EQ(LastLine(), QStringLiteral("1+2 + j2 * 2 = 5 * Ej53.1"));
}

TEST_F(ComplexPanel, ASecondOperationButtonWhilePendingOnlyShowsTheMessage)
{
    Enter(QStringLiteral("6"), QStringLiteral("8"));
    form->RSp8->click();
    Enter(QStringLiteral("2"), QStringLiteral("0"));
    form->RSp6->click();
    EXPECT_EQ(platform.Texts(Kind::Message),
              QStringList{QStringLiteral("Логическая опреация уже произведена. Нажмите \"=\" для вывода результатов")});
    // The refused button changes nothing: the division still waits, and the second operand stays
    // in the fields for equals.
    EXPECT_EQ(form->PendingOperation, '/');
    EXPECT_EQ(form->LB7->text(), QStringLiteral("/"));
    EXPECT_EQ(Fields(), QStringLiteral("2|0"));
    EXPECT_EQ(form->FirstOperandText, QStringLiteral("6 + j8"));

    form->RSp12->click();
    EXPECT_EQ(LastLine(), QStringLiteral("(6 + j8) / (2 + j0) = 3 + j4"));
}

TEST_F(ComplexPanel, EqualsWithNothingPendingOnlyBeepsAndClearsTheSign)
{
    Enter(QStringLiteral("3"), QStringLiteral("4"));
    // A sign that no command writes, so that the blank found afterwards must come from equals.
    form->LB7->setText(QStringLiteral("?"));
    const int beeps = Beeps();
    form->RSp12->click();
    EXPECT_EQ(Beeps(), beeps + 1);
    EXPECT_EQ(form->LB7->text(), QStringLiteral(" "));
    EXPECT_EQ(Fields(), QStringLiteral("3|4"));
    EXPECT_EQ(Shown(), QStringLiteral("0 + j0"));
    EXPECT_EQ(Captions(), QStringLiteral("A=|B="));
    EXPECT_TRUE(ProtocolLines().isEmpty());
    EXPECT_TRUE(platform.Texts(Kind::Error).isEmpty());
}

TEST_F(ComplexPanel, ExponentialProductKeepsItsUnreducedArgument)
{
    form->RSp14->click();
    Enter(QStringLiteral("2"), QStringLiteral("170"));
    form->RSp10->click();
    EXPECT_EQ(Captions(), kRho + QStringLiteral("1 =|") + kPhi + QStringLiteral("1 ="));
    Enter(QStringLiteral("3"), QStringLiteral("170"));
    form->RSp12->click();
    // The moduli multiply and the degrees add up, 170 + 170 = 340, without folding the sum to -20.
    EXPECT_EQ(Shown(), QStringLiteral("6 * Ej340"));
    EXPECT_EQ(LastLine(), QStringLiteral("(2 * Ej170) * (3 * Ej170) = 6 * Ej340"));
}

TEST_F(ComplexPanel, SwitchingFormWhilePendingConvertsBothOperands)
{
    Enter(QStringLiteral("3"), QStringLiteral("4"));
    form->RSp10->click();
    Enter(QStringLiteral("0"), QStringLiteral("1"));
    form->RSp14->click();
    EXPECT_TRUE(form->OperationPending);
    EXPECT_EQ(form->LB7->text(), form->RSp10->text());
    // The fields hold the second operand at this point, so it is the one converted, shown and
    // logged.
    EXPECT_EQ(Shown(), QStringLiteral("1 * Ej90"));
    // The captions change to the new form but keep their 1 for as long as the operation waits.
    EXPECT_EQ(Captions(), kRho + QStringLiteral("1 =|") + kPhi + QStringLiteral("1 ="));
    EXPECT_EQ(LastLine(), QStringLiteral("0 + j1 = 1 * Ej90"));

    // The first operand was converted exactly, not through its shown text;
    // the protocol quotes it as it was entered.
    form->RSp12->click();
    // 3 + j4 is 5 at 53.13 degrees, and multiplying by 1 at 90 gives 5 at 143.13.
    EXPECT_EQ(Shown(), QStringLiteral("5 * Ej143.1"));
    // One line can mix both forms: the first operand as it was typed, the second as the switch
    // rewrote it.
    EXPECT_EQ(LastLine(), QStringLiteral("(3 + j4) * (1 * Ej90) = 5 * Ej143.1"));
}

TEST_F(ComplexPanel, AFirstOperandAtOneHundredEightyComesBackAtMinusOneHundredEighty)
{
    // There and back while pending, the first operand goes through its
    // stored parts: 1 at 180 degrees becomes -1 with an imaginary part of
    // about -2.7E-19, which lies below the negative real axis.
    form->RSp14->click();
    Enter(QStringLiteral("1"), QStringLiteral("180"));
    form->RSp10->click();
    form->RSp13->click();
    form->RSp14->click();
    // The two switches rewrote the fields too, so the second operand is entered only after them.
    Enter(QStringLiteral("1"), QStringLiteral("0"));
    form->RSp12->click();
    EXPECT_EQ(LastLine(), QStringLiteral("(1 * Ej180) * (1 * Ej0) = 1 * Ej-180"));
}

TEST_F(ComplexPanel, PressingTheFormOnShowConvertsOnceMore)
{
    // Algebraic is on show at start: 3 + j4 is read as modulus 3 at 4 degrees.
    Enter(QStringLiteral("3"), QStringLiteral("4"));
    form->RSp13->click();
    // 3 * cos 4 = 2.992692 and 3 * sin 4 = 0.209269, in degrees.
    EXPECT_EQ(Shown(), QStringLiteral("2.992692 + j0.209269"));
    EXPECT_EQ(LastLine(), QStringLiteral("3 * Ej4 = 2.992692 + j0.209269"));

    Enter(QStringLiteral("3"), QStringLiteral("4"));
    form->RSp14->click();
    form->RSp14->click();
    // The second press reads the fields 5 and 53.1 as 5 + j53.1: the root of 25 + 2819.61 is
    // 53.334885, and the angle is 84.6 degrees.
    EXPECT_EQ(Shown(), QStringLiteral("53.334885 * Ej84.6"));
    EXPECT_EQ(LastLine(), QStringLiteral("5 + j53.1 = 53.334885 * Ej84.6"));
}

TEST_F(ComplexPanel, DivisionByZeroLeavesTheOperationPending)
{
    // A number over zero and zero over zero give different errors. In exponential form the modulus
    // alone makes the divisor zero, whatever its degrees, so 0 at 10 fails as well. The retries
    // work out as (1 + j1) / 2 = 0.5 + j0.5 and as 4 / 2 at 30 - 10 = 20 degrees.
    struct Case {
        bool algebraic;
        const char* first[2];
        const char* zero[2];
        const char* error;
        const char* retry[2];
        const char* line;
    } cases[] = {
        {true, {"1", "1"}, {"0", "0"}, "Floating point division by zero.", {"2", "0"}, "(1 + j1) / (2 + j0) = 0.5 + j0.5"},
        {true, {"0", "0"}, {"0", "0"}, "Invalid floating point operation.", {"1", "0"}, "(0 + j0) / (1 + j0) = 0 + j0"},
        {false, {"4", "30"}, {"0", "10"}, "Floating point division by zero.", {"2", "10"}, "(4 * Ej30) / (2 * Ej10) = 2 * Ej20"},
    };
    for (const Case& c : cases) {
        (c.algebraic ? form->RSp13 : form->RSp14)->click();
        // Gives each round the same clean start; the records are emptied after it, because the
        // form button above writes its own line.
        form->RSp11->click();
        platform.shown.clear();
        form->M1->clear();

        Enter(QString::fromLatin1(c.first[0]), QString::fromLatin1(c.first[1]));
        form->RSp8->click();
        Enter(QString::fromLatin1(c.zero[0]), QString::fromLatin1(c.zero[1]));
        // Taken after the operation button, so it is the first operand's text that must survive
        // the error.
        const QString shownBefore = Shown();
        form->RSp12->click();
        EXPECT_EQ(platform.Texts(Kind::Error), QStringList{QString::fromLatin1(c.error)});
        EXPECT_TRUE(form->OperationPending);
        EXPECT_EQ(form->PendingOperation, '/');
        EXPECT_EQ(form->LB7->text(), QStringLiteral("/"));
        EXPECT_EQ(Fields(), QString::fromLatin1(c.zero[0]) + QLatin1Char('|') + QString::fromLatin1(c.zero[1]));
        EXPECT_EQ(Shown(), shownBefore);
        // The fields themselves evaluate here, so no error mark is logged, unlike with a field
        // that fails.
        EXPECT_TRUE(ProtocolLines().isEmpty());

        // A corrected divisor completes the waiting operation.
        Enter(QString::fromLatin1(c.retry[0]), QString::fromLatin1(c.retry[1]));
        form->RSp12->click();
        EXPECT_FALSE(form->OperationPending);
        EXPECT_EQ(LastLine(), QString::fromLatin1(c.line));
    }
}

// A field that does not evaluate stops each command where it stands.
TEST_F(ComplexPanel, BadFieldInAnOperationButton)
{
    // A finished addition comes first, so that the first operand's text and the result hold known
    // older values that the failing command must not replace.
    Enter(QStringLiteral("1"), QStringLiteral("2"));
    form->RSp6->click();
    Enter(QStringLiteral("1"), QStringLiteral("1"));
    form->RSp12->click();
    ASSERT_EQ(form->FirstOperandText, QStringLiteral("1 + j2"));
    const int lines = ProtocolLines().size();

    Enter(QStringLiteral("5"), QStringLiteral("2+"));
    form->RSp10->click();
    EXPECT_EQ(platform.Texts(Kind::Error), QStringList{QStringLiteral("Синтаксическая ошибка.")});
    // The operation, its sign and the captions are set before the fields are evaluated, so the
    // failure leaves them in place, while the operand's text and the result are still those of the
    // addition.
    EXPECT_TRUE(form->OperationPending);
    EXPECT_EQ(form->PendingOperation, '*');
    EXPECT_EQ(form->LB7->text(), form->RSp10->text());
    EXPECT_EQ(Captions(), QStringLiteral("A1 =|B1 ="));
    EXPECT_EQ(Fields(), QStringLiteral("5|2+"));
    EXPECT_EQ(Shown(), QStringLiteral("2 + j3"));
    EXPECT_EQ(form->FirstOperandText, QStringLiteral("1 + j2"));
    // The engine's error mark is the only line written.
    EXPECT_EQ(ProtocolLines().size(), lines + 1);
    EXPECT_TRUE(LastLine().endsWith(QStringLiteral("Ошибка")));

    // "Очистить" is the way back to a clean state.
    form->RSp11->click();
    EXPECT_FALSE(form->OperationPending);
    EXPECT_EQ(Captions(), QStringLiteral("A =|B ="));
    Enter(QStringLiteral("5"), QStringLiteral("2"));
    form->RSp10->click();
    EXPECT_EQ(form->FirstOperandText, QStringLiteral("5 + j2"));
}

TEST_F(ComplexPanel, BadFieldInAFormSwitch)
{
    Enter(QStringLiteral("3"), QStringLiteral("(4"));
    form->RSp14->click();
    EXPECT_EQ(platform.Texts(Kind::Error), QStringList{QStringLiteral("Не хватает скобочки.")});
    // The form buttons already show the new form; the rest still the old.
    EXPECT_FALSE(form->AlgebraicForm);
    EXPECT_TRUE(form->RSp14->isChecked());
    // The 3 evaluates but "(4" does not, and the fields are rewritten only once both parts are
    // known.
    EXPECT_EQ(Fields(), QStringLiteral("3|(4"));
    EXPECT_EQ(Captions(), QStringLiteral("A=|B="));
    EXPECT_EQ(Shown(), QStringLiteral("0 + j0"));
    EXPECT_EQ(HintOver(form->E1), QStringLiteral("Действительная часть комплексного числа"));
    EXPECT_EQ(ProtocolLines().size(), 1);
    EXPECT_TRUE(LastLine().endsWith(QStringLiteral("Ошибка")));
}

TEST_F(ComplexPanel, BadFieldInCompute)
{
    Enter(QStringLiteral("1"), QStringLiteral("1"));
    form->RSp6->click();
    // The first operand is already stored, so only the computation fails and the addition goes on
    // waiting.
    Enter(QStringLiteral("Ln(0)"), QStringLiteral("1"));
    form->RSp12->click();
    EXPECT_EQ(platform.Texts(Kind::Error), QStringList{QStringLiteral("Выражение под логарифмом меньне нуля.")});
    EXPECT_TRUE(form->OperationPending);
    EXPECT_EQ(form->LB7->text(), QStringLiteral("+"));
    EXPECT_EQ(Fields(), QStringLiteral("Ln(0)|1"));
    EXPECT_EQ(Captions(), QStringLiteral("A1 =|B1 ="));
    EXPECT_EQ(ProtocolLines().size(), 1);
    EXPECT_TRUE(LastLine().endsWith(QStringLiteral("Ошибка")));

    // Correcting the one field is enough: Ln(1) is 0, so the sum is 1 + j2, and the quote still
    // shows the field as typed.
    form->E1->setText(QStringLiteral("Ln(1)"));
    form->RSp12->click();
    EXPECT_EQ(LastLine(), QStringLiteral("(1 + j1) + (Ln(1) + j1) = 1 + j2"));
}

// The protocol head belongs to the command that set it: after a statistic
// (whose head is its label) and after "=" (whose head is its expression), a
// field that does not evaluate is logged under its own text.
TEST_F(ComplexPanel, AFieldThatFailsIsLoggedUnderItsOwnTextAfterAStatistic)
{
    // An ordinary calculation first, so that the head holds "2+2 = " and a failure logged under a
    // leftover head would show it.
    form->CB1->lineEdit()->setText(QStringLiteral("2+2"));
    form->SB6->click();
    form->MemoryItems->Replace(std::vector<std::string>{"1", "2", "3"});
    form->N87->trigger();
    ASSERT_EQ(ProtocolLines(), (QStringList{QStringLiteral("2+2 = 4"), QStringLiteral("Сумма чисел в списке памяти = 6")}));
    EXPECT_EQ(form->ProtocolHead, QStringLiteral("2+2 = ")) << "the statistic gives the head back";

    // The order of the rows matters. The operation button in the second row leaves its addition
    // pending although its field fails, and equals in the third row needs a pending operation, as
    // it would otherwise only beep without evaluating the fields.
    const struct {
        QString first, second;
        void (TForm1::*command)();
        const char* line;
    } cases[] = {
        {QStringLiteral("abc"), QStringLiteral("1"), &TForm1::RSp14Click, "abc = Ошибка"},
        {QStringLiteral("3"), QStringLiteral("4+"), &TForm1::RSp6Click, "4+ = Ошибка"},
        {QStringLiteral("Ln(0)"), QStringLiteral("1"), &TForm1::RSp12Click, "Ln(0) = Ошибка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        platform.shown.clear();
        Enter(c.first, c.second);
        form->Dispatch([&] { (form.get()->*c.command)(); });
        EXPECT_EQ(platform.Texts(Kind::Error).size(), 1);
        // The line names the field that failed: "4+" is the second one, reached because 3
        // evaluates.
        EXPECT_EQ(LastLine(), QString::fromUtf8(c.line));
        EXPECT_EQ(form->ProtocolHead, QStringLiteral("2+2 = "));
    }
}

TEST_F(ComplexPanel, NothingIsLoggedWhileTheProtocolIsOff)
{
    form->ChB3->setChecked(false);
    Enter(QStringLiteral("3"), QStringLiteral("4"));
    form->RSp14->click();
    form->RSp6->click();
    Enter(QStringLiteral("1"), QStringLiteral("0"));
    form->RSp12->click();
    // The sum starts from the rounded fields 5 and 53.1: 4.002101 + j3.998423 has the modulus
    // 5.657226, where an exact 4 + j4 would show 5.656854.
    EXPECT_EQ(Shown(), QStringLiteral("5.657226 * Ej45"));
    EXPECT_TRUE(ProtocolLines().isEmpty());
}

TEST_F(ComplexPanel, KeysInTheFields)
{
    Enter(QStringLiteral("3"), QStringLiteral("4"));
    form->E1->setFocus();
    QTest::keyClick(form->E1, Qt::Key_Return);
    EXPECT_TRUE(WholeTextSelected(form->E2));

    QTest::keyClick(form->E2, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(form->E1->hasFocus());

    form->RSp6->click();
    Enter(QStringLiteral("1"), QStringLiteral("1"));
    // The operation button has put the focus in the first field, so it is moved by hand to where
    // Enter means equals.
    form->E2->setFocus();
    QTest::keyClick(form->E2, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(LastLine(), QStringLiteral("(3 + j4) + (1 + j1) = 4 + j5"));
    EXPECT_TRUE(WholeTextSelected(form->E1));

    // Enter in the second field with nothing pending computes nothing.
    form->E2->setFocus();
    QTest::keyClick(form->E2, Qt::Key_Return);
    // Still the one line of the addition above, so the key logged nothing.
    EXPECT_EQ(ProtocolLines().size(), 1);
    EXPECT_TRUE(WholeTextSelected(form->E1));

    // A failing field ends the key's command before the focus moves on.
    form->RSp6->click();
    Enter(QStringLiteral("2+"), QStringLiteral("1"));
    form->E2->setFocus();
    QTest::keyClick(form->E2, Qt::Key_Return);
    EXPECT_EQ(platform.Texts(Kind::Error), QStringList{QStringLiteral("Синтаксическая ошибка.")});
    EXPECT_TRUE(form->OperationPending);
    // Reaching the first field is the last step of the key's command, and the error comes before
    // it.
    EXPECT_FALSE(form->E1->hasFocus());
}

} // namespace
