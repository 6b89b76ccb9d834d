#include "window/protocol/ClipboardView.h"
#include "window/widgets/LongLines.h"
#include "tests/window/shell/WindowTest.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

TEST(LongLines, ALineIsLongPastTheLimitWhateverEndsTheLinesAroundIt)
{
    const QString limit(kLongLine, QLatin1Char('9'));
    EXPECT_FALSE(HasLongLine(QString()));
    EXPECT_FALSE(HasLongLine(limit));
    EXPECT_TRUE(HasLongLine(limit + QLatin1Char('9')));
    for (const char* end : {"\n", "\r", "\r\n", "\u2029"}) {
        SCOPED_TRACE(end);
        EXPECT_FALSE(HasLongLine(limit + QString::fromUtf8(end) + limit));
        EXPECT_TRUE(HasLongLine(QStringLiteral("1") + QString::fromUtf8(end) + limit + QLatin1Char('9')));
    }
}

using ClipboardViewTest = WindowTest;

// A megabyte of text without a blank on the clipboard used to keep the
// window busy for more than a minute while the view wrapped it at word
// boundaries.
TEST_F(ClipboardViewTest, AMegabyteLineIsShownWholeAndWrapsAnywhere)
{
    form->RSB19Click();
    form->RB4->setChecked(true);
    ASSERT_TRUE(form->CV1->isVisible());
    QPlainTextEdit* box = form->CV1->TextBox();

    const QString line = QStringLiteral("1+").repeated(1 << 19);
    QGuiApplication::clipboard()->setText(line);
    EXPECT_EQ(box->toPlainText(), line);
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAnywhere);

    // Ordinary text wraps at word boundaries again.
    QGuiApplication::clipboard()->setText(QStringLiteral("два плюс два\n2+2"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("два плюс два\n2+2"));
    EXPECT_EQ(box->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

} // namespace
