// The expression line's bound of 1,048,576 characters on every path that
// writes the line: a text beyond it is refused with the one message, and the
// line, the history and the protocol stay as they were.
#include "tests/window/session/SessionFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>
#include <optional>

namespace {

using LineBound = SessionTest;

const QString kRefused = QStringLiteral("Текст не помещается в строку выражения: в ней не более 1048576 знаков.");
constexpr qsizetype kBound = qsizetype{1} << 20;

// "1+1+...+1" of the given length (odd), or ending in "+" (even).
QString Sum(qsizetype length)
{
    return QStringLiteral("1+").repeated(length / 2 + 1).left(length);
}

struct PathCase {
    const char* path;
    QString line;
    qsizetype selStart, selLength; // selLength 0: the caret at the end
    std::function<void(TForm1&)> write;
    QStringList history = {}; // put in before the line
};

TEST_F(LineBound, EveryWriterRefusesATextBeyondTheBound)
{
    const QString tooLong = QString(kBound + 1, u'7');
    const PathCase cases[] = {
        // Sqrt( + line + ) is six characters longer than the line.
        {"quick function", Sum(kBound - 1), 0, 0, [](TForm1& f) { f.RS14Click(); }},
        {"quick function one past the bound", Sum(kBound - 3), 0, 0, [](TForm1& f) { f.RS7Click(); }},
        // "8" becomes "B1000".
        {"radix command over a selection", QStringLiteral("8") + Sum(kBound - 2).mid(1), 0, 1,
         [](TForm1& f) { f.RxSpeedButton22Click(); }},
        {"function insertion", Sum(kBound - 1), 0, 0, [](TForm1& f) { f.CB3DblClick(); }},
        {"function insertion from the list's menu", Sum(kBound - 1), 0, 0, [](TForm1& f) { f.N25Click(); }},
        {"function menu", Sum(kBound - 1), 0, 0, [](TForm1& f) { f.Ln1Click(); }},
        {"dropped number", Sum(kBound), 0, 0, [](TForm1& f) { f.CB1DragDrop(QStringLiteral("5")); }},
        {"dropped function", Sum(kBound), 0, 0, [](TForm1& f) { f.CB1DragDrop(f.CB3->currentText()); }},
        {"undo", QStringLiteral("2+2"), 0, 0,
         [tooLong](TForm1& f) {
             f.UndoText = tooLong;
             f.RxSB7Click();
         }},
        {"paste", Sum(kBound - 1), 0, 0,
         [](TForm1& f) {
             QGuiApplication::clipboard()->setText(QStringLiteral("+2"));
             f.RxSpeedButton31Click();
         }},
        {"middle-click paste", Sum(kBound - 1), 0, 0,
         [](TForm1& f) {
             f.PrimarySelection = [] { return std::optional<QString>(QStringLiteral("+2")); };
             QTest::mouseClick(f.CB1->lineEdit(), Qt::MiddleButton);
         }},
        {"constant", Sum(kBound), 0, 0, [](TForm1& f) { f.N31->trigger(); }},
        // What the history brings back from a settings file may be longer
        // than the line; the combo box itself puts a chosen entry in.
        {"history entry chosen", QStringLiteral("2+2"), 0, 0, [](TForm1& f) { f.CB1->setCurrentIndex(1); }, {QStringLiteral("1+1"), tooLong}},
        {"history entry stepped to with a key", QStringLiteral("2+2"), 0, 0, [](TForm1& f) {
             QTest::keyClick(f.CB1, Qt::Key_Up); // the newest entry first
         },
         {QStringLiteral("1+1"), tooLong}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        Reset();
        for (const QString& entry : c.history)
            form->History->Append(entry);
        form->CB1->setFocus(Qt::OtherFocusReason);
        LineState line;
        line.text = c.line.toStdU16String();
        line.selStart = c.selLength ? static_cast<std::size_t>(c.selStart) : line.text.size();
        line.selLength = static_cast<std::size_t>(c.selLength);
        ASSERT_TRUE(form->SetLine(line));
        form->Dispatch([&] { c.write(*form); });
        EXPECT_EQ(Messages(), QStringList{kRefused});
        EXPECT_TRUE(Errors().isEmpty()) << Errors().value(0).toStdString();
        EXPECT_EQ(Text().size(), c.line.size());
        EXPECT_TRUE(Text() == c.line) << "the line changed";
        EXPECT_TRUE(Protocol().isEmpty());
        EXPECT_EQ(History(), c.history);
    }
}

// Within the bound the same paths write the line; typing stops at it.
TEST_F(LineBound, TheLineTakesTextUpToTheBound)
{
    Reset();
    form->CB1->setFocus(Qt::OtherFocusReason);
    form->SetLineText(QStringLiteral(" ") + Sum(kBound - 7));
    form->RS14Click(); // Sqrt(...) is exactly the bound long
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(History().value(0).size(), kBound);
    EXPECT_TRUE(Protocol().value(0).startsWith(QStringLiteral("Sqrt( 1+1+")));

    const QString full = Sum(kBound - 1) + QStringLiteral("+");
    form->SetLineText(full);
    QTest::keyClicks(form->CB1, "1");
    EXPECT_EQ(Text().size(), kBound);
    EXPECT_TRUE(Text() == full) << "a typed character past the bound is not taken";
    EXPECT_TRUE(Messages().isEmpty());
}

} // namespace
