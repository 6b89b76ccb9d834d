#include "tests/window/protocol/ProtocolWindowFixture.h"

#include "window/shell/ClipboardView.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

using Kind = FakePlatform::Kind;
using ClipboardWindow = ProtocolWindow;
const QString kNoText = QStringLiteral("В буфере обмена нет текстовой информации");

void PutPicture()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(picture);
}

TEST_F(ClipboardWindow, CopyPutsTheSelectionOrTheWholeLine)
{
    form->ChB1->setChecked(true);
    const struct {
        const char* name;
        QString line;
        int selStart, selLength;
        QString copied;
    } cases[] = {
        {"nothing selected", QStringLiteral("2+3*4"), 2, 0, QStringLiteral("2+3*4")},
        {"a selection", QStringLiteral("2+3*4"), 2, 3, QStringLiteral("3*4")},
        {"empty line", QString(), 0, 0, QString()},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QStringLiteral("old"));
        SetLine(c.line, c.selStart, c.selLength);
        platform.shown.clear();
        form->RxSpeedButton30->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied) << c.name;
        EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasText()) << c.name;
        EXPECT_EQ(platform.Count(Kind::Beep), 1) << c.name;
        // The line keeps its text and selection.
        EXPECT_EQ(form->Line().selStart, static_cast<std::size_t>(c.selStart)) << c.name;
        EXPECT_EQ(form->Line().selLength, static_cast<std::size_t>(c.selLength)) << c.name;
    }
    SetLine(QStringLiteral("7*7"), 3, 0);
    form->N1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("7*7"));
}

// In the expression line Ctrl+C and Ctrl+V are this program's commands, not
// the edit field's own clipboard keys.
TEST_F(ClipboardWindow, ClipboardKeysInTheLineAreTheCommands)
{
    QLineEdit* edit = form->CB1->lineEdit();
    edit->setFocus();
    SetLine(QStringLiteral("2"), 1, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(LineText(), QStringLiteral("2(3)"));

    SetLine(QStringLiteral("2(3)"), 4, 0);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2(3)"));
}

TEST_F(ClipboardWindow, DoubleClickOnTheLineCopiesIt)
{
    SetLine(QStringLiteral("12+34"), 5, 0);
    QLineEdit* edit = form->CB1->lineEdit();
    QTest::mouseDClick(edit, Qt::LeftButton, {}, edit->rect().center());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("12+34"));
    EXPECT_EQ(LineText(), QStringLiteral("12+34"));
}

TEST_F(ClipboardWindow, PasteAppendsOrWrapsInBrackets)
{
    form->ChB1->setChecked(true);
    const struct {
        const char* name;
        QString line;
        int selStart, selLength;
        QString clipboard;
        QString expected;
        int caret;
        bool refocused;
    } cases[] = {
        {"after an operator, blanks and all", QStringLiteral("2*"), 2, 0, QStringLiteral(" 3 "),
         QStringLiteral("2* 3 "), 5, true},
        {"after an operand, at the caret", QStringLiteral("2"), 1, 0, QStringLiteral("3"), QStringLiteral("2(3)"), 4,
         false},
        {"over a selection", QStringLiteral("12"), 0, 1, QStringLiteral("5+5"), QStringLiteral("(5+5)2"), 5, false},
        {"into an empty line", QString(), 0, 0, QStringLiteral("1e3"), QStringLiteral("1e3"), 3, true},
    };
    for (const auto& c : cases) {
        form->M1->setFocus();
        SetLine(c.line, c.selStart, c.selLength);
        QGuiApplication::clipboard()->setText(c.clipboard);
        platform.shown.clear();
        form->RxSpeedButton31->click();
        EXPECT_EQ(LineText(), c.expected) << c.name;
        EXPECT_EQ(form->CB1->lineEdit()->cursorPosition(), c.caret) << c.name;
        EXPECT_EQ(form->UndoText, c.line) << c.name;
        EXPECT_EQ(platform.Count(Kind::Beep), 1) << c.name;
        EXPECT_TRUE(Messages().isEmpty()) << c.name;
        // Only the appending paste moves the focus to the line.
        EXPECT_EQ(form->CB1->lineEdit()->hasFocus(), c.refocused) << c.name;
    }
}

TEST_F(ClipboardWindow, PasteWithoutTextSaysSoForBothTargets)
{
    const struct {
        const char* name;
        std::function<void()> fill;
        QString intoProtocol;
    } cases[] = {
        {"blanks only", [] { QGuiApplication::clipboard()->setText(QStringLiteral("   ")); },
         QStringLiteral("К сожалению в буфере обмена пуст")},
        {"empty text", [] { QGuiApplication::clipboard()->setText(QString()); },
         QStringLiteral("К сожалению в буфере обмена пуст")},
        {"a picture", PutPicture, kNoText},
        {"nothing", [] { QGuiApplication::clipboard()->clear(); }, kNoText},
    };
    SetProtocol({QStringLiteral("1+1 = 2")});
    for (const auto& c : cases) {
        c.fill();
        SetLine(QStringLiteral("2"), 1, 0);
        form->M1->setFocus();
        platform.shown.clear();
        form->N2->trigger();
        EXPECT_EQ(Messages(), QStringList{kNoText}) << c.name;
        EXPECT_EQ(LineText(), QStringLiteral("2")) << c.name;
        EXPECT_EQ(form->UndoText, QStringLiteral("2")) << c.name;
        EXPECT_TRUE(form->CB1->lineEdit()->hasFocus()) << c.name;

        platform.shown.clear();
        form->N29->trigger();
        EXPECT_EQ(Messages(), QStringList{c.intoProtocol}) << c.name;
        EXPECT_EQ(ProtocolLines(), QStringList{QStringLiteral("1+1 = 2")}) << c.name;
    }
}

TEST_F(ClipboardWindow, PasteIntoTheProtocolReplacesItsSelection)
{
    SetProtocol({QStringLiteral("1+1 = 2")});
    SelectInProtocol(0, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ny"));
    form->N29Click();
    EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("x"), QStringLiteral("y = 2")}));
    EXPECT_TRUE(form->M1->hasFocus());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(platform.Count(Kind::Beep), 0);
}

TEST_F(ClipboardWindow, ClickOnTheClipboardViewPastesIntoTheLine)
{
    form->RB4->setChecked(true);
    ASSERT_TRUE(form->CV1->isVisible());
    SetLine(QStringLiteral("4-"), 2, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    QWidget* text = form->CV1->TextBox()->viewport();
    QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
    EXPECT_EQ(LineText(), QStringLiteral("4-1"));
}

// The view follows the clipboard by itself: text, a picture, nothing, and
// content it cannot show.
TEST_F(ClipboardWindow, ClipboardViewShowsWhatTheClipboardHolds)
{
    form->RB4->setChecked(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("2+2"));
    QApplication::processEvents();
    EXPECT_TRUE(form->CV1->TextBox()->isVisible());
    EXPECT_EQ(form->CV1->TextBox()->toPlainText(), QStringLiteral("2+2"));

    PutPicture();
    QApplication::processEvents();
    EXPECT_TRUE(form->CV1->PictureBox()->isVisible());
    EXPECT_FALSE(form->CV1->PictureBox()->pixmap().isNull());

    QGuiApplication::clipboard()->clear();
    QApplication::processEvents();
    EXPECT_EQ(form->CV1->PictureBox()->text(), QStringLiteral("Буфер обмена пуст"));

    auto* other = new QMimeData;
    other->setData(QStringLiteral("application/x-quillar-test"), QByteArray("1"));
    QGuiApplication::clipboard()->setMimeData(other);
    QApplication::processEvents();
    EXPECT_EQ(form->CV1->PictureBox()->text(), QStringLiteral("Неизвестный формат данных в буфере обмена"));
}

// A text beyond the view's budget shows its beginning and says how much is
// left out, so that a clipboard of tens of megabytes cannot stop the window.
TEST_F(ClipboardWindow, ClipboardViewShowsAtMostItsBudgetOfText)
{
    form->RB4->setChecked(true);
    const QString within(kShownClipboardText, QLatin1Char('7'));
    const QString pair = QString::fromUtf8("😀");
    const struct {
        const char* what;
        QString text;
        QString shown;
    } cases[] = {
        {"within the budget", within, within},
        {"one line of 8 M characters", QString(8 * kShownClipboardText, QLatin1Char('1')),
         QString(kShownClipboardText, QLatin1Char('1')) + QStringLiteral("\n\n[Показана только часть текста. Не показано знаков: 7340032]")},
        {"a character of two units across the budget", within.left(kShownClipboardText - 1) + pair + pair,
         within.left(kShownClipboardText - 1) + QStringLiteral("\n\n[Показана только часть текста. Не показано знаков: 2]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(c.text);
        QApplication::processEvents();
        EXPECT_TRUE(form->CV1->TextBox()->toPlainText() == c.shown);
    }
}

} // namespace
