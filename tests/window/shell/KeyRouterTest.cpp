#include "tests/window/shell/WindowTest.h"

#include "window/shell/KeyRouter.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QToolButton>
#include <QLineEdit>
#include <QMenu>

#include <string_view>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

struct KeyCase {
    const char* focus; // CB1, CB2, CB3 or M1
    QKeyCombination key;
    const char* item; // the menu item that runs, or "" for none
};

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;

const KeyCase kKeys[] = {
    {"CB1", Ctrl | Qt::Key_Delete, "N106"},
    {"CB2", Ctrl | Qt::Key_Delete, "N19"},
    {"CB3", Ctrl | Qt::Key_Delete, "N106"},
    {"M1", Ctrl | Qt::Key_Delete, "N108"},
    {"CB1", Ctrl | Qt::Key_C, "N1"},
    {"CB2", Ctrl | Qt::Key_C, "N104"},
    {"M1", Ctrl | Qt::Key_C, "N26"},
    {"CB1", Ctrl | Qt::Key_V, "N2"},
    {"CB2", Ctrl | Qt::Key_V, "N2"},
    {"M1", Ctrl | Qt::Key_V, "N29"},
    {"CB1", Ctrl | Qt::Key_Z, "N128"},
    {"CB2", Ctrl | Qt::Key_Z, "N128"},
    {"M1", Ctrl | Qt::Key_Z, "N114"},
    {"CB1", QKeyCombination(Qt::Key_Insert), "N6"},
    {"CB2", QKeyCombination(Qt::Key_Insert), "N6"},
    {"CB3", QKeyCombination(Qt::Key_Insert), "N25"},
    {"M1", QKeyCombination(Qt::Key_Insert), "N27"},
    {"CB1", QKeyCombination(Qt::Key_F2), "N131"},
    {"M1", QKeyCombination(Qt::Key_F2), "N134"},
    {"CB1", QKeyCombination(Qt::Key_F3), "N130"},
    {"M1", QKeyCombination(Qt::Key_F3), "N133"},
    {"CB1", Ctrl | Qt::Key_Insert, "N4"},
    {"CB2", Ctrl | Qt::Key_Insert, "N16"},
    {"CB1", Shift | Qt::Key_Insert, "N5"},
    {"CB2", Shift | Qt::Key_Insert, "N20"},
    {"CB2", Shift | Qt::Key_Delete, "N17"},
    {"CB1", Shift | Qt::Key_Delete, ""},
    {"CB1", Ctrl | Qt::Key_F, "N117"},
    {"M1", Ctrl | Qt::Key_F, "N110"},
    {"CB1", Ctrl | Qt::Key_R, "N109"},
    {"CB1", Ctrl | Qt::Key_N, "N132"},
    {"CB1", Ctrl | Qt::Key_H, "HEX1"},
    {"M1", Ctrl | Qt::Key_K, "N100"},
};

} // namespace

class KeyRouterTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The protocol takes the focus only where it is shown, and the memory
        // list only while it holds a number.
        form->RSB19Click();
        StoreANumber();
        for (QAction* action : form->findChildren<QAction*>())
            QObject::connect(action, &QAction::triggered, form.get(),
                             [this, action] { triggered << action->objectName(); });
    }

    void StoreANumber()
    {
        const QString line = form->CB1->currentText();
        form->CB1->lineEdit()->setText(QStringLiteral("5"));
        form->RxSpeedButton32Click();
        form->CB1->lineEdit()->setText(line);
    }

    void Press(const char* focus, QKeyCombination key)
    {
        // A key in the memory list needs a list that takes the focus: an
        // earlier key may have emptied it.
        if (std::string_view(focus) == "CB2" && !form->CB2->isEnabled())
            StoreANumber();
        form->findChild<QWidget*>(QString::fromLatin1(focus))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    }

    QStringList triggered;
};

TEST_F(KeyRouterTest, TheFocusedControlsMenuWinsThenTheMainMenu)
{
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(std::string(c.focus) + " " + QKeySequence(c.key).toString().toStdString());
        triggered.clear();
        Press(c.focus, c.key);
        if (*c.item)
            EXPECT_EQ(triggered, QStringList{QString::fromLatin1(c.item)});
        else
            EXPECT_TRUE(triggered.isEmpty());
    }
}

TEST_F(KeyRouterTest, ARoutedKeyNeverReachesTheEditField)
{
    QApplication::clipboard()->setText(QStringLiteral("77"));
    form->CB1->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    // Ctrl+Z is the program's one-step undo, not the field's own: typing
    // takes no snapshot, so the line goes back to the empty snapshot.
    Press("CB1", Ctrl | Qt::Key_Z);
    EXPECT_EQ(form->CB1->currentText(), QString());
    EXPECT_EQ(form->UndoText, QStringLiteral("12"));
    // Ctrl+V is the program's paste (appended to an empty line), not the
    // field's own; Ctrl+Delete clears the history and keeps the line.
    Press("CB1", Ctrl | Qt::Key_V);
    Press("CB1", Ctrl | Qt::Key_Delete);
    EXPECT_EQ(form->CB1->currentText(), QStringLiteral("77"));
    // Keys no menu carries are typed as usual.
    Press("CB1", QKeyCombination(Qt::Key_5));
    EXPECT_EQ(form->CB1->currentText(), QStringLiteral("775"));
}

TEST_F(KeyRouterTest, ADisabledItemLetsTheSearchGoOn)
{
    form->N19->setEnabled(false);
    Press("CB2", Ctrl | Qt::Key_Delete);
    EXPECT_EQ(triggered, QStringList{QStringLiteral("N106")});
}

// While a command is off (the memory commands during a data file's load in
// the background), its keys do nothing wherever the focus is: never the edit
// field's own paste or copy for Shift+Insert and Ctrl+Insert.
TEST_F(KeyRouterTest, AKeyOfACommandThatIsOffDoesNothingInAnyControl)
{
    for (const char* name : {"N4", "N5", "N16", "N20", "RxSpeedButton32", "RxSpeedButton33"}) {
        QObject* control = form->findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        if (auto* action = qobject_cast<QAction*>(control))
            action->setEnabled(false);
        else
            static_cast<QWidget*>(control)->setEnabled(false);
    }
    form->RB7->click(); // the complex panel, with its fields
    struct Case {
        const char* focus;
        QKeyCombination key;
    };
    const Case cases[] = {
        {"CB1", Shift | Qt::Key_Insert},
        {"CB1", Ctrl | Qt::Key_Insert},
        {"E1", Shift | Qt::Key_Insert},
        {"E1", Ctrl | Qt::Key_Insert},
        {"CB3", Shift | Qt::Key_Insert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + QKeySequence(c.key).toString().toStdString());
        QApplication::clipboard()->setText(QStringLiteral("CLIPBOARD"));
        form->CB1->lineEdit()->setText(QStringLiteral("2*3"));
        form->CB1->lineEdit()->setSelection(0, 1);
        form->E1->setText(QStringLiteral("4"));
        form->E1->selectAll();
        form->UndoText = QStringLiteral("kept");
        triggered.clear();
        platform.shown.clear();
        Press(c.focus, c.key);
        const QWidget* focused = form->findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_TRUE(focused == QApplication::focusWidget() || focused->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(form->CB1->currentText(), QStringLiteral("2*3"));
        EXPECT_EQ(form->E1->text(), QStringLiteral("4"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CLIPBOARD"));
        EXPECT_EQ(form->UndoText, QStringLiteral("kept"));
        EXPECT_TRUE(triggered.isEmpty()) << triggered.join(u' ').toStdString();
        EXPECT_TRUE(platform.shown.empty());
    }
    // The protocol (shown again in place of the panel) neither takes the
    // clipboard nor gives its selection.
    form->RB3->click();
    form->M1->setPlainText(QStringLiteral("1+1 = 2"));
    form->M1->selectAll();
    for (const QKeyCombination key : {Shift | Qt::Key_Insert, Ctrl | Qt::Key_Insert}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QApplication::clipboard()->setText(QStringLiteral("CLIPBOARD"));
        Press("M1", key);
        ASSERT_TRUE(form->M1->hasFocus());
        EXPECT_EQ(form->M1->toPlainText(), QStringLiteral("1+1 = 2"));
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CLIPBOARD"));
    }
    // Once on again, the keys run their commands.
    form->N5->setEnabled(true);
    triggered.clear();
    Press("CB1", Shift | Qt::Key_Insert);
    EXPECT_EQ(triggered, QStringList{QStringLiteral("N5")});
}

TEST_F(KeyRouterTest, KeysRunTheirCommands)
{
    Press("CB1", Ctrl | Qt::Key_F2);
    EXPECT_TRUE(form->RSB20->isChecked());
    Press("CB1", Ctrl | Qt::Key_F4);
    EXPECT_TRUE(form->RSB19->isChecked());
    Press("M1", Ctrl | Qt::Key_F3);
    EXPECT_TRUE(form->RSB18->isChecked());
    Press("CB1", Ctrl | Qt::Key_M);
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(KeyRouterTest, RightClickPopsUpTheMenuOfTheControlOrOfItsParents)
{
    struct Case {
        QWidget* clicked;
        QMenu* menu;
    };
    const Case cases[] = {
        {form->CB1->lineEdit(), form->PM1},
        {form->CB2->lineEdit(), form->PM2},
        {form->CB3, form->PM3},
        {form->M1->viewport(), form->PM4},
        {form->SB5, form->PM1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu->objectName().toStdString());
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), c.clicked->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(c.clicked, &event);
        EXPECT_TRUE(c.menu->isVisible());
        c.menu->hide();
    }
}
