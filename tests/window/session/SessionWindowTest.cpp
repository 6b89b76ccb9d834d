/*
 * Runs a real window through focus changes and direct evaluations and checks what each leaves in
 * the expression line, the protocol and the formatted result. The protocol checks read the plain
 * text of M1, while the result checks pass the value from EvaluateText on to FormatValue, so the
 * angle mode and the picture are tested without the line.
 */
#include "tests/window/shell/WindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

using SessionWindow = WindowTest;

// An empty protocol gives an empty string: splitting empty text yields one empty item.
QString LastProtocolLine(TForm1& form)
{
    QStringList lines = form.M1->toPlainText().split(QChar('\n'));
    return lines.isEmpty() ? QString() : lines.back();
}

TEST_F(SessionWindow, TheLineKeepsItsSelectionWhenTheFocusLeaves)
{
    form->RSB19Click(); // the protocol shows in the maximum mode
    form->CB1->setFocus();
    form->CB1->lineEdit()->setText(QStringLiteral("2+3*4"));
    form->CB1->lineEdit()->setSelection(0, 3);
    form->M1->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(form->CB1->lineEdit()->hasFocus());
    LineState line = form->Line();
    EXPECT_EQ(form->CB1->lineEdit()->text(), QStringLiteral("2+3*4"));
    EXPECT_EQ(line.text, u"2+3*4");
    EXPECT_EQ(line.selStart, 0u);
    EXPECT_EQ(line.selLength, 3u);
    EXPECT_EQ(line.Selected(), u"2+3");
}

TEST_F(SessionWindow, EngineErrorsWriteTheProtocolHeadAndTheMark)
{
    form->ChB3->setChecked(true);
    // EvaluateText is called directly, so the head is set by hand; the failure adds the mark after
    // it and throws.
    form->ProtocolHead = QStringLiteral("2/0 = ");
    EXPECT_THROW(form->EvaluateText(QStringLiteral("2/0")), ERxParserError);
    EXPECT_EQ(LastProtocolLine(*form), QStringLiteral("2/0 = Ошибка"));
    EXPECT_TRUE(form->CB1->lineEdit()->hasFocus());

    const int blocks = form->M1->document()->blockCount();
    form->ChB3->setChecked(false);
    EXPECT_THROW(form->EvaluateText(QStringLiteral("2/0")), ERxParserError);
    EXPECT_EQ(form->M1->document()->blockCount(), blocks);
}

TEST_F(SessionWindow, ResultsFollowTheAngleModeAndThePicture)
{
    form->DegreeMode = true;
    EXPECT_EQ(form->FormatValue(form->EvaluateText(QStringLiteral("Sin(30)"))), QStringLiteral("0.5"));
    form->DegreeMode = false;
    EXPECT_EQ(form->FormatValue(form->EvaluateText(QStringLiteral("PI"))), QStringLiteral("3.141593"));
    // IsExpFmt builds the picture from the digit count in RL2: "2" gives "0.##", so 2/3 shows as
    // 0.67.
    form->RL2->setText(QStringLiteral("2"));
    form->IsExpFmt();
    EXPECT_EQ(form->ResultFormat, "0.##");
    EXPECT_EQ(form->FormatValue(2.0L / 3), QStringLiteral("0.67"));
}

} // namespace
