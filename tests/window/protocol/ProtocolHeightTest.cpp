// A protocol far taller than a rich-text layout can take (about eight million
// pixels), and type of any size: the window answers, shows its end and takes
// new lines. The same at a million lines is bench/protocol/scale.sh.
#include "tests/window/protocol/ProtocolWindowFixture.h"

#include "window/protocol/DocumentConversion.h"

#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {

using namespace std::chrono_literals;
using Kind = FakePlatform::Kind;
using ProtocolHeight = ProtocolWindow;

// An RTF protocol of numbered lines in one size.
QByteArray RtfLines(int lines, int halfPoints)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs" + QByteArray::number(halfPoints) + " ";
    for (int i = 0; i < lines; ++i)
        rtf += QByteArray::number(i) + "\\par\n";
    return rtf + "}";
}

// The same as a paste from another program: HTML with plain text beside it.
QMimeData* HtmlLines(int lines, const char* fontSize)
{
    QString html = QStringLiteral("<html><body>");
    QString text;
    for (int i = 0; i < lines; ++i) {
        html += QStringLiteral("<p style=\"font-size:%1\">%2</p>").arg(QLatin1String(fontSize)).arg(i);
        text += QString::number(i) + QLatin1Char('\n');
    }
    auto* data = new QMimeData;
    data->setHtml(html + QStringLiteral("</body></html>"));
    data->setText(text);
    return data;
}

// The caret's line is in view.
bool CaretShown(const QPlainTextEdit& edit)
{
    return edit.viewport()->rect().contains(edit.cursorRect());
}

TEST_F(ProtocolHeight, AProtocolTallerThanARichTextLayoutTakesShowsItsEndAndTakesNewLines)
{
    const struct {
        const char* name;
        std::function<void()> fill;
        int lines;
    } cases[] = {
        {"a file of 4,000 lines in 1500-point type",
         [this] {
             QFile file(Path(QStringLiteral("huge-type.doc")));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(RtfLines(4000, 3000));
             file.close();
             platform.fileAnswers = {file.fileName()};
             form->RSPB8Click();
         },
         4000},
        {"80,000 lines of the program given 72-point type with the font command",
         [this] {
             for (int i = 0; i < 80000; ++i)
                 form->AppendProtocolLine(QString::number(i));
             form->ProtocolLines->Flush();
             form->M1->selectAll();
             platform.inFontDialog = [](ProtocolFontDialog& dialog) {
                 QFont font(QStringLiteral("DejaVu Sans"));
                 font.setPointSize(72);
                 dialog.Select(font, QColor(0, 0, 0));
             };
             form->N110Click();
         },
         80000},
        {"a paste of 80,000 lines in 100-pixel type",
         [this] {
             QGuiApplication::clipboard()->setMimeData(HtmlLines(80000, "100px"));
             form->N29Click();
         },
         80000},
    };
    for (const auto& c : cases) {
        form->M1->clear();
        platform.shown.clear();
        HangGuard guard(120s, c.name);
        c.fill();
        QApplication::processEvents();
        ASSERT_EQ(form->M1->document()->blockCount(), c.lines) << c.name;
        EXPECT_TRUE(platform.Texts(Kind::Message).isEmpty()) << c.name;

        // Ctrl+End shows the last line, which the layout reaches only past
        // the height it cannot take.
        form->M1->setFocus();
        QTest::keyClick(form->M1, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(form->M1->textCursor().atEnd()) << c.name;
        EXPECT_TRUE(CaretShown(*form->M1)) << c.name;

        // An evaluation still writes its line at the end, in view.
        form->CB1->lineEdit()->setText(QStringLiteral("2+2"));
        form->SB6Click();
        QApplication::processEvents();
        EXPECT_EQ(form->M1->document()->lastBlock().text(), QStringLiteral("2+2 = 4")) << c.name;
        EXPECT_EQ(form->M1->document()->blockCount(), c.lines + 1) << c.name;
        EXPECT_TRUE(CaretShown(*form->M1)) << c.name;
    }
}

// The protocol scrolls by lines, so a line taller than the window could not
// be seen whole: type above 72 points comes in at 72 points, from a file, a
// paste or the font dialog, and is saved so; smaller type as it is.
TEST_F(ProtocolHeight, TypeAboveSeventyTwoPointsIsShownAndSavedAtSeventyTwo)
{
    const auto open = [this](int halfPoints) {
        QFile file(Path(QStringLiteral("type.doc")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(RtfLines(1, halfPoints));
        file.close();
        platform.yesNoAnswers = {true};
        platform.fileAnswers = {file.fileName()};
        form->RSPB8Click();
    };
    const auto paste = [this](const char* fontSize) {
        form->M1->clear();
        QGuiApplication::clipboard()->setMimeData(HtmlLines(1, fontSize));
        form->N29Click();
    };
    const auto fontDialog = [this](int points) {
        SetProtocol({QStringLiteral("0")});
        SelectInProtocol(0, 1);
        platform.inFontDialog = [points](ProtocolFontDialog& dialog) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSize(points);
            dialog.Select(font, QColor(0, 0, 0));
        };
        form->N110Click();
    };
    const struct {
        const char* name;
        std::function<void()> fill;
        int halfPoints;
    } cases[] = {
        {"a file at 1500 points", [&] { open(3000); }, 144},
        {"a file at 73 points", [&] { open(146); }, 144},
        {"a file at 72 points", [&] { open(144); }, 144},
        {"a file at 20 points", [&] { open(40); }, 40},
        {"a paste at 200 points", [&] { paste("200pt"); }, 144},
        {"a paste at 1000 pixels", [&] { paste("1000px"); }, 144},
        {"a paste at 24 pixels", [&] { paste("24px"); }, 36},
        {"the font dialog at 400 points", [&] { fontDialog(400); }, 144},
        {"the font dialog at 30 points", [&] { fontDialog(30); }, 60},
    };
    for (const auto& c : cases) {
        c.fill();
        const protocol::Document shown = protocol::FromTextDocument(*form->M1->document());
        ASSERT_FALSE(shown.lines.empty()) << c.name;
        ASSERT_FALSE(shown.lines[0].runs.empty()) << c.name;
        EXPECT_EQ(shown.lines[0].runs[0].format.halfPoints, c.halfPoints) << c.name;
        EXPECT_EQ(shown.lines[0].Text(), "0") << c.name;

        // Each case replaces the file of the case before: Yes to the question.
        platform.yesNoAnswers = {true};
        platform.fileAnswers = {Path(QStringLiteral("saved.doc"))};
        form->RxSpeedButton2Click();
        platform.yesNoAnswers.clear();
        QFile saved(Path(QStringLiteral("saved.doc")));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray rtf = saved.readAll();
        EXPECT_TRUE(rtf.contains("\\fs" + QByteArray::number(c.halfPoints))) << c.name;
        EXPECT_FALSE(rtf.contains("\\fs3000")) << c.name;
    }
}

} // namespace
