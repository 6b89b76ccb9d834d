/*
 * Drives the protocol commands of the main window from end to end: views, save, open, print,
 * clear, copy, paste, undo and the font dialog. A test fills the protocol, queues the user's
 * answers on the scripted platform and fires a button, menu item, key or handler. It then compares
 * the recorded dialogs and messages with the protocol's text, the clipboard or the files. The
 * platform's record grows from command to command, so tests clear it before steps they count
 * separately. Round trips are compared as protocol::Document values, and printed pages are read
 * back from a PDF by outside tools.
 */
#include "tests/window/protocol/ProtocolWindowFixture.h"

#include "core/text/FileIO.h"
#include "window/protocol/DocumentConversion.h"
#include "core/protocol/ProtocolFile.h"
#include "window/protocol/ClipboardView.h"
#include "window/widgets/LongLines.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace {

using Kind = FakePlatform::Kind;
const QString kInactive = QStringLiteral("К сожалению Протокол неактивен");
// Clear and open put this same question, since both discard the present content.
const QString kDelete = QStringLiteral("Содержимое протокола будет удалено.\nУдалить?");

// Gives text as UTF-8, the form in which it is compared with a line's Text() and streamed into
// failure messages; a QString cannot be written to a standard stream directly.
std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// The fixture starts with the protocol in view, so the clipboard view is chosen first and the
// protocol second. Either choice must hide the other views and change the label, and the first
// must also leave the focus in the expression line.
TEST_F(ProtocolWindow, ViewButtonsShowOneViewAndNameIt)
{
    form->RB4->setChecked(true);
    EXPECT_EQ(form->RL1->text(), QStringLiteral("Б У Ф Е Р   О Б М Е Н А"));
    EXPECT_TRUE(form->CV1->isVisible());
    EXPECT_FALSE(form->M1->isVisible());
    EXPECT_FALSE(form->P5->isVisible());
    EXPECT_TRUE(form->CB1->lineEdit()->hasFocus());

    form->RB3->setChecked(true);
    EXPECT_EQ(form->RL1->text(), QStringLiteral("П Р О Т О К О Л"));
    EXPECT_TRUE(form->M1->isVisible());
    EXPECT_FALSE(form->CV1->isVisible());
    EXPECT_FALSE(form->P5->isVisible());
}

TEST_F(ProtocolWindow, ViewsStayHiddenOutsideTheMaximumMode)
{
    // Leaves the maximum mode. A view button pressed from here on changes the choice but shows
    // nothing; the view appears only on the return to that mode below.
    form->RSB18Click();
    form->RB4->setChecked(true);
    EXPECT_FALSE(form->CV1->isVisible());
    form->RB3->setChecked(true);
    EXPECT_FALSE(form->M1->isVisible());
    form->RSB19Click();
    EXPECT_TRUE(form->M1->isVisible());
}

// Every protocol command while the protocol is hidden: the message, no
// dialog, no change; meanwhile evaluations keep writing lines.
TEST_F(ProtocolWindow, EveryProtocolCommandIsInactiveWhileTheProtocolIsHidden)
{
    SetProtocol({QStringLiteral("1+1 = 2")});
    SelectInProtocol(0, 3);
    // A marker for both directions: a copy that ran would overwrite it, and a paste that ran would
    // put a 7 into the protocol.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    form->RSB18Click();
    ASSERT_FALSE(form->M1->isVisible());

    form->ChB3->setChecked(true);
    form->CB1->lineEdit()->setText(QStringLiteral("2+2"));
    form->SB6Click();
    // The hidden protocol has taken the line of the evaluation, so the table below starts from two
    // lines and must end with the same two.
    ASSERT_EQ(ProtocolLines().size(), 2);

    // Either pointer may be null, where a command is tried by one route only. With both set, the
    // button and the menu item are each fired once.
    const struct {
        const char* name;
        QAction* item;
        QToolButton* button;
    } commands[] = {
        {"save", form->N134, form->RxSpeedButton2},
        {"open", form->N133, form->RSPB8},
        {"print", nullptr, form->RxSpeedButton3},
        {"copy", form->N26, form->RxSpeedButton4},
        {"clear", form->N108, form->RxSpeedButton5},
        {"undo", form->N114, nullptr},
        {"font", form->N110, nullptr},
        {"paste", form->N29, nullptr},
    };
    for (const auto& command : commands) {
        platform.shown.clear();
        if (command.button)
            command.button->click();
        if (command.item)
            command.item->trigger();
        // One message is due for each route tried: two for save, one for print.
        const int times = (command.button ? 1 : 0) + (command.item ? 1 : 0);
        EXPECT_EQ(platform.Texts(Kind::Message), QStringList(QList<QString>(times, kInactive))) << command.name;
        // The whole record is as long as the list of messages, so a question or a file dialog
        // shown beside them fails the case.
        EXPECT_EQ(platform.shown.size(), static_cast<std::size_t>(times)) << command.name;
    }
    EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("1+1 = 2"), QStringLiteral("2+2 = 4")}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("7"));

    form->RSB19Click();
    EXPECT_TRUE(form->M1->isVisible());
    EXPECT_EQ(ProtocolLines().back(), QStringLiteral("2+2 = 4"));
}

// Save and print test for blanks only; line breaks and no-break spaces are
// content. Clear and open test the raw text.
TEST_F(ProtocolWindow, SaveAndPrintRefuseOnlyAProtocolOfBlanks)
{
    const struct {
        const char* name;
        QStringList lines;
        bool hasContent;
    } cases[] = {
        {"nothing", {}, false},
        {"one empty line", {QString()}, false},
        {"blanks only", {QStringLiteral("   ")}, false},
        {"blanks on two lines", {QStringLiteral(" "), QStringLiteral("  ")}, true},
        {"empty lines only", {QString(), QString(), QString()}, true},
        {"a no-break space", {QStringLiteral("\u00A0")}, true},
    };
    for (const auto& c : cases) {
        // The lines are joined and set as one text. No lines and one empty line both join to an
        // empty string, while three empty lines give two line breaks, which count as content.
        form->M1->setPlainText(c.lines.join(QChar('\n')));
        platform.shown.clear();
        form->RxSpeedButton2Click();
        form->RxSpeedButton3Click();
        // No file is queued, so the save ends as cancelled and says nothing; the print is not
        // confirmed and reports that. One message therefore remains from the two commands.
        if (c.hasContent) {
            EXPECT_EQ(platform.Count(Kind::SaveFile), 1) << c.name;
            EXPECT_EQ(platform.Texts(Kind::Print), QStringList{QStringLiteral("Печать протокола")}) << c.name;
            EXPECT_EQ(Messages(), QStringList{QStringLiteral("Операция печати отменена")}) << c.name;
        } else {
            EXPECT_EQ(platform.Count(Kind::SaveFile), 0) << c.name;
            EXPECT_EQ(platform.Count(Kind::Print), 0) << c.name;
            // Both commands refuse before any dialog, and the messages come in the order of the
            // calls, save first.
            EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Операция сохранения невозможна.\nПротокол пуст"),
                                               QStringLiteral("Печать невозможна. Протокол пуст")}))
                << c.name;
        }
        EXPECT_TRUE(form->CB1->lineEdit()->hasFocus()) << c.name;
    }
}

TEST_F(ProtocolWindow, ClearAsksUnlessTheProtocolHoldsNothing)
{
    // The tests in this file that expect a beep check this box first.
    form->ChB1->setChecked(true);
    SetProtocol({});
    form->RxSpeedButton5->click();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Протокол и так уже пуст!")});
    EXPECT_EQ(platform.Count(Kind::Question), 0);
    // The beep comes even though there was nothing to clear.
    EXPECT_EQ(platform.Count(Kind::Beep), 1);

    // Blanks are something to clear.
    SetProtocol({QStringLiteral("   ")});
    platform.shown.clear();
    platform.yesNoAnswers = {false};
    form->RxSpeedButton5->click();
    EXPECT_EQ(platform.Texts(Kind::Question), QStringList{kDelete});
    EXPECT_EQ(ProtocolLines(), QStringList{QStringLiteral("   ")});

    platform.yesNoAnswers = {true};
    form->N108->trigger();
    EXPECT_TRUE(form->M1->document()->isEmpty());
    // The record was last cleared before the refused attempt, so the two beeps belong to the No
    // and the Yes together.
    EXPECT_EQ(platform.Count(Kind::Beep), 2);
    EXPECT_TRUE(form->CB1->lineEdit()->hasFocus());
}

TEST_F(ProtocolWindow, SaveWritesRtfAndNamesTheFile)
{
    SetProtocol({QStringLiteral("2+2 = 4"), QStringLiteral("Сумма = 6")});
    const QString file = Path(QStringLiteral("протокол.doc"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older, longer file that the save replaces entirely");
    old.close();

    platform.fileAnswers = {file};
    // The chosen file exists already, so the save needs this Yes to go on.
    platform.yesNoAnswers = {true};
    form->RxSpeedButton2->click();
    ASSERT_EQ(platform.Texts(Kind::SaveFile), QStringList{QStringLiteral("Сохранение протокола")});
    EXPECT_EQ(platform.shown.front().helpContext, 6);
    EXPECT_EQ(platform.Texts(Kind::Question),
              QStringList{QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(file))})
        << "the file existed";
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Протокол сохранен в файле\n") +
                                      QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())});
    EXPECT_EQ(platform.Count(Kind::Beep), 0);

    // The path is built from UTF-16, so the Cyrillic file name does not depend on the system's
    // narrow encoding.
    const std::string bytes = ReadFileBytes(std::filesystem::path(file.toStdU16String()));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix without scanning the whole file.
    EXPECT_EQ(bytes.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
    const protocol::Document read = protocol::ReadProtocolFile(bytes);
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[1].Text(), Utf8(QStringLiteral("Сумма = 6")));
    // Text written by the program must read back as exactly the default format, though the file
    // has been through RTF in between.
    EXPECT_TRUE(read.lines[1].runs[0].format == protocol::DefaultCharFormat());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files) == QStringList{QStringLiteral("протокол.doc")})
        << "no temporary file is left behind";
}

// A 40-page document of the user's is not replaced by the protocol unasked;
// No goes back to the dialog.
TEST_F(ProtocolWindow, SavingOverAnExistingFileAsksFirst)
{
    SetProtocol({QStringLiteral("2+2 = 4")});
    const QString important = Path(QStringLiteral("important.doc"));
    const QByteArray pages(40 * 3000, 'w');
    QFile document(important);
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write(pages);
    document.close();

    // Two answers for two dialogs: the first picks the existing file, and after the No the second
    // dialog is cancelled.
    platform.fileAnswers = {important, std::nullopt};
    platform.yesNoAnswers = {false};
    form->RxSpeedButton2->click();
    EXPECT_EQ(platform.Texts(Kind::Question),
              QStringList{QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(important))});
    ASSERT_EQ(platform.Count(Kind::SaveFile), 2) << "No goes back to the dialog";
    // The dialog that follows a No starts from the name just refused, so the user can alter it
    // instead of typing it anew.
    EXPECT_EQ(platform.fileDialogs[1].fileName, QStringLiteral("important.doc"));
    EXPECT_TRUE(Messages().isEmpty());
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    // Compared byte for byte: neither the refused replacement nor the cancelled dialog may have
    // touched the file.
    EXPECT_EQ(document.readAll(), pages);
    document.close();
    // A name reaches the dialog's settings only with a finished choice. After a No and a cancel
    // they still hold the starting pattern.
    EXPECT_EQ(form->SD1.fileName, QStringLiteral("*.doc")) << "nothing was chosen";

    platform.shown.clear();
    platform.fileAnswers = {important};
    platform.yesNoAnswers = {true};
    form->RxSpeedButton2->click();
    EXPECT_EQ(platform.Count(Kind::Question), 1);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Протокол сохранен в файле\n") +
                                      QDir::toNativeSeparators(QFileInfo(important).absoluteFilePath())});
    EXPECT_TRUE(ReadFileBytes(std::filesystem::path(important.toStdU16String())).starts_with("{\\rtf1"));
}

TEST_F(ProtocolWindow, SaveCancelledOrFailedSaysNoSuccess)
{
    SetProtocol({QStringLiteral("1")});
    // No file answer is queued, which the scripted platform treats as a cancelled dialog.
    form->RxSpeedButton2Click();
    EXPECT_TRUE(Messages().isEmpty());

    // The folder does not exist, so the choice itself succeeds and it is creating the file that
    // fails.
    platform.fileAnswers = {Path(QStringLiteral("no such folder/p.doc"))};
    form->N134->trigger();
    EXPECT_TRUE(Messages().isEmpty());
    ASSERT_EQ(platform.Count(Kind::Error), 1);
    EXPECT_TRUE(platform.Texts(Kind::Error).front().startsWith(QStringLiteral("Cannot create file")));
}

TEST_F(ProtocolWindow, OpenAsksFirstAndKeepsTheProtocolWhenCancelled)
{
    // An empty protocol: no question.
    SetProtocol({});
    // Nothing is queued here, neither a Yes nor a file: an empty protocol must go straight to the
    // dialog, which then ends as cancelled.
    form->RSPB8->click();
    EXPECT_EQ(platform.Count(Kind::Question), 0);
    EXPECT_EQ(platform.Texts(Kind::OpenFile), QStringList{QStringLiteral("Открыть сохраненный протокол")});

    // Blanks are content: the question; No stops before the dialog.
    SetProtocol({QStringLiteral(" ")});
    platform.shown.clear();
    platform.yesNoAnswers = {false};
    form->N133->trigger();
    EXPECT_EQ(platform.Texts(Kind::Question), QStringList{kDelete});
    EXPECT_EQ(platform.Count(Kind::OpenFile), 0);

    // Yes, then the dialog cancelled: the protocol as it was.
    SetProtocol({QStringLiteral("1+1 = 2"), QStringLiteral("2+2 = 4")});
    platform.shown.clear();
    // The user has agreed to the deletion, yet the content may go only once a file is chosen.
    // Clearing right after the Yes would lose both lines when the dialog is cancelled.
    platform.yesNoAnswers = {true};
    form->RSPB8Click();
    EXPECT_EQ(platform.Count(Kind::OpenFile), 1);
    EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("1+1 = 2"), QStringLiteral("2+2 = 4")}));
}

TEST_F(ProtocolWindow, AFileThatCannotBeReadLeavesTheProtocolAsItWas)
{
    SetProtocol({QStringLiteral("1+1 = 2"), QStringLiteral("2+2 = 4")});
    platform.yesNoAnswers = {true};
    // Both the question and the dialog are answered, so the command gets as far as reading. The
    // old lines must stay until the new content has been read.
    platform.fileAnswers = {Path(QStringLiteral("missing.doc"))};
    form->RSPB8->click();
    ASSERT_EQ(platform.Count(Kind::Error), 1);
    EXPECT_TRUE(platform.Texts(Kind::Error).front().startsWith(QStringLiteral("Cannot open file")));
    EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("1+1 = 2"), QStringLiteral("2+2 = 4")}));
}

// A line of a megabyte without a blank used to keep the window busy for
// minutes while the protocol wrapped it at word boundaries. Such a line wraps
// anywhere, from the program's lines, a paste or an opened file alike; the
// protocol wraps at word boundaries again once no line can be long.
TEST_F(ProtocolWindow, AMegabyteLineWrapsAnywhereAndOrdinaryLinesAtWords)
{
    // Two characters repeated 2^19 times make 1,048,576 characters with no blank to break at.
    const QString line = QStringLiteral("1+").repeated(1 << 19);
    EXPECT_EQ(form->M1->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    SetProtocol({QStringLiteral("2+2 = 4"), line + QStringLiteral(" = Ошибка")});
    EXPECT_EQ(form->M1->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(ProtocolLines().back(), line + QStringLiteral(" = Ошибка"));

    // Filling the protocol anew clears it first, and with the long line gone the wrap must return
    // to word boundaries.
    SetProtocol({QStringLiteral("2+2 = 4")});
    EXPECT_EQ(form->M1->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    QGuiApplication::clipboard()->setText(line);
    // The pasted text joins a protocol that holds an ordinary line, so the wrap has to change on a
    // paste as well as on an appended line.
    form->N29->trigger();
    EXPECT_EQ(form->M1->wordWrapMode(), QTextOption::WrapAnywhere);

    const QString file = Path(QStringLiteral("long.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("3+3 = 6\r\n" + line.toLatin1() + "\r\n");
    out.close();
    // Emptying the protocol restores the wrap, so the check after opening cannot pass on what the
    // paste left. It also spares the open command its question, for which no answer is queued.
    form->M1->clear();
    ASSERT_EQ(form->M1->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    platform.fileAnswers = {file};
    form->RSPB8->click();
    // value() gives an empty string when the line is missing, so a failed open shows as a mismatch
    // and not as an access out of range.
    EXPECT_EQ(ProtocolLines().value(1), line);
    EXPECT_EQ(form->M1->wordWrapMode(), QTextOption::WrapAnywhere);
    EXPECT_EQ(platform.Count(Kind::Error), 0);
}

// The line of an evaluation goes in within an edit that ends only when the
// event loop turns, and the protocol losing the focus to the expression line
// lays it out before that: the wrap for a long line must be set when the
// line goes in, not when the edit ends (laid out at word boundaries, a
// megabyte sum kept the window busy for half a minute). Afterwards the end
// of the new line, its result, is in view, however few lines precede it.
TEST_F(ProtocolWindow, ALongLineIsWrappedAnywhereFromTheStartAndItsEndIsShown)
{
    QString sum = QStringLiteral("10");
    // The sum grows in steps of "+1" until it is at least three times the limit for a long line.
    while (sum.size() < 3 * kLongLine)
        sum += QStringLiteral("+1");
    // The end of the result must come into view both when one line stands above the sum and when
    // ten do.
    for (int before : {1, 10}) {
        QStringList lines;
        for (int i = 0; i < before; ++i)
            lines << QStringLiteral("1+1 = 2");
        SetProtocol(lines);
        ASSERT_EQ(form->M1->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        form->CB1->lineEdit()->setText(sum);
        form->SB6Click();
        // Checked before any event is processed: a wrap set only when the event loop turns would
        // be too late and must fail here.
        EXPECT_EQ(form->M1->wordWrapMode(), QTextOption::WrapAnywhere) << before << " lines before";
        // Events are processed twice, so work queued during the first turn can also run before the
        // view is examined.
        QApplication::processEvents();
        QApplication::processEvents();
        // After the leading "10" each two characters add one. For "10+1+1", six characters long,
        // that is (6 - 2) / 2 + 10 = 12.
        const QString result = QStringLiteral(" = %1").arg((sum.size() - 2) / 2 + 10);
        ASSERT_TRUE(ProtocolLines().back().endsWith(result)) << Utf8(ProtocolLines().back().right(20));
        EXPECT_TRUE(form->M1->textCursor().atEnd());
        EXPECT_TRUE(form->M1->viewport()->rect().contains(form->M1->cursorRect()))
            << before << " lines before: the result is out of view";
    }
}

TEST_F(ProtocolWindow, PlainTextFilesOpenLineByLineInTheProtocolsOwnLook)
{
    const QString file = Path(QStringLiteral("log.txt"));
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The second line is not valid UTF-8, since 0xd1 would need a continuation byte after it and
    // 0xf3 is none. It must therefore be read as Windows-1251.
    text.write("2+2 = 4\r\n\xd1\xf3\xec\xec\xe0 = 6\r\n\r\nend"); // Windows-1251
    text.close();

    SetProtocol({});
    platform.fileAnswers = {file};
    form->RSPB8Click();
    // The blank line in the file stays a line of its own, and the last line counts although no
    // line break ends it.
    EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("2+2 = 4"), QStringLiteral("Сумма = 6"), QString(),
                                            QStringLiteral("end")}));
    // An opened file is shown from its beginning, unlike appended lines, after which the caret
    // stands at the end.
    EXPECT_EQ(form->M1->textCursor().position(), 0);
    // No explicit format: the window's own font and colour.
    const QTextCharFormat format = form->M1->document()->begin().begin().fragment().charFormat();
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontFamilies));
    EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
    // Opening is not an edit to undo.
    EXPECT_FALSE(form->M1->document()->isUndoAvailable());

    // Opened again, and written to: the protocol goes on as before, in its
    // own look and with its own undo.
    platform.yesNoAnswers = {true};
    platform.fileAnswers = {file};
    form->RSPB8Click();
    form->AppendProtocolLine(QStringLiteral("1+1 = 2"));
    form->ProtocolLines->Flush();
    // Four lines from the file and the one appended: the second opening replaces the first and
    // does not add to it.
    EXPECT_EQ(ProtocolLines().size(), 5);
    EXPECT_EQ(form->M1->document()->defaultFont(), form->M1->font());
    // One undo must take back the appended line alone and stop at the opened text, whose last line
    // is "end".
    form->N114Click();
    EXPECT_EQ(ProtocolLines().back(), QStringLiteral("end"));
}

// A text file written as UTF-8 (LibreOffice's text export, most editors)
// opens as the text it is, not as Windows-1251 letters of its bytes.
TEST_F(ProtocolWindow, Utf8TextFilesOpenAsTheirText)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"with the byte-order mark", QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ошибка\r\nπ≈3,14\r\n").toUtf8()},
        {"without it", QStringLiteral("Ошибка\nπ≈3,14").toUtf8()},
    };
    for (const auto& c : cases) {
        const QString file = Path(QStringLiteral("utf8.txt"));
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write(c.bytes);
        text.close();
        // With the protocol empty no question comes up, so the file is the only answer to queue.
        form->M1->clear();
        platform.fileAnswers = {file};
        form->RSPB8Click();
        // The first case ends in a line break and the second does not, yet both give two lines: a
        // final break adds no empty line. The byte-order mark must not show up in the first line
        // either.
        EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("Ошибка"), QStringLiteral("π≈3,14")})) << c.name;
    }
}

TEST_F(ProtocolWindow, WriterDocumentsOpen)
{
    SetProtocol({});
    // The folder comes from a macro set by the build. It must be a string literal, as it is joined
    // to the file name at compile time.
    platform.fileAnswers = {QStringLiteral(QUILLAR_PROTOCOL_FIXTURES "/libreoffice_document.rtf")};
    form->RSPB8Click();
    ASSERT_EQ(platform.Count(Kind::Error), 0);
    const QStringList lines = ProtocolLines();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.front(), QStringLiteral("Протокол вычислений"));
    // A table row arrives as one line with a tab between its cells.
    EXPECT_EQ(lines[3], QStringLiteral("Ячейка 1\tЯчейка 2"));
    EXPECT_EQ(lines.back(), QStringLiteral("Конец"));
    QTextCursor red(form->M1->document()->findBlockByNumber(1));
    // A cursor inside a line reports the format of the character before it, so this examines the
    // twentieth character of the second line.
    red.setPosition(red.position() + 20);
    EXPECT_EQ(red.charFormat().foreground().color(), QColor(255, 0, 0));
}

// A fragment given another font and colour is saved with them and comes
// back from the file with them, every other line in the protocol's look.
TEST_F(ProtocolWindow, FormattedProtocolSurvivesSaveAndOpen)
{
    SetProtocol({QStringLiteral("2+2 = 4"), QStringLiteral("Сумма чисел = 6 π≈3,14"), QString(),
                 QStringLiteral("Sqrt(2) = 1.414214")});
    // The first line has 7 characters and its paragraph break takes one position, so the second
    // line starts at 8.
    SelectInProtocol(8, 5); // "Сумма"
    platform.inFontDialog = [](ProtocolFontDialog& dialog) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(14);
        font.setItalic(true);
        font.setUnderline(true);
        dialog.Select(font, QColor(255, 0, 0));
    };
    form->N110->trigger();
    const protocol::Document before = protocol::FromTextDocument(*form->M1->document());
    // The five selected letters form one run and the rest of the line the other.
    ASSERT_EQ(before.lines[1].runs.size(), 2u);
    EXPECT_EQ(before.lines[1].runs[0].format.face, "DejaVu Serif");

    const QString file = Path(QStringLiteral("formatted.doc"));
    // Two answers for the same file: the save takes the first and the open the second. The file is
    // new when saved, so the Yes queued below serves the question that opening asks.
    platform.fileAnswers = {file, file};
    form->RxSpeedButton2Click();
    platform.yesNoAnswers = {true};
    form->RSPB8Click();
    ASSERT_EQ(platform.Count(Kind::Error), 0);

    // Comparing whole documents also covers the lines that were left alone, which must come back
    // in the default format.
    EXPECT_TRUE(protocol::FromTextDocument(*form->M1->document()) == before);
    EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("2+2 = 4"), QStringLiteral("Сумма чисел = 6 π≈3,14"),
                                            QString(), QStringLiteral("Sqrt(2) = 1.414214")}));
    QTextCursor inFragment(form->M1->document());
    // Position 10 is after the second letter of the fragment, which runs from 8 to 13, so the
    // format read is the fragment's own.
    inFragment.setPosition(10);
    const QTextCharFormat format = inFragment.charFormat();
    EXPECT_EQ(format.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(format.fontPointSize(), 14);
    EXPECT_TRUE(format.fontItalic());
    EXPECT_TRUE(format.fontUnderline());
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
}

TEST_F(ProtocolWindow, PrintingPrintsTheProtocolAsOneNamedDocument)
{
    SetProtocol({QStringLiteral("2+2 = 4"), QStringLiteral("Сумма = 6")});
    platform.printConfirmed = true;
    // With a file name set, the scripted platform really prints the document once the print is
    // confirmed, so that the pages can be read back.
    platform.pdfFile = Path(QStringLiteral("print.pdf"));
    form->RxSpeedButton3->click();
    EXPECT_EQ(platform.Texts(Kind::Print), QStringList{QStringLiteral("Печать протокола")});
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Передача протокола на печать завершена.")});
    EXPECT_TRUE(form->CB1->lineEdit()->hasFocus());

    QProcess pdftotext;
    // The dash sends the extracted text to standard output. The checks of dialog, message and
    // focus stand above this, so they count even where the tool is missing and the rest is
    // skipped.
    pdftotext.start(QStringLiteral("pdftotext"), {platform.pdfFile, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("2+2 = 4"))) << Utf8(printed);
    EXPECT_TRUE(printed.contains(QStringLiteral("Сумма = 6"))) << Utf8(printed);
}

// A printed PDF as poppler reads it: its words with their left edges, and
// its first page as a picture.
struct PrintedWord {
    QString text;
    double left;
};

// Runs pdftotext with -bbox, which lists every word with its box, and picks out the left edge and
// the text with a pattern. No value means the tool did not run properly; an empty list means it
// ran and found no words. Callers skip the test on the first and fail on the second.
std::optional<std::vector<PrintedWord>> PrintedWords(const QString& pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit || pdftotext.exitCode() != 0)
        return std::nullopt;
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<PrintedWord> words;
    const QString bbox = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (auto it = word.globalMatch(bbox); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        words.push_back({match.captured(2), match.captured(1).toDouble()});
    }
    return words;
}

// Renders the first page at 60 dots per inch into stem.png; with -singlefile no page number is
// added to the name. Failure gives a null image, which callers must test before they look at
// pixels.
QImage PrintedPage(const QString& pdf, const QString& stem)
{
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0)
        return QImage();
    return QImage(stem + QStringLiteral(".png"));
}

// Puts the words together without blanks, so that a line broken over several rows of the page can
// be found in one piece. A text to be searched for must have its blanks removed too.
QString Joined(const std::vector<PrintedWord>& words)
{
    QString text;
    for (const PrintedWord& w : words)
        text += w.text;
    return text;
}

// Paper has no scroll bar: with "Перенос выражений" off a long line is cut
// at the window's edge on the screen, where the user scrolls to its end,
// and on paper it wraps at the page's width, all of it printed.
TEST_F(ProtocolWindow, PrintingWrapsEveryLineToThePageWhateverTheWindowsWrap)
{
    // Builds 1+2+...+119, whose value is 119 * 120 / 2 = 7140. There is no blank in it, so it
    // cannot be broken between words.
    QString sum = QStringLiteral("1");
    for (int i = 2; i <= 119; ++i)
        sum += QStringLiteral("+%1").arg(i);
    const QString line = sum + QStringLiteral(" = 7140");
    form->ChB4->setChecked(false);
    ASSERT_EQ(form->M1->lineWrapMode(), QPlainTextEdit::NoWrap);
    SetProtocol({QStringLiteral("2+2 = 4"), line});
    platform.printConfirmed = true;
    platform.pdfFile = Path(QStringLiteral("wrapped.pdf"));
    form->RxSpeedButton3Click();
    const std::optional<std::vector<PrintedWord>> words = PrintedWords(platform.pdfFile);
    if (!words)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Finding the whole line, result included, shows that nothing was cut off at the margin.
    EXPECT_TRUE(Joined(*words).contains(QString(line).remove(QLatin1Char(' ')))) << Utf8(Joined(*words));

    // Nothing is printed at the right edge of the sheet.
    const QImage page = PrintedPage(platform.pdfFile, Path(QStringLiteral("wrapped")));
    ASSERT_FALSE(page.isNull());
    // Counts dark pixels in the rightmost twentieth of the page; on a page 500 pixels wide these
    // are the columns from 475 to 499.
    int inkAtTheEdge = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = page.width() - page.width() / 20; x < page.width(); ++x)
            inkAtTheEdge += qGray(page.pixel(x, y)) < 128;
    EXPECT_EQ(inkAtTheEdge, 0);
    // The window's own wrap is as the user set it.
    EXPECT_EQ(form->M1->lineWrapMode(), QPlainTextEdit::NoWrap);
}

// The protocol holds lines of text in character formats, and that is what
// a paste keeps: what it cannot hold (a paragraph's alignment and spacing,
// lists, tables, highlight, raised type) is dropped as the text goes in, so
// the screen, the file and the paper show the same.
TEST_F(ProtocolWindow, PastedRichTextIsShownSavedAndPrintedAlike)
{
    // The clipboard takes ownership of this object, so the test must not delete it.
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral(
        "<p align=\"center\" style=\"margin-top:40px\">Центр</p><ul><li>пункт</li></ul>"
        "<table border=\"1\"><tr><td>A1</td><td>B1</td></tr></table>"
        "<p><span style=\"background-color:#ffff00\">жёлтый</span> x<sup>2</sup> y<sub>3</sub></p>"));
    // The plain text holds the first line only. A paste that ignored the HTML would therefore give
    // one line and not four.
    data->setText(QStringLiteral("Центр"));
    QGuiApplication::clipboard()->setMimeData(data);
    SetProtocol({});
    form->N29Click();
    // The list item loses its bullet, the table row becomes one line with a tab, and the raised
    // and lowered digits stand as ordinary ones.
    EXPECT_EQ(ProtocolLines(), (QStringList{QStringLiteral("Центр"), QStringLiteral("пункт"),
                                            QStringLiteral("A1\tB1"), QStringLiteral("жёлтый x2 y3")}));
    // Equal text is not enough: each block and fragment is searched for formatting that a protocol
    // line cannot hold and that would still show on the screen.
    for (QTextBlock block = form->M1->document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_FALSE(block.blockFormat().hasProperty(QTextFormat::BlockAlignment)) << Utf8(block.text());
        EXPECT_FALSE(block.blockFormat().hasProperty(QTextFormat::BlockTopMargin)) << Utf8(block.text());
        EXPECT_EQ(block.textList(), nullptr) << Utf8(block.text());
        EXPECT_EQ(QTextCursor(block).currentTable(), nullptr) << Utf8(block.text());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            EXPECT_FALSE(format.hasProperty(QTextFormat::BackgroundBrush)) << Utf8(it.fragment().text());
            EXPECT_FALSE(format.hasProperty(QTextFormat::TextVerticalAlignment)) << Utf8(it.fragment().text());
        }
    }

    // The file holds what the screen shows.
    const protocol::Document shown = protocol::FromTextDocument(*form->M1->document());
    const QString file = Path(QStringLiteral("pasted.doc"));
    platform.fileAnswers = {file};
    form->RxSpeedButton2Click();
    // Compares the saved file with the document read from the screen, so an attribute kept in one
    // and lost in the other fails here.
    EXPECT_TRUE(protocol::ReadProtocolFile(ReadFileBytes(std::filesystem::path(file.toStdString()))) == shown);

    // So does the paper: every line at the left margin, nothing highlighted.
    platform.printConfirmed = true;
    platform.pdfFile = Path(QStringLiteral("pasted.pdf"));
    form->RxSpeedButton3Click();
    const std::optional<std::vector<PrintedWord>> words = PrintedWords(platform.pdfFile);
    if (!words)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    std::map<QString, double> left;
    // emplace keeps the first entry for a word, so a text printed twice is judged by its first
    // place.
    for (const PrintedWord& word : *words)
        left.emplace(word.text, word.left);
    // These are the first words of the four lines. Later words in a line stand further right and
    // say nothing about the margin.
    for (const QString& first : {QStringLiteral("Центр"), QStringLiteral("пункт"), QStringLiteral("A1"),
                                 QStringLiteral("жёлтый")}) {
        // This must come before the comparison, because looking up a missing word in the map would
        // insert it with a left edge of 0.
        ASSERT_TRUE(left.count(first)) << Utf8(first) << " is not printed: " << Utf8(Joined(*words));
        EXPECT_NEAR(left[first], left[QStringLiteral("Центр")], 0.5) << Utf8(first) << " is not at the margin";
    }
    const QImage page = PrintedPage(platform.pdfFile, Path(QStringLiteral("pasted")));
    ASSERT_FALSE(page.isNull());
    int yellow = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The highlight #ffff00 is (255, 255, 0) and passes the test. White fails it with a
            // blue of 255, and black with a red of 0.
            yellow += c.red() > 200 && c.green() > 200 && c.blue() < 100;
        }
    EXPECT_EQ(yellow, 0);
}

TEST_F(ProtocolWindow, CopyWithoutASelectionCopiesAllAndPutsTheCaretAtTheStart)
{
    form->ChB1->setChecked(true);
    SetProtocol({QStringLiteral("1+1 = 2"), QStringLiteral("2+2 = 4")});
    form->RxSpeedButton4->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1+1 = 2\n2+2 = 4"));
    // The command had to cover the whole text to copy it, but must not leave the text selected.
    EXPECT_FALSE(form->M1->textCursor().hasSelection());
    EXPECT_EQ(form->M1->textCursor().position(), 0);
    EXPECT_EQ(platform.Count(Kind::Beep), 1);

    // Three characters from the start of the second line: "2+2". With a selection the command
    // copies that alone and leaves it in place.
    SelectInProtocol(8, 3);
    form->N26->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2+2"));
    EXPECT_TRUE(form->M1->textCursor().hasSelection());
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasHtml()) << "rich text too";
}

// Lines the program appends are undo steps of their own; what the user did
// before them can still be taken back.
TEST_F(ProtocolWindow, UndoTakesBackTheLastEditAndKeepsTheUsersHistory)
{
    SetProtocol({QStringLiteral("1+1 = 2")});
    // Ends the undo step of the appended line, so that the typing below becomes a step of its own.
    QApplication::processEvents();
    form->M1->setFocus();
    form->M1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->M1, QStringLiteral(" ok"));
    // Two lines of one command: one step.
    form->AppendProtocolLine(QStringLiteral("2+2 = 4"));
    form->AppendProtocolLine(QStringLiteral("3+3 = 6"));
    QApplication::processEvents();
    // The document's character count includes the break after the last line, so the last position
    // of the caret is one less.
    EXPECT_EQ(form->M1->textCursor().position(), form->M1->document()->characterCount() - 1)
        << "the caret follows the last line";
    // Appended after the event loop has turned, so this line is a separate step from the two
    // before it.
    form->AppendProtocolLine(QStringLiteral("4+4 = 8"));
    QApplication::processEvents();
    QTest::keyClicks(form->M1, QStringLiteral("!"));
    ASSERT_EQ(ProtocolLines(), (QStringList{QStringLiteral("1+1 = 2 ok"), QStringLiteral("2+2 = 4"),
                                            QStringLiteral("3+3 = 6"), QStringLiteral("4+4 = 8!")}));

    form->M1->setFocus();
    QTest::keyClick(form->M1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ProtocolLines().back(), QStringLiteral("4+4 = 8")) << "typing after a line is a step of its own";
    // The steps come back in reverse order: the last line, then the two lines of one turn
    // together, then the typed " ok".
    form->N114->trigger();
    EXPECT_EQ(ProtocolLines().back(), QStringLiteral("3+3 = 6"));
    form->N114->trigger();
    EXPECT_EQ(ProtocolLines(), QStringList{QStringLiteral("1+1 = 2 ok")});
    form->N114->trigger();
    EXPECT_EQ(ProtocolLines(), QStringList{QStringLiteral("1+1 = 2")});
}

TEST_F(ProtocolWindow, FontDialogStartsFromTheSelectionAndChangesOnlyIt)
{
    SetProtocol({QStringLiteral("abcdef")});
    // Moving the caret leaves nothing selected, so the command must answer with a message and open
    // no dialog.
    form->M1->moveCursor(QTextCursor::End);
    form->N110->trigger();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Изменяемый фрагмент не выбран. Выделите пожалуйста текст")});
    EXPECT_EQ(platform.Count(Kind::Modal), 0);

    SelectInProtocol(2, 2);
    platform.inFontDialog = [](ProtocolFontDialog& dialog) {
        // A face whose upright style is named "Regular": Qt's dialog keeps
        // the style of the face before when the new face names its upright
        // style otherwise (DejaVu's "Book"), on every font database.
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSize(12);
        dialog.Select(font, QColor(0, 128, 0));
    };
    form->N110Click();
    EXPECT_EQ(platform.Texts(Kind::Modal), QStringList{QStringLiteral("FD1")});
    EXPECT_EQ(platform.fontShown.family(), form->M1->font().family());
    EXPECT_EQ(platform.fontShown.pointSize(), 10); // 13 pixels on the screen
    EXPECT_TRUE(platform.fontShown.bold());
    EXPECT_EQ(platform.colourShown, QColor(0, 0, 128));
    EXPECT_TRUE(form->M1->hasFocus());

    const protocol::Document document = protocol::FromTextDocument(*form->M1->document());
    ASSERT_EQ(document.lines.size(), 1u);
    const auto& runs = document.lines[0].runs;
    // The selection from 2 to 4 cuts "abcdef" into "ab", "cd" and "ef".
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "cd");
    EXPECT_EQ(runs[1].format.face, "Liberation Mono");
    // 12 points are 24 half-points.
    EXPECT_EQ(runs[1].format.halfPoints, 24);
    // The chosen font has normal weight while the protocol's own is bold, so the weight counts as
    // changed and must be taken over.
    EXPECT_FALSE(runs[1].format.bold);
    EXPECT_TRUE((runs[1].format.color == protocol::Rgb{0, 128, 0}));
    EXPECT_TRUE(runs[0].format == protocol::DefaultCharFormat());
    EXPECT_TRUE(runs[2].format == protocol::DefaultCharFormat());

    // A second dialog starts from the new format; cancelling changes nothing.
    platform.inFontDialog = nullptr;
    platform.modalResult = QDialog::Rejected;
    SelectInProtocol(2, 2);
    form->N110Click();
    EXPECT_EQ(platform.fontShown.family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(platform.colourShown, QColor(0, 128, 0));
    // Compared with the document read after the first dialog, so the earlier change must also
    // survive the cancelled one.
    EXPECT_TRUE(protocol::FromTextDocument(*form->M1->document()) == document);
    EXPECT_TRUE(form->M1->hasFocus());
}

// The font dialog starts from the selection's own attributes and gives
// back only what the user changed. A line of the program is bold, upright,
// 10 points, navy, Cyrillic; "System", its face in the file, is not on the
// machine, and the screen shows another face for it.
TEST_F(ProtocolWindow, TheFontDialogChangesOnlyWhatTheUserChanges)
{
    SetProtocol({QStringLiteral("2+2 = 4"), QStringLiteral("Сумма = 6")});
    // The state to return to: it names the face "System", although the dialog shows another face
    // for it.
    const protocol::Document before = protocol::FromTextDocument(*form->M1->document());

    // OK without a change changes nothing, on the screen or in the file.
    SelectInProtocol(0, 7);
    form->N110Click();
    EXPECT_TRUE(platform.fontShown.bold());
    EXPECT_FALSE(platform.fontShown.italic());
    EXPECT_EQ(platform.fontShown.pointSizeF(), 10);
    EXPECT_FALSE(platform.fontShown.underline());
    EXPECT_FALSE(platform.fontShown.strikeOut());
    EXPECT_EQ(platform.colourShown, QColor(0, 0, 128));
    EXPECT_TRUE(protocol::FromTextDocument(*form->M1->document()) == before)
        << DescribeDocument(protocol::FromTextDocument(*form->M1->document()));
    const QString file = Path(QStringLiteral("unchanged.doc"));
    platform.fileAnswers = {file};
    form->RxSpeedButton2Click();
    // Had the face shown on the screen replaced the stored one, the file would name it here in
    // place of "System".
    EXPECT_TRUE(protocol::ReadProtocolFile(ReadFileBytes(std::filesystem::path(file.toStdString()))) == before);

    // What the dialog shows, control by control.
    const auto control = [](ProtocolFontDialog& dialog, const char* name) {
        // Finds a control by its object name and type, and gives null if the dialog has none. Such
        // a control is listed below as "(none)".
        return dialog.findChild<QComboBox*>(QString::fromLatin1(name));
    };
    const auto box = [](ProtocolFontDialog& dialog, const char* name) {
        return dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
    };
    QStringList shown;
    // This function stays in force for later dialogs until another replaces it. It only reads the
    // controls, so the dialog closes with nothing changed.
    platform.inFontDialog = [&](ProtocolFontDialog& dialog) {
        for (const char* name : {"FD1Family", "FD1Style", "FD1Size", "FD1Colour", "FD1Script"})
            shown << (control(dialog, name) ? control(dialog, name)->currentText() : QStringLiteral("(none)"));
        for (const char* name : {"FD1Underline", "FD1StrikeOut"})
            shown << (box(dialog, name) && box(dialog, name)->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
    };
    SelectInProtocol(0, 7);
    form->N110Click();
    // The family expected is the one the machine really uses for the protocol's font, not the name
    // that was asked for.
    EXPECT_EQ(shown, (QStringList{QFontInfo(form->M1->font()).family(), QStringLiteral("Полужирный"),
                                  QStringLiteral("10"), QStringLiteral("Темно-синий"), QStringLiteral("Кириллический"),
                                  QStringLiteral("off"), QStringLiteral("off")}));

    // Strike-out and colour alone: the face, the style and the size stay.
    platform.inFontDialog = [&](ProtocolFontDialog& dialog) {
        // A failed assertion leaves only this function, not the test. It does keep the next line
        // from using a null pointer.
        ASSERT_NE(box(dialog, "FD1StrikeOut"), nullptr);
        box(dialog, "FD1StrikeOut")->setChecked(true);
        control(dialog, "FD1Colour")->setCurrentText(QStringLiteral("Красный"));
    };
    SelectInProtocol(0, 3); // "2+2"
    form->N110Click();
    // Built from the default, so a face, style or size that changed along with the two attributes
    // makes the comparison fail.
    protocol::CharFormat expected = protocol::DefaultCharFormat();
    expected.strikeOut = true;
    expected.color = protocol::Rgb{255, 0, 0};
    protocol::Document after = protocol::FromTextDocument(*form->M1->document());
    ASSERT_EQ(after.lines[0].runs.size(), 2u) << DescribeDocument(after);
    EXPECT_TRUE(after.lines[0].runs[0].format == expected) << DescribeDocument(after);
    EXPECT_TRUE(after.lines[0].runs[1].format == protocol::DefaultCharFormat());

    // Another face keeps the weight and the slant: bold upright stays so.
    QString styleAfterFace;
    platform.inFontDialog = [&](ProtocolFontDialog& dialog) {
        ASSERT_NE(control(dialog, "FD1Family"), nullptr);
        control(dialog, "FD1Family")->setCurrentText(QStringLiteral("DejaVu Serif"));
        // Read while the dialog is still open, since the question is what choosing a face does to
        // the style shown beside it.
        styleAfterFace = control(dialog, "FD1Style")->currentText();
    };
    SelectInProtocol(8, 5); // "Сумма"
    form->N110Click();
    EXPECT_EQ(styleAfterFace, QStringLiteral("Полужирный"));
    after = protocol::FromTextDocument(*form->M1->document());
    ASSERT_EQ(after.lines[1].runs.size(), 2u) << DescribeDocument(after);
    expected = protocol::DefaultCharFormat();
    expected.face = "DejaVu Serif";
    EXPECT_TRUE(after.lines[1].runs[0].format == expected) << DescribeDocument(after);

    // Over characters of several formats a change of colour alone leaves
    // each its own face, style and size.
    platform.inFontDialog = [&](ProtocolFontDialog& dialog) {
        control(dialog, "FD1Colour")->setCurrentText(QStringLiteral("Зеленый"));
    };
    // The text now holds struck-out red, default, and "DejaVu Serif" characters, so the dialog
    // cannot show one format that fits them all.
    form->M1->selectAll();
    form->N110Click();
    after = protocol::FromTextDocument(*form->M1->document());
    ASSERT_EQ(after.lines.size(), 2u);
    for (const protocol::Line& line : after.lines)
        for (const protocol::Run& run : line.runs)
            EXPECT_TRUE((run.format.color == protocol::Rgb{0, 128, 0})) << DescribeDocument(after);
    // The strike-out still divides the first line into two runs although the colour is now the
    // same, and each run keeps its own setting.
    EXPECT_TRUE(after.lines[0].runs[0].format.strikeOut);
    EXPECT_FALSE(after.lines[0].runs[1].format.strikeOut);
    EXPECT_EQ(after.lines[1].runs[0].format.face, "DejaVu Serif");
    EXPECT_EQ(after.lines[1].runs[1].format.face, "System");
    // The weight, the slant and the 20 half-points, which are 10 points, must have stayed in every
    // run.
    for (const protocol::Line& line : after.lines)
        for (const protocol::Run& run : line.runs)
            EXPECT_TRUE(run.format.bold && !run.format.italic && run.format.halfPoints == 20) << DescribeDocument(after);
}

TEST_F(ProtocolWindow, CopyIntoTheLineAppendsOrReplaces)
{
    form->ChB1->setChecked(true);
    SetProtocol({QStringLiteral("2+2 = 4"), QStringLiteral("3*3 = 9")});
    const struct {
        const char* name;
        QString line;
        int selStart, selLength;
        QString expected;
    } cases[] = {
        {"line ends in an operator", QStringLiteral("2+"), 0, 3, QStringLiteral("2+2+2")},
        {"line ends in an operand", QStringLiteral("2"), 4, 1, QStringLiteral("=")},
        {"empty line", QString(), 0, 7, QStringLiteral("2+2 = 4")},
        {"two lines become one", QStringLiteral("("), 6, 5, QStringLiteral("(4 3*3")},
    };
    // After an operator or an opening bracket the selection is appended, and after an operand it
    // replaces the line: "2+" becomes "2+2+2", but "2" becomes "=". Positions 6 to 11 take "4",
    // the paragraph break and "3*3", and the break turns into a blank.
    for (const auto& c : cases) {
        SetLine(c.line, static_cast<int>(c.line.size()), 0);
        SelectInProtocol(c.selStart, c.selLength);
        platform.shown.clear();
        form->N27->trigger();
        EXPECT_EQ(LineText(), c.expected) << c.name;
        // The snapshot for undo holds the line as it was before the copy.
        EXPECT_EQ(form->UndoText, c.line) << c.name;
        EXPECT_EQ(platform.Count(Kind::Beep), 1) << c.name;
        EXPECT_TRUE(form->CB1->lineEdit()->hasFocus()) << c.name;
        EXPECT_EQ(form->CB1->lineEdit()->cursorPosition(), c.expected.size()) << c.name;
    }

    // Nothing selected: the message; the snapshot is taken all the same.
    SetLine(QStringLiteral("5"), 1, 0);
    // Drops the selection, so the command has nothing to copy.
    form->M1->moveCursor(QTextCursor::End);
    platform.shown.clear();
    form->N27Click();
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Копируемый фрагмент не выбран. Выделите пожалуйста текст")});
    EXPECT_EQ(LineText(), QStringLiteral("5"));
    EXPECT_EQ(form->UndoText, QStringLiteral("5"));
}

TEST_F(ProtocolWindow, CopyIntoTheLineWorksWhileTheProtocolIsHidden)
{
    // Unlike the commands in the inactive table, this one changes the expression line and leaves
    // the protocol alone. The selection made before hiding must still serve, and as "1" is an
    // operand it is replaced.
    SetProtocol({QStringLiteral("2+2 = 4")});
    SelectInProtocol(0, 3);
    form->RSB18Click();
    SetLine(QStringLiteral("1"), 1, 0);
    form->N27Click();
    EXPECT_EQ(LineText(), QStringLiteral("2+2"));
}

// While the protocol has the focus its own menu takes the keys.
TEST_F(ProtocolWindow, KeysInTheProtocolMeanItsOwnCommands)
{
    SetProtocol({QStringLiteral("2+2 = 4")});
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        Kind kind;
        QString text;
    } cases[] = {
        {"F2 saves", Qt::Key_F2, Qt::NoModifier, Kind::SaveFile, QStringLiteral("Сохранение протокола")},
        {"F3 opens", Qt::Key_F3, Qt::NoModifier, Kind::Question, kDelete},
        {"Ctrl+Delete clears", Qt::Key_Delete, Qt::ControlModifier, Kind::Question, kDelete},
        {"Ctrl+F sets the font", Qt::Key_F, Qt::ControlModifier, Kind::Message,
         QStringLiteral("Изменяемый фрагмент не выбран. Выделите пожалуйста текст")},
        {"Insert copies into the line", Qt::Key_Insert, Qt::NoModifier, Kind::Message,
         QStringLiteral("Копируемый фрагмент не выбран. Выделите пожалуйста текст")},
        {"Ctrl+V pastes into the protocol", Qt::Key_V, Qt::ControlModifier, Kind::Message,
         QStringLiteral("В буфере обмена нет текстовой информации")},
    };
    for (const auto& c : cases) {
        form->M1->setFocus();
        // Drops any selection, so the font and Insert keys must answer with their messages. The
        // clipboard was emptied in the fixture, so the paste key finds no text.
        form->M1->moveCursor(QTextCursor::End);
        platform.shown.clear();
        QTest::keyClick(form->M1, static_cast<Qt::Key>(c.key), c.modifiers);
        // Beeps are passed over, and the first other entry shows which command the key reached.
        const auto first = std::find_if(platform.shown.begin(), platform.shown.end(),
                                        [](const FakePlatform::Shown& s) { return s.kind != Kind::Beep; });
        ASSERT_NE(first, platform.shown.end()) << c.name;
        EXPECT_EQ(first->kind, c.kind) << c.name;
        EXPECT_EQ(first->text, c.text) << c.name;
    }

    form->M1->setFocus();
    QTest::keyClick(form->M1, Qt::Key_C, Qt::ControlModifier);
    // The whole line is still there to copy: with no Yes queued, neither the open nor the clear
    // key has removed it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2+2 = 4"));
}

} // namespace
