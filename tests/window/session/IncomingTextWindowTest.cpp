// Text from other programs reaching the expression line: by the paste
// command (Ctrl+V), by a middle-click (the primary selection) and by a drop.
// It is one line, and the operators and spaces of other programs become the
// engine's, through the real line.
#include "tests/window/session/SessionFixture.h"
#include "tests/window/shell/Drop.h"

#include "window/session/ListDrag.h"

#include <QClipboard>
#include <QGuiApplication>

#include <optional>

namespace {

using IncomingTextWindow = SessionTest;

const QString kNoText = QStringLiteral("В буфере обмена нет текстовой информации");

enum class Path { Paste,
                  MiddleClick };

const char* Name(Path path)
{
    return path == Path::Paste ? "Ctrl+V" : "middle-click";
}

struct IncomingCase {
    const char* name;
    std::u16string_view text; // what the other program offers
    const char* before;       // the line, marked
    std::u16string_view after;
    // Enter then gives this result, history entry and protocol line.
    const char* result = nullptr;
};

const IncomingCase kCases[] = {
    {"a line break becomes a blank", u"1+\n2", "", u"1+ 2", "3"},
    {"CR LF and a tab become blanks", u"\t1\r\n+2", "2*", u"2* 1 +2", "4"},
    {"the minus sign of a calculator", u"\u2212"
                                       u"4*2",
     "", u"-4*2", "-8"},
    {"a minus sign and a narrow no-break space as digit grouping", u"\u2212"
                                                                   u"765\u202F"
                                                                   u"432.109",
     "",
     u"-765 432.109", "-765432.109"},
    {"multiplication and division signs, wrapped after a number", u"84\u00F7"
                                                                  u"2\u00D7"
                                                                  u"3",
     "5", u"5(84/2*3)"},
    {"the dot operator and the division slash", u"6\u22C5"
                                                u"7\u2215"
                                                u"2",
     "1+", u"1+6*7/2", "22"},
    {"the dashes", u"9\u2012"
                   u"4\u2013"
                   u"3\u2014"
                   u"1\u2015"
                   u"1",
     "", u"9-4-3-1-1", "0"},
    {"figure, thin and ideographic spaces", u"1\u2007"
                                            u"000\u2009"
                                            u"000\u3000",
     "", u"1 000 000 ", "1000000"},
    {"a character with no such meaning stays", u"2\u00B7"
                                               u"2",
     "", u"2\u00B7"
         u"2"},
};

class Incoming : public IncomingTextWindow {
protected:
    void Offer(Path path, std::u16string_view text)
    {
        const QString offered = QString::fromStdU16String(std::u16string(text));
        if (path == Path::Paste) {
            QGuiApplication::clipboard()->setText(offered);
            Key(form->CB1, Qt::Key_V, Qt::ControlModifier);
        } else {
            QGuiApplication::clipboard()->setText(QStringLiteral("the clipboard, not the selection"));
            form->PrimarySelection = [offered] { return std::optional<QString>(offered); };
            QTest::mouseClick(form->CB1->lineEdit(), Qt::MiddleButton, {}, form->CB1->lineEdit()->rect().center());
        }
    }
};

TEST_F(Incoming, PastedAndMiddleClickedTextIsOneLineInTheEnginesCharacters)
{
    for (const Path path : {Path::Paste, Path::MiddleClick}) {
        for (const IncomingCase& c : kCases) {
            SCOPED_TRACE(std::string(Name(path)) + ": " + c.name);
            Reset();
            Put(c.before);
            const QString before = Text();
            Offer(path, c.text);
            EXPECT_EQ(Text(), QString::fromStdU16String(std::u16string(c.after)));
            EXPECT_EQ(form->UndoText, before) << "the paste takes the undo snapshot";
            EXPECT_EQ(Beeps(), 1);
            EXPECT_TRUE(Messages().isEmpty()) << Messages().value(0).toStdString();
            if (!c.result)
                continue;
            Key(form->CB1, Qt::Key_Return);
            EXPECT_TRUE(Errors().isEmpty()) << Errors().value(0).toStdString();
            EXPECT_EQ(Text().toStdString(), c.result);
            const QString expression = QString::fromStdU16String(std::u16string(c.after));
            EXPECT_EQ(History(), QStringList{expression});
            EXPECT_EQ(Protocol(), QStringList{expression + QStringLiteral(" = ") + QString::fromLatin1(c.result)});
            // Undo brings back the expression as it was pasted.
            Key(form->CB1, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Text(), expression);
        }
    }
}

// Blanks once mapped are no text: the paste says so, a middle-click does
// nothing at all, as it does with nothing selected.
TEST_F(Incoming, TextOfUnicodeSpacesAndBreaksOnlyIsNoText)
{
    const std::u16string blanks = u"\u2009\u202F\t\r\n ";
    Put("2*");
    Offer(Path::Paste, blanks);
    EXPECT_EQ(Messages(), QStringList{kNoText});
    EXPECT_EQ(Shown(), "2*|");

    for (const std::optional<QString>& selection : {std::optional<QString>(QString::fromStdU16String(blanks)),
                                                    std::optional<QString>(), std::optional<QString>(QString())}) {
        Reset();
        form->UndoText = QStringLiteral("kept");
        Put("2*");
        form->PrimarySelection = [selection] { return selection; };
        QTest::mouseClick(form->CB1->lineEdit(), Qt::MiddleButton, {}, form->CB1->lineEdit()->rect().center());
        EXPECT_EQ(Shown(), "2*|");
        EXPECT_TRUE(platform.shown.empty()) << "no message, no beep";
        EXPECT_EQ(form->UndoText, QStringLiteral("kept"));
    }
}

// The press of a middle-click does not move the caret or drop the
// selection: the paste goes where the paste command would put it.
TEST_F(Incoming, AMiddleClickPastesWhereThePasteCommandWould)
{
    Put("1[2]34");
    form->PrimarySelection = [] { return std::optional<QString>(QStringLiteral("5+5")); };
    QTest::mouseClick(form->CB1->lineEdit(), Qt::MiddleButton, {}, QPoint(2, 2));
    EXPECT_EQ(Shown(), "1(5+5)|34");
}

// A drag carries its text as plain text; a drag that names one of the lists
// may come from another program too.
TEST_F(Incoming, DroppedTextIsOneLineInTheEnginesCharacters)
{
    const struct {
        const char* before;
        std::u16string_view text;
        const char* after;
    } cases[] = {
        {"2*", u"\u2212"
               u"4\t",
         "2*-4 |"},
        {"7", u"1\u2009"
              u"000\r\n",
         "1 000 |"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        Put(c.before);
        Drop drop(form->CB1->lineEdit(),
                  ListDragData(QStringLiteral("CB2"), QString::fromStdU16String(std::u16string(c.text))));
        ASSERT_TRUE(drop.Enter());
        drop.Release();
        EXPECT_EQ(Shown(), c.after);
        EXPECT_EQ(form->UndoText, QString::fromStdU16String(MarkedLine(c.before).text));
    }
}

} // namespace
