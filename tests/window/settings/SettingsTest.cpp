// The settings file through the real window: what a close writes, what the
// next start takes back, and files the program did not write as it would.
#include "tests/window/settings/SettingsFixture.h"

#include "core/text/Cp1251.h"
#include "window/memory/MemoryListModel.h"
#include "window/session/HistoryList.h"
#include "window/protocol/ClipboardView.h"
#include "window/layout/ControlProperties.h"
#include "window/settings/SettingsFile.h"
#include "core/settings/SettingsCodec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <filesystem>
#include <functional>

namespace {

// ---- First run and the saving switches ------------------------------------

TEST_F(SettingsTest, FirstRunStartsInDegreesWithSavingOffAndWritesNothing)
{
    // SetUp only prepares the folder, so this start finds no settings file and the checks below
    // see the window's own values.
    Open();
    EXPECT_FALSE(form->SaveSettings);
    EXPECT_TRUE(form->RB2->isChecked());
    EXPECT_TRUE(form->DegreeMode);
    EXPECT_EQ(form->ResultFormat, "0.######");
    EXPECT_EQ(form->size(), QSize(281, 452));
    EXPECT_FALSE(form->CB2->isEnabled()); // the memory controls were refreshed
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->CB1));

    form->CB1->lineEdit()->setText(QStringLiteral("sin(90)"));
    form->SB6Click();
    // The answer shows the angle mode at work: 90 taken as degrees gives exactly 1, while 90
    // radians would give about 0.894.
    EXPECT_EQ(form->CB1->currentText(), QStringLiteral("1"));

    // Close both closes and destroys the window, so a write from either step would leave a file
    // for the next check to find.
    Close();
    EXPECT_FALSE(QFile::exists(IniPath()));
    EXPECT_TRUE(Reports().isEmpty());
}

TEST_F(SettingsTest, ChoosingNotToSaveDeletesTheFileAndNoneComesBack)
{
    // The first run creates the file, and the ASSERT below it guards the rest: without a file to
    // delete, its absence later would prove nothing.
    Open();
    form->RB1->setChecked(true);
    Close();
    ASSERT_TRUE(QFile::exists(IniPath()));

    Open();
    EXPECT_TRUE(form->RB1->isChecked());
    EXPECT_TRUE(form->SaveSettings);
    // The file is looked for twice after this change. The check before Close shows that the switch
    // itself deletes it; the one after shows that neither closing nor destroying the window writes
    // it back.
    form->RB2->setChecked(true);
    EXPECT_FALSE(QFile::exists(IniPath()));
    Close();
    EXPECT_FALSE(QFile::exists(IniPath()));
    EXPECT_TRUE(Reports().isEmpty());
}

TEST_F(SettingsTest, ABooleanWordIsReadWithoutRegardToCase)
{
    // The header goes through W because its Cyrillic letters must be in Windows-1251; the keys are
    // plain ASCII and have the same bytes in both encodings. The program itself writes "True", so
    // both spellings here differ from its own.
    WriteFile(W(kMain) + "RB1_Checked=true\r\nRB2_Checked=false\r\nRB6_Checked=TRUE\r\n");
    Open();
    EXPECT_TRUE(form->RB1->isChecked());
    EXPECT_TRUE(form->SaveSettings);
    EXPECT_TRUE(form->RB6->isChecked());
    EXPECT_FALSE(form->DegreeMode);
}

// ---- Round trips ------------------------------------------------------------

TEST_F(SettingsTest, EverySwitchAndThePrecisionComeBack)
{
    // Each value set here differs from the one the window starts with, so a property that was not
    // stored or not restored would show up as the default after Reopen.
    Open();
    form->RB1->setChecked(true);
    form->RB6->setChecked(true);
    form->ChB1->setChecked(false);
    form->ChB2->setChecked(false);
    form->ChB3->setChecked(false);
    form->ChB4->setChecked(false);
    form->ChB5->setChecked(true);
    form->ChB6->setChecked(false);
    form->RL2->setText(QStringLiteral("12"));
    Reopen();

    EXPECT_TRUE(form->SaveSettings);
    EXPECT_TRUE(form->RB6->isChecked());
    EXPECT_FALSE(form->DegreeMode);
    EXPECT_FALSE(form->ChB1->isChecked());
    EXPECT_FALSE(form->ChB2->isChecked());
    EXPECT_FALSE(form->ChB3->isChecked());
    EXPECT_FALSE(form->ChB4->isChecked());
    EXPECT_EQ(form->M1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(form->ChB5->isChecked());
    EXPECT_EQ(OwnHint(form->ChB5), QStringLiteral("Экспоненциальная нотация включена"));
    EXPECT_FALSE(form->ChB6->isChecked());
    EXPECT_EQ(OwnHint(form->ChB6), QStringLiteral("Окно не центрируется при смене размера"));
    EXPECT_EQ(form->RL2->text(), QStringLiteral("12"));
    // The format is built from two restored values: a precision of 12 gives twelve "#" after the
    // point, and the checked ChB5 adds "E-0".
    EXPECT_EQ(form->ResultFormat, "0.############E-0");

    // Money presentation, then everything back to the form's own values.
    form->ChB7->setChecked(true);
    Reopen();
    EXPECT_TRUE(form->ChB7->isChecked());
    EXPECT_FALSE(form->ChB5->isEnabled()); // ChB7's handler ran on the change
    // RL2 still holds 12 and ChB5 was left checked, yet the format has two fixed decimals and no
    // exponent: ChB7 overrides both after a restore as well.
    EXPECT_EQ(form->ResultFormat, ",0.00;-,0.00");

    form->RB5->setChecked(true);
    for (QCheckBox* box : {form->ChB1, form->ChB2, form->ChB3, form->ChB4, form->ChB6})
        box->setChecked(true);
    // ChB5 is still disabled here, because ChB7 is unchecked one line later. That does not matter:
    // setChecked works on a disabled box, which refuses just the user's own clicks.
    form->ChB5->setChecked(false);
    form->ChB7->setChecked(false);
    form->RL2->setText(QStringLiteral("0"));
    Reopen();
    EXPECT_TRUE(form->DegreeMode);
    for (QCheckBox* box : {form->ChB1, form->ChB2, form->ChB3, form->ChB4, form->ChB6})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(form->M1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(form->ChB5->isEnabled());
    EXPECT_EQ(OwnHint(form->ChB6), QStringLiteral("Окно центрируется при смене размера"));
    // At a precision of 0 the decimal point goes together with the "#" signs, leaving "0" and not
    // "0.".
    EXPECT_EQ(form->ResultFormat, "0");
    EXPECT_TRUE(Reports().isEmpty());
}

TEST_F(SettingsTest, TheFileHoldsThePlacementThenTheStoredPropertiesInOrder)
{
    Open();
    form->RB1->setChecked(true);
    Close();

    const IniFile ini = ReadFile();
    const std::string& main = settings::MainSection();
    // The placement keys are spelled out, while the rest follow the order of kStoredProperties, so
    // a property added to that table is expected here without a change to the test. Lists are left
    // out because they have sections of their own. Comparing whole vectors catches a missing key,
    // an extra one and a changed order.
    std::vector<std::string> expected = {"FormVersion", "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos", "Visible"};
    for (const settings::StoredProperty& property : settings::kStoredProperties)
        if (property.kind != settings::PropertyKind::List)
            expected.push_back(settings::PropertyKey(property.component, property.property));
    EXPECT_EQ(ini.Keys(main), expected);
    // The window is already hidden when a close has it saved, hence "0". A window destroyed while
    // still shown stores "1", as AWindowDestroyedWithoutACloseStillSaves expects.
    EXPECT_EQ(ini.Find(main, "Visible"), "0");
    EXPECT_EQ(ini.Find(main, "RB1_Checked"), "True");
    EXPECT_EQ(ini.Find(main, "ChB5_State"), "cbUnchecked");
    EXPECT_EQ(ini.Find(main, "RSB18_Down"), "True");
    // Empty lists leave no section and no "Count".
    EXPECT_EQ(ini.Sections(), std::vector<std::string>{main});
}

TEST_F(SettingsTest, TheLineHistoryAndMemoryComeBackWhole)
{
    Open();
    form->RB1->setChecked(true);
    // SB6Click evaluates the line and puts the expression, not its result, into the history. The
    // two RxSpeedButton32Click calls below put the line's number into the memory list and leave
    // the history alone, so the history is expected to hold just 2+2 and the long entry.
    form->CB1->lineEdit()->setText(QStringLiteral("2+2"));
    form->SB6Click();
    form->CB1->lineEdit()->setText(QStringLiteral("12.5"));
    form->RxSpeedButton32Click();
    form->CB1->lineEdit()->setText(QStringLiteral("7"));
    form->RxSpeedButton32Click();
    // Longer than the old limit of 2047 characters of a settings value.
    const QString longEntry = QStringLiteral("1+").repeated(2000) + QStringLiteral("1");
    form->History->Append(longEntry);
    // The line is 2 * 3000 + 1 = 6001 characters long, with three blanks before it and two after.
    // Comparing with longLine after the restart therefore checks at once that the blanks are gone
    // and that nothing else was cut.
    const QString longLine = QStringLiteral("2*").repeated(3000) + QStringLiteral("2");
    form->CB1->lineEdit()->setText(QStringLiteral("   ") + longLine + QStringLiteral("  "));
    Reopen();

    // Leading and trailing blanks of a text are not kept.
    EXPECT_EQ(form->CB1->currentText(), longLine);
    // The undo text has to match the restored line, blanks removed, and not the text as it was
    // typed before the close.
    EXPECT_EQ(form->UndoText, longLine);
    EXPECT_EQ(HistoryItems(*form), (QStringList{QStringLiteral("2+2"), longEntry}));
    EXPECT_EQ(form->MemoryItems->Items().ToStrings(), (std::vector<std::string>{"12.5", "7"}));
    EXPECT_EQ(form->CB2->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(form->CB2->isEnabled());
    EXPECT_TRUE(form->RxSpeedButton33->isEnabled());
    EXPECT_TRUE(form->RxSpeedButton19->isEnabled());
    EXPECT_TRUE(Reports().isEmpty());
}

// A settings file may hold a line longer than the line's bound (written by
// hand, or by another program): the line refuses it with the message it
// gives every writer, rather than cutting it short. The history keeps such an
// entry; choosing it is refused the same way.
TEST_F(SettingsTest, ALineBeyondTheBoundIsRefusedNotCut)
{
    // The shift binds tighter than the bitwise or, so the length is 1048576 + 1 = 1048577, one
    // character over the bound named in the message.
    const std::string tooLong(std::size_t{1} << 20 | 1, '7');
    WriteFile(W(kMain) + "RB1_Checked=True\r\nRB2_Checked=False\r\nCB1_Text=" + tooLong + "\r\n" +
              W("[Настройки программы Квиллар.CB1_Items]\r\n") + "Count=2\r\nItem0=" + tooLong +
              "\r\nItem1=2+2\r\n");
    Open();
    // The file holds the long text twice, in CB1_Text and in Item0, but one message is expected:
    // taking the entry into the history reports nothing, and just the line refuses it.
    EXPECT_EQ(platform.Texts(FakePlatform::Kind::Message),
              QStringList{QStringLiteral("Текст не помещается в строку выражения: в ней не более 1048576 знаков.")});
    EXPECT_TRUE(form->CB1->currentText().isEmpty());
    EXPECT_EQ(HistoryItems(*form), (QStringList{QString::fromStdString(tooLong), QStringLiteral("2+2")}));

    // The message from the start is dropped first, so that the count of 1 below belongs to
    // choosing entry 0, the long one, and to nothing else.
    platform.shown.clear();
    form->CB1->setCurrentIndex(0);
    EXPECT_EQ(platform.Texts(FakePlatform::Kind::Message).size(), 1);
    EXPECT_TRUE(form->CB1->currentText().isEmpty());
}

// The file cannot keep every text as it was (an entry with line breaks is
// stored as one item per line, a character without a Windows-1251 code as
// "?"), and it may have been edited by hand; the history still comes back
// with each text once.
TEST_F(SettingsTest, TheHistoryComesBackWithEachTextOnce)
{
    // Five different entries become six stored items: "1+1", "5.", "1+1", "5.", "2?2", "2?2". The
    // entry with a line break splits in two, and the minus sign U+2212 has no code in
    // Windows-1251. Three distinct texts remain, in the order of their first appearance.
    Open();
    form->RB1->setChecked(true);
    for (const char* entry : {"1+1", "5.\n1+1", "5.", "2\u22112", "2?2"})
        form->History->Append(QString::fromUtf8(entry));
    Reopen();
    EXPECT_EQ(HistoryItems(*form), (QStringList{QStringLiteral("1+1"), QStringLiteral("5."), QStringLiteral("2?2")}));
    // The window has to be gone before the file is replaced. Saving is on, so closing it after
    // WriteFile would overwrite the bytes the next start is meant to read.
    Close();

    WriteFile(W(kMain) + "RB1_Checked=True\r\nRB2_Checked=False\r\n" +
              W("[Настройки программы Квиллар.CB1_Items]\r\n") +
              "Count=4\r\nItem0=1+1\r\nItem1=2+2\r\nItem2=1+1\r\nItem3=2+2\r\n");
    Open();
    EXPECT_EQ(HistoryItems(*form), (QStringList{QStringLiteral("1+1"), QStringLiteral("2+2")}));
    EXPECT_TRUE(Reports().isEmpty());
}

// The line is one line, and so is each of its history entries: a tab in a
// stored text (the file may have been edited, or written by an older
// version) comes back as a blank, in the line and in the entry the walk
// brings back.
TEST_F(SettingsTest, ATabInAStoredLineOrEntryComesBackAsABlank)
{
    WriteFile(W(kMain) + "RB1_Checked=True\r\nRB2_Checked=False\r\nCB1_Text=1+\t2\r\n" +
              W("[Настройки программы Квиллар.CB1_Items]\r\n") + "Count=2\r\nItem0=3\t*3\r\nItem1=3 *3\r\n");
    Open();
    EXPECT_EQ(form->CB1->currentText(), QStringLiteral("1+ 2"));
    // The two items differ in the file, "3<tab>*3" against "3 *3", and become equal once the tab
    // is a blank. A single entry shows that duplicates are looked for after the replacement, not
    // before.
    EXPECT_EQ(HistoryItems(*form), QStringList{QStringLiteral("3 *3")});
    QTest::keyClick(form->CB1, Qt::Key_Up);
    EXPECT_EQ(form->CB1->currentText(), QStringLiteral("3 *3"));
    EXPECT_TRUE(Reports().isEmpty());
}

TEST_F(SettingsTest, AListEmptiedSinceTheLastStartLeavesNoCount)
{
    WriteFile(W(kMain) + "RB1_Checked=True\r\nRB2_Checked=False\r\n" +
              W("[Настройки программы Квиллар.CB1_Items]\r\n") + "Count=2\r\nItem0=1+1\r\nItem1=2+2\r\n" +
              W("[Настройки программы Квиллар.CB2_Items]\r\n") + "Count=1\r\nItem0=5\r\n");
    Open();
    // Both lists must really have been filled from the file. Otherwise the empty lists and missing
    // sections further down would say nothing about emptying them.
    ASSERT_EQ(form->History->Count(), 2);
    ASSERT_EQ(form->MemoryItems->Size(), 1u);
    form->RxSpeedButton19Click();
    form->RxSpeedButton17Click();
    Close();

    const IniFile ini = ReadFile();
    // The sections were in the file before this run, so leaving the old ones untouched would not
    // be enough: the next start would read their counts and bring the removed items back.
    EXPECT_FALSE(ini.HasSection(settings::ListSection("CB1", "Items")));
    EXPECT_FALSE(ini.HasSection(settings::ListSection("CB2", "Items")));
    Open();
    EXPECT_EQ(form->History->Count(), 0);
    EXPECT_EQ(form->MemoryItems->Size(), 0u);
    EXPECT_FALSE(form->RxSpeedButton19->isEnabled());
}

TEST_F(SettingsTest, TheProtocolComesBackAsPlainLines)
{
    Open();
    form->RB1->setChecked(true);
    form->RSB19Click();
    form->CB1->lineEdit()->setText(QStringLiteral("3*3"));
    form->SB6Click();
    QTextCursor cursor(form->M1->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("жирная строка"), bold);
    // A line break inside a paragraph, a character the file cannot carry
    // and a line far beyond the old limit of a value.
    cursor.insertText(QStringLiteral("первая") + QChar(QChar::LineSeparator) + QStringLiteral("вторая ∑"));
    const QString longLine = QStringLiteral("x").repeated(10000);
    cursor.insertBlock();
    cursor.insertText(longLine);
    Reopen();

    // The text traces what was inserted: "первая" follows the bold text without a new block, so
    // they share a line; the line separator comes back as a real line end; "∑" has become "?"; and
    // the 10000 characters of longLine are whole.
    EXPECT_EQ(form->M1->toPlainText(), QStringLiteral("3*3 = 9\nжирная строкапервая\nвторая ?\n") + longLine);
    // Every fragment of every restored block is visited. The test is for the property itself, so
    // even an explicitly set normal weight would fail: the lines must carry no weight of their
    // own.
    for (QTextBlock block = form->M1->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            EXPECT_FALSE(fragment.fragment().charFormat().hasProperty(QTextFormat::FontWeight));
    // The file stays plain Windows-1251: no byte without a character.
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 0x98 is the one byte value to which Windows-1251 assigns no character.
    EXPECT_FALSE(file.readAll().contains('\x98'));
}

// A protocol line of megabytes takes the window minutes and gigabytes to
// show: the restore cuts it with a marker and reads the rest of the file.
TEST_F(SettingsTest, AProtocolLineOfMegabytesComesBackCutWithAMarker)
{
    // The line is three times the budget, so it has to be cut. Its section stands before the main
    // one in the file, which makes the switches checked at the end depend on reading on past the
    // long line.
    const std::string huge(3 * settings::kRestoredLineBudget, '7');
    WriteFile(W("[Настройки программы Квиллар.M1_Lines]\r\n") + "Count=2\r\nItem0=" + huge +
              "\r\nItem1=2+2 = 4\r\n" + W(kMain) + "RB1_Checked=True\r\nRB2_Checked=False\r\n");
    Open();

    const QString cut = QString(static_cast<qsizetype>(settings::kRestoredLineBudget), QLatin1Char('7')) +
                        QStringLiteral(" … [строка сокращена]");
    const QTextDocument* document = form->M1->document();
    ASSERT_EQ(document->blockCount(), 2);
    // EXPECT_TRUE on a comparison, unlike EXPECT_EQ, does not print both texts on failure; each of
    // them is longer than the whole line budget.
    EXPECT_TRUE(document->firstBlock().text() == cut);
    EXPECT_EQ(document->lastBlock().text(), QStringLiteral("2+2 = 4"));
    // What the file holds after the line still applies.
    EXPECT_TRUE(form->RB1->isChecked());
    EXPECT_TRUE(form->SaveSettings);
    EXPECT_TRUE(Reports().isEmpty());
}

// The restored protocol is shown as after every line the program writes:
// at its end, the newest lines in view, in the maximum mode the settings
// bring back and after a later change of mode alike.
TEST_F(SettingsTest, TheRestoredProtocolShowsItsNewestLines)
{
    std::string lines = "[Настройки программы Квиллар.M1_Lines]\r\nCount=300\r\n";
    // Line i reads "i+1 = sum", from "0+1 = 1" to "299+1 = 300", so block number i of the document
    // is item i of the file.
    for (int i = 0; i < 300; ++i)
        lines += "Item" + std::to_string(i) + "=" + std::to_string(i) + "+1 = " + std::to_string(i + 1) + "\r\n";
    // The keys choose the maximum mode (RSB19 down, the other two up) with RB3's view, M1, since
    // the protocol has to be visible for its scroll position to be checked.
    WriteFile(W(lines) + W(kMain) + "RB1_Checked=True\r\nRB2_Checked=False\r\nRSB19_Down=True\r\n" +
              "RSB18_Down=False\r\nRSB20_Down=False\r\nRB3_Checked=True\r\nM1_Visible=True\r\n");
    Open();
    // Events still waiting are handled first, because the checks below depend on the final layout
    // and scroll position.
    QApplication::processEvents();
    ASSERT_TRUE(form->M1->isVisible());
    ASSERT_EQ(form->M1->document()->blockCount(), 300);
    // Takes a block number counted from 0 and puts a separate cursor at the end of that block, so
    // the editor's own cursor and scrolling stay as they are. cursorRect is in viewport
    // coordinates, and contains asks for the whole rectangle: a line cut by the edge counts as not
    // shown.
    const auto shown = [this](int line) {
        QTextCursor cursor(form->M1->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::EndOfBlock);
        return form->M1->viewport()->rect().contains(form->M1->cursorRect(cursor));
    };
    EXPECT_TRUE(form->M1->textCursor().atEnd());
    EXPECT_TRUE(shown(299)) << "the newest line";
    EXPECT_FALSE(shown(0)) << "the oldest line";

    // Leaving the maximum mode and coming back changes the window's size twice; the end of the
    // protocol must be in view again afterwards.
    form->RSB18Click();
    form->RSB19Click();
    QApplication::processEvents();
    EXPECT_TRUE(shown(299)) << "the newest line after a change of mode";
}

// One view of the maximum mode: the object name of the radio button that chooses it, the object
// name of the widget it shows, and the title expected in RL1. The names must match the form's
// object names exactly, because findChild returns null for an unknown one.
struct ViewCase {
    const char* button;
    const char* view;
    const char* title;
};

TEST_F(SettingsTest, EachViewComesBackInTheMaximumMode)
{
    const ViewCase cases[] = {
        {"RB4", "CV1", "Б У Ф Е Р   О Б М Е Н А"},
        {"RB7", "P5", "ОПЕРАЦИИ С КОМПЛЕКСНЫМИ ЧИСЛАМИ"},
        {"RB3", "M1", "П Р О Т О К О Л"},
    };
    Open();
    form->RB1->setChecked(true);
    form->RSB19Click();
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.button);
        form->findChild<QRadioButton*>(QString::fromLatin1(c.button))->setChecked(true);
        // Reopen destroys the form and builds a new one, so the button is looked up again below; a
        // pointer kept from before would dangle. Each case also starts from the view the previous
        // case left in the file.
        Reopen();
        EXPECT_TRUE(form->RSB19->isChecked());
        EXPECT_EQ(form->size(), QSize(618, 452));
        EXPECT_TRUE(form->findChild<QRadioButton*>(QString::fromLatin1(c.button))->isChecked());
        // One of the three views must be visible and the other two hidden, so a view left open
        // behind the restored one fails too.
        for (QWidget* view : {static_cast<QWidget*>(form->M1), static_cast<QWidget*>(form->CV1), static_cast<QWidget*>(form->P5)})
            EXPECT_EQ(view->isVisible(), view->objectName() == QLatin1String(c.view)) << view->objectName().toStdString();
        EXPECT_EQ(form->RL1->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->CB1));
    }
}

TEST_F(SettingsTest, TheSizeModeComesBackAndTheMediumModeHidesTheRestoredView)
{
    Open();
    form->RB1->setChecked(true);
    form->RSB19Click();
    form->RB7->setChecked(true);
    // The view was chosen in the maximum mode and the window then goes to the medium one. After
    // the restart RB7 must still be checked although P5 is hidden.
    form->RSB18Click();
    Reopen();
    EXPECT_TRUE(form->RSB18->isChecked());
    EXPECT_EQ(form->size(), QSize(281, 452));
    EXPECT_TRUE(form->RB7->isChecked());
    EXPECT_FALSE(form->P5->isVisible());
    EXPECT_FALSE(form->GB2->isVisible());
    // Returning to the maximum mode must show P5 without choosing it again, which proves that the
    // choice was restored and not just the button's look.
    form->RSB19Click();
    EXPECT_TRUE(form->P5->isVisible());

    form->RSB20Click();
    Reopen();
    EXPECT_TRUE(form->RSB20->isChecked());
    EXPECT_EQ(form->size(), QSize(281, 97));
    EXPECT_FALSE(form->CB3->isEnabled());
    EXPECT_TRUE(form->RxSB8->isVisible());
}

// ---- Position -------------------------------------------------------------

struct PositionCase {
    const char* name;
    // Added to the value measured on the real screen, so 0 matches and 48 differs whatever screen
    // the test runs on.
    int pixelsPerInchOffset;
    const char* centring; // ChB6_State
    QPoint normPos;
    bool applied;
};

TEST_F(SettingsTest, ThePositionAppliesOnlyOnAScreenOfTheSamePixelsPerInch)
{
    // A first run without a file measures the two things the cases need: the screen's pixels per
    // inch and the corner of a centred window. Saving is off in it, so it leaves no file behind.
    Open();
    const int ppi = ScreenPixelsPerInch(*form);
    const QPoint centred = form->frameGeometry().topLeft();
    Close();

    const PositionCase cases[] = {
        {"same pixels per inch", 0, "cbUnchecked", {10, 20}, true},
        {"other pixels per inch", 48, "cbUnchecked", {10, 20}, false},
        {"centring wins", 0, "cbChecked", {10, 20}, false},
        {"no screen there", 0, "cbUnchecked", {-30000, -30000}, false},
    };
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint p = c.normPos;
        // NormPos holds left, top, right and bottom, the last two derived from the corner: {10,
        // 20} is written as "10,20,299,499".
        WriteFile(W(kMain) + "PixelsPerInch=" + std::to_string(ppi + c.pixelsPerInchOffset) +
                  "\r\nMinMaxPos=-1,-1,-1,-1\r\nNormPos=" + std::to_string(p.x()) + "," + std::to_string(p.y()) + "," +
                  std::to_string(p.x() + 289) + "," + std::to_string(p.y() + 479) + "\r\nChB6_State=" + c.centring + "\r\n");
        Open();
        EXPECT_EQ(form->frameGeometry().topLeft(), c.applied ? p : centred);
        Close();
    }

    // The position the window had when it closed.
    WriteFile(W(kMain) + "RB1_Checked=True\r\nChB6_State=cbUnchecked\r\n");
    // This file has no NormPos, so the position found after Reopen can come just from the move.
    // ChB6 has to be unchecked, since centring would win over the stored position.
    Open();
    form->move(33, 44);
    Reopen();
    EXPECT_EQ(form->frameGeometry().topLeft(), QPoint(33, 44));
    EXPECT_TRUE(Reports().isEmpty());
}

struct TitleBarCase {
    const char* name;
    // Computes the corner from the real screen and frame, so that the cases hold for any
    // resolution and frame width.
    std::function<QPoint(const QRect& screen, const QSize& frame)> corner;
    bool applied;
};

TEST_F(SettingsTest, APositionWhoseTitleBarCannotBeReachedLeavesTheWindowCentred)
{
    Open();
    const int ppi = ScreenPixelsPerInch(*form);
    const QPoint centred = form->frameGeometry().topLeft();
    const QSize frame = form->frameGeometry().size();
    const QRect screen = form->screen()->availableGeometry();
    Close();

    // What decides sideways is the middle of the title bar. On a screen 1000 wide starting at 0,
    // with a frame 290 wide, the accepted case gives x = 1000 - 145 - 55 = 800: the frame ends at
    // 1090, but its middle, 945, is on the screen. "Only the left edge" gives x = 999 - 60 = 939
    // and a middle of 1084, which is off it. Vertically, 20 pixels above the bottom edge are
    // enough, and 5 below it are not.
    const TitleBarCase cases[] = {
        {"title bar above the screen", [](const QRect& s, const QSize&) { return s.topLeft() + QPoint(10, -40); }, false},
        {"only the left edge on the screen",
         [](const QRect& s, const QSize&) { return QPoint(s.right() - 60, s.top() + 10); }, false},
        {"only the right edge on the screen",
         [](const QRect& s, const QSize& f) { return QPoint(s.left() - f.width() + 60, s.top() + 10); }, false},
        {"title bar below the screen", [](const QRect& s, const QSize&) { return QPoint(s.left() + 10, s.bottom() + 5); }, false},
        {"partly off the right edge, the middle of the title bar on it",
         [](const QRect& s, const QSize& f) { return QPoint(s.left() + s.width() - f.width() / 2 - 55, s.top() + 10); }, true},
        {"title bar on the bottom edge", [](const QRect& s, const QSize&) { return QPoint(s.left() + 10, s.bottom() - 20); }, true},
    };
    for (const TitleBarCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint p = c.corner(screen, frame);
        WriteFile(W(kMain) + "PixelsPerInch=" + std::to_string(ppi) + "\r\nNormPos=" + std::to_string(p.x()) + "," +
                  std::to_string(p.y()) + "," + std::to_string(p.x() + frame.width()) + "," +
                  std::to_string(p.y() + frame.height()) + "\r\nChB6_State=cbUnchecked\r\n");
        Open();
        EXPECT_EQ(form->frameGeometry().topLeft(), c.applied ? p : centred);
        Close();
    }
}

// ---- Saving -----------------------------------------------------------------

TEST_F(SettingsTest, AWindowDestroyedWithoutACloseStillSaves)
{
    Open();
    form->RB1->setChecked(true);
    form->RL2->setText(QStringLiteral("3"));
    // The form is destroyed while still shown and without a call to close, so the file read next
    // must have been written on destruction.
    form.reset();
    const IniFile ini = ReadFile();
    EXPECT_EQ(ini.Find(settings::MainSection(), "Visible"), "1");
    EXPECT_EQ(ini.Find(settings::MainSection(), "RL2_Caption"), "3");
}

TEST_F(SettingsTest, TheSessionManagersRequestToSaveWritesTheSettingsAndTheWindowGoesOn)
{
    // Both signals need a reference to the application's own session manager; where there is none,
    // the test is skipped and does not fail.
    QSessionManager* manager = qApp->findChild<QSessionManager*>();
    if (!manager)
        GTEST_SKIP() << "this Qt has no session manager";
    Open();
    form->RB1->setChecked(true);
    form->RL2->setText(QStringLiteral("7"));
    // Emitting the signal takes the place of a real end of session. The file is read straight
    // afterwards, with the window still open, so nothing but the request can have written it.
    emit qApp->commitDataRequest(*manager);
    EXPECT_EQ(ReadFile().Find(settings::MainSection(), "Visible"), "1");
    EXPECT_EQ(ReadFile().Find(settings::MainSection(), "RL2_Caption"), "7");
    EXPECT_TRUE(form->isVisible());

    // A new value tells the second save from the first: an "8" in the file can come just from
    // saveStateRequest.
    form->RL2->setText(QStringLiteral("8"));
    emit qApp->saveStateRequest(*manager);
    EXPECT_EQ(ReadFile().Find(settings::MainSection(), "RL2_Caption"), "8");

    // Saving off: the request writes nothing.
    form->RB2->setChecked(true);
    emit qApp->commitDataRequest(*manager);
    EXPECT_FALSE(QFile::exists(IniPath()));
    EXPECT_TRUE(Reports().isEmpty());
}

TEST_F(SettingsTest, AWindowThatNeverOpenedWritesNothing)
{
    // Saving is on from creation until the restore sets it, and a second
    // copy that ends at once must not overwrite the first one's settings.
    form = std::make_unique<TForm1>(platform, Options());
    // Without this check the missing file could simply mean that saving was off. Here it is on,
    // and the window still must not write, because it was never shown.
    ASSERT_TRUE(form->SaveSettings);
    form.reset();
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndTheWindowStillCloses)
{
    Open();
    form->RB1->setChecked(true);
    // Something that is no file stands where the settings go.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("quillar.INI")));
    // The window is closed and destroyed in two steps, not through Close, so that its visibility
    // and the report can be checked in between.
    form->close();
    EXPECT_FALSE(form->isVisible());
    const QStringList errors = platform.Texts(FakePlatform::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Cannot create file "))) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().endsWith(QStringLiteral("quillar.INI."))) << errors.front().toStdString();
    form.reset();
    // Destroying the window after a failed close must not try again and report the same failure a
    // second time.
    EXPECT_EQ(platform.Count(FakePlatform::Kind::Error), 1);
}

TEST_F(SettingsTest, AProgramFolderThatCannotBeWrittenSendsTheFileToTheConfigurationFolder)
{
    // A folder that cannot take files: a plain file stands in its place.
    QFile plain(folder.filePath(QStringLiteral("installed")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    programFile = folder.filePath(QStringLiteral("installed/quillar"));
    const ScopedVariable config(UserSettingsVariable(), folder.filePath(QStringLiteral("config")));

    const QString expected = folder.filePath(QStringLiteral("config/Квиллар/quillar.INI"));
    Open();
    // The path is settled by the time the window is open, so the variable had to be set before
    // Open; it stays set until the end of the test and so covers Reopen as well.
    EXPECT_EQ(form->IniFileName, expected);
    // Just the settings move to the other folder: the program's own folder is still reported as
    // the one it was started from.
    EXPECT_EQ(form->ProgramFolder(), folder.filePath(QStringLiteral("installed")));
    form->RB1->setChecked(true);
    Reopen();
    EXPECT_TRUE(QFile::exists(expected));
    EXPECT_TRUE(form->SaveSettings);
    form->RB2->setChecked(true);
    EXPECT_FALSE(QFile::exists(expected));
    EXPECT_TRUE(Reports().isEmpty());
}

// ---- Files the program did not write as it would ---------------------------

struct DamagedCase {
    const char* name;
    // A std::string and not a C string, because some cases contain zero bytes.
    std::string bytes;
    std::function<void(const TForm1&)> check;
};

TEST_F(SettingsTest, ADamagedFileAppliesWhatItCanWithoutAWord)
{
    // The headers are converted one by one and then joined, because the cases add raw bytes such
    // as 0xFF that are not UTF-8 and must reach the file unchanged.
    const std::string main = W(kMain);
    const std::string memory = W("[Настройки программы Квиллар.CB2_Items]\r\n");
    const std::string history = W("[Настройки программы Квиллар.CB1_Items]\r\n");
    const std::string complete = main + "RB1_Checked=True\r\nRB2_Checked=False\r\nRB6_Checked=True\r\nRL2_Caption=9\r\n" +
                                 memory + "Count=3\r\nItem0=1\r\nItem1=2\r\nItem2=3\r\n";

    const DamagedCase cases[] = {
        {"truncated inside a list", complete.substr(0, complete.size() - 10),
         [](const TForm1& f) {
             EXPECT_FALSE(f.DegreeMode);
             EXPECT_EQ(f.RL2->text(), QStringLiteral("9"));
             // Ten bytes are cut off: the nine of "Item2=3\r\n" and the line feed before them. The
             // file then ends in "Item1=2\r", which still reads as 2, and the list ends at the
             // first missing item although Count says 3.
             EXPECT_EQ(f.MemoryItems->Items().ToStrings(), (std::vector<std::string>{"1", "2"}));
         }},
        {"truncated inside the main section", complete.substr(0, main.size() + 30),
         [](const TForm1& f) {
             // Thirty bytes after the header are the 18 of "RB1_Checked=True\r\n" and the 12 of
             // "RB2_Checked=". The first switch is whole and applies; the second has lost its
             // value.
             EXPECT_TRUE(f.SaveSettings);
             EXPECT_TRUE(f.DegreeMode); // cut off before RB6
             EXPECT_EQ(f.MemoryItems->Size(), 0u);
         }},
        {"garbage lines", "garbage\r\n=\r\n[[[\r\n]\r\n" + main + "no equals sign\r\n==\r\nRB6_Checked=True\r\n[\r\nRL2_Caption=4\r\n",
         [](const TForm1& f) {
             EXPECT_FALSE(f.DegreeMode);
             EXPECT_EQ(f.RL2->text(), QStringLiteral("6")); // "[" opened another section
         }},
        {"binary bytes", std::string("\x00\xff\xfe\x01\r\n", 6) + main + std::string("\x00\x00\x1a\x98\xff\r\n", 7) + "RB6_Checked=True\r\nCB1_Text=" + std::string("a\x00z\x98", 4) + "\r\n" + std::string(4096, '\0'),
         [](const TForm1& f) {
             EXPECT_FALSE(f.DegreeMode);
             // The value is four bytes, "a", zero, "z" and 0x98, and must come back as four
             // characters: the zero does not end the text, and the byte without a character is not
             // dropped.
             EXPECT_EQ(f.CB1->currentText().size(), 4);
         }},
        {"duplicate keys and sections", main + "RL2_Caption=9\r\nRL2_Caption=3\r\n" + memory + "Count=1\r\nItem0=5\r\nItem0=6\r\n" + main + "RL2_Caption=1\r\nRB6_Checked=True\r\n" + memory + "Count=2\r\nItem0=7\r\nItem1=8\r\n",
         [](const TForm1& f) {
             // The first of several equal keys wins, 9 over 3, and the first of several equal
             // sections, 9 over 1. The memory list follows the same rule: 5 from the first
             // section, with the second one and its count ignored.
             EXPECT_EQ(f.RL2->text(), QStringLiteral("9"));
             EXPECT_TRUE(f.DegreeMode); // only the first main section counts
             EXPECT_EQ(f.MemoryItems->Items().ToStrings(), std::vector<std::string>{"5"});
         }},
        {"a count of two thousand million", history + "Count=2000000000\r\nItem0=1+1\r\nItem1=2+2\r\nItem2=3+3\r\n",
         [](const TForm1& f) {
             // The count acts as an upper limit: reading stops at the first missing item, so three
             // items come back however many were promised.
             EXPECT_EQ(HistoryItems(f), (QStringList{QStringLiteral("1+1"), QStringLiteral("2+2"), QStringLiteral("3+3")}));
         }},
        {"counts that are no count", history + "Count=-5\r\nItem0=1+1\r\n" + memory + "Count=lots\r\nItem0=4\r\n",
         [](const TForm1& f) {
             // A negative count and a word both mean an empty list, even though an Item0 follows.
             EXPECT_EQ(f.History->Count(), 0);
             EXPECT_EQ(f.MemoryItems->Size(), 0u);
         }},
        {"missing main section", memory + "Count=2\r\nItem0=1\r\nItem1=2\r\n",
         [](const TForm1& f) {
             // With no RB1_Checked to read, saving ends up off, as on a first run, but the list
             // section applies on its own.
             EXPECT_FALSE(f.SaveSettings);
             EXPECT_EQ(f.MemoryItems->Size(), 2u);
             EXPECT_TRUE(f.CB2->isEnabled());
         }},
        {"values that cannot be applied",
         main + "RL2_Caption=abc\r\nChB1_State=maybe\r\nRB6_Checked=yes\r\nRSB19_Down=1\r\nNormPos=x,y\r\nPixelsPerInch=\r\n",
         [](const TForm1& f) {
             // Each of these keeps the window's own value. "yes" and "1" are not taken for true,
             // although "TRUE" is, so RSB19 stays up and RSB18 remains the chosen size.
             EXPECT_EQ(f.RL2->text(), QStringLiteral("6"));
             EXPECT_TRUE(f.ChB1->isChecked());
             EXPECT_TRUE(f.DegreeMode);
             EXPECT_TRUE(f.RSB18->isChecked());
         }},
        {"precision out of range", main + "RL2_Caption=40\r\n",
         [](const TForm1& f) {
             EXPECT_EQ(f.RL2->text(), QStringLiteral("6"));
             EXPECT_EQ(f.ResultFormat, "0.######");
         }},
        {"a layout older than the program's", main + "FormVersion=-1\r\nRB6_Checked=True\r\nRL2_Caption=2\r\n",
         [](const TForm1& f) {
             // Both values would be valid in themselves; it is the version that makes the restore
             // pass over them and keep the defaults.
             EXPECT_TRUE(f.DegreeMode);
             EXPECT_EQ(f.RL2->text(), QStringLiteral("6"));
         }},
        {"empty file", "", [](const TForm1& f) { EXPECT_FALSE(f.SaveSettings); }},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.bytes);
        Open();
        c.check(*form);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->CB1));
        // Both sides are truth values: the window must have the maximum size exactly when it is in
        // the maximum mode, whichever mode the damaged file led to.
        EXPECT_EQ(form->CurrentSizeMode() == TForm1::SizeMode::Maximum, form->size() == QSize(618, 452));
        EXPECT_TRUE(Reports().isEmpty()) << Reports().join(QLatin1Char('|')).toStdString();
        form->close();
        form.reset();
        // Cases that turn saving on write a fresh file on closing; it is removed so that each case
        // leaves the folder without one.
        QFile::remove(IniPath());
    }
}

} // namespace
