// What a screen reader finds in the window: every control it can reach has a
// name, symbols and pictures are named in words, descriptions are the hints
// and follow them, roles and states are right; and Tab walks the controls in
// the order of the layout.
#include "tests/window/shell/WindowTest.h"
#include "window/layout/Accessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include "window/widgets/SpinButton.h"
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

using Mode = TForm1::SizeMode;

// Roles of the controls a user works with; panels, labels, scroll bars and
// separators are spoken as they are.
bool IsControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

// The controls shown on the screen without a name, by their object name.
void CollectUnnamed(QAccessibleInterface* node, std::vector<std::string>& unnamed, int depth = 0)
{
    ASSERT_LT(depth, 40) << "the accessible tree loops";
    if (!node || node->state().invisible)
        return;
    if (IsControlRole(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty()) {
        QObject* object = node->object();
        unnamed.push_back(object ? object->objectName().toStdString() + " (" + object->metaObject()->className() + ")"
                                 : std::string("?"));
    }
    for (int i = 0; i < node->childCount(); ++i)
        CollectUnnamed(node->child(i), unnamed, depth + 1);
}

QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

class AccessibilityTest : public WindowTest {
protected:
    void SetMode(Mode mode)
    {
        switch (mode) {
        case Mode::Minimum: form->RSB20Click(); break;
        case Mode::Medium: form->RSB18Click(); break;
        case Mode::Maximum: form->RSB19Click(); break;
        }
    }

    QWidget* Control(const char* name) { return form->findChild<QWidget*>(QString::fromLatin1(name)); }
};

TEST_F(AccessibilityTest, EveryShownControlHasANameInEachSizeMode)
{
    struct Case {
        Mode mode;
        const char* view; // the view button chosen before the maximum mode
    };
    const Case cases[] = {
        {Mode::Minimum, "RB3"},
        {Mode::Medium, "RB3"},
        {Mode::Maximum, "RB3"},
        {Mode::Maximum, "RB4"},
        {Mode::Maximum, "RB7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(static_cast<int>(c.mode)) + ", view " + c.view);
        qobject_cast<QRadioButton*>(Control(c.view))->setChecked(true);
        SetMode(c.mode);
        std::vector<std::string> unnamed;
        CollectUnnamed(Accessible(form.get()), unnamed);
        EXPECT_TRUE(unnamed.empty()) << "unnamed: " << ::testing::PrintToString(unnamed);
    }
}

TEST_F(AccessibilityTest, NamesRolesAndDescriptionsByValue)
{
    struct Case {
        const char* control;
        QAccessible::Role role;
        const char* name;
        const char* description;
    };
    const Case cases[] = {
        // Symbols and pictures in words, the hint as the description.
        {"RS14", QAccessible::PushButton, "Квадратный корень", "Извлечение квадратного корня"},
        {"RS21", QAccessible::PushButton, "Список констант", "Список констант (Ctrl+K)"},
        {"RS12", QAccessible::PushButton, "Квадрат", "Возведение в квадрат"},
        {"RxSpeedButton32", QAccessible::PushButton, "Копировать в память", "Копировать в память (Ctrl+Insert)"},
        {"RxSpeedButton3", QAccessible::PushButton, "Распечатать протокол", "Распечатать протокол"},
        {"SB6", QAccessible::PushButton, "Вычислить", "Произвести расчет (Enter)"},
        // Captions that are words stay as they are; blanks around them go.
        {"SB15", QAccessible::PushButton, "7", ""},
        {"RxSpeedButton6", QAccessible::PushButton, "Статистика", "Функции математической статистики (Ctrl+S)"},
        {"RS18", QAccessible::PushButton, "Вставить функцию", "Вставить выбранную функцию (Insert)"},
        {"RB5", QAccessible::RadioButton, "Градусы  ( Deg )", "Задание аргумента тригонометрических функций"},
        {"ChB3", QAccessible::CheckBox, "Вести протокол", ""},
        // Controls without a caption.
        {"CB1", QAccessible::ComboBox, "Строка ввода выражения", "Строка ввода выражения"},
        {"RSB1", QAccessible::SpinBox, "Точность вычисления", "Установка точности вычисления"},
        {"M1", QAccessible::EditableText, "Протокол", "Окно протокола"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* node = Accessible(Control(c.control));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), c.role);
        EXPECT_EQ(node->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(node->text(QAccessible::Description).toStdString(), c.description);
    }

    // A choice-only list is spoken by its chosen item where the platform's
    // convention says so (AT-SPI), by its name elsewhere; it has both.
    QAccessibleInterface* functions = Accessible(form->CB3);
    EXPECT_EQ(functions->role(), QAccessible::ComboBox);
    EXPECT_EQ(form->CB3->accessibleName(), QStringLiteral("Список функций"));
    EXPECT_EQ(functions->text(QAccessible::Value), QStringLiteral("Cos"));
    EXPECT_FALSE(functions->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(functions->text(QAccessible::Description), QStringLiteral("Список зарезервированных функций"));
}

TEST_F(AccessibilityTest, StatesFollowTheControls)
{
    SetMode(Mode::Maximum);
    EXPECT_TRUE(Accessible(form->RB5)->state().checked);
    EXPECT_FALSE(Accessible(form->RB6)->state().checked);
    form->RB6->setChecked(true);
    EXPECT_TRUE(Accessible(form->RB6)->state().checked);
    EXPECT_FALSE(Accessible(form->RB5)->state().checked);

    EXPECT_TRUE(Accessible(form->ChB1)->state().checked);
    form->ChB1->setChecked(false);
    EXPECT_FALSE(Accessible(form->ChB1)->state().checked);

    EXPECT_TRUE(Accessible(form->RSB19)->state().checkable);
    EXPECT_TRUE(Accessible(form->RSB19)->state().checked);
    EXPECT_FALSE(Accessible(form->RSB18)->state().checked);

    const QAccessible::State protocol = Accessible(form->M1)->state();
    EXPECT_TRUE(protocol.editable);
    EXPECT_TRUE(protocol.multiLine);
    EXPECT_FALSE(protocol.readOnly);

    // The function list cannot be used in the minimum mode, and says so.
    SetMode(Mode::Minimum);
    EXPECT_TRUE(Accessible(form->CB3)->state().disabled);
    EXPECT_TRUE(Accessible(form->GB2)->state().invisible);
    SetMode(Mode::Medium);
    EXPECT_FALSE(Accessible(form->CB3)->state().disabled);
}

TEST_F(AccessibilityTest, ComplexFieldsAreNamedByTheirCaptions)
{
    form->RB7->setChecked(true);
    SetMode(Mode::Maximum);
    EXPECT_EQ(Accessible(form->E1)->text(QAccessible::Name), QStringLiteral("A="));
    EXPECT_EQ(Accessible(form->E2)->text(QAccessible::Name), QStringLiteral("B="));
    EXPECT_EQ(Accessible(form->E1)->text(QAccessible::Description),
              QStringLiteral("Действительная часть комплексного числа"));
    form->RSp14Click();
    EXPECT_EQ(Accessible(form->E1)->text(QAccessible::Name), form->RLA->text());
    EXPECT_NE(form->RLA->text(), QStringLiteral("A="));
}

TEST_F(AccessibilityTest, SpinButtonValueIsThePrecision)
{
    auto* value = Accessible(form->RSB1)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 6);
    form->RSB1TopClick();
    EXPECT_EQ(value->currentValue().toInt(), 7);
    EXPECT_EQ(Accessible(form->RSB1)->text(QAccessible::Value), QStringLiteral("7"));
    EXPECT_EQ(Accessible(form->RSB1->Top())->text(QAccessible::Name), QStringLiteral("Увеличить точность"));
    EXPECT_EQ(Accessible(form->RSB1->Bottom())->text(QAccessible::Name), QStringLiteral("Уменьшить точность"));
}

TEST_F(AccessibilityTest, DescriptionFollowsAChangedHint)
{
    SetMode(Mode::Maximum);
    form->ChB6->setChecked(false);
    EXPECT_EQ(Accessible(form->ChB6)->text(QAccessible::Description),
              QStringLiteral("Окно не центрируется при смене размера"));
    form->ChB5->setChecked(true);
    EXPECT_EQ(Accessible(form->ChB5)->text(QAccessible::Description),
              QStringLiteral("Экспоненциальная нотация включена"));
    // The memory list's hint counts its numbers when the program is active
    // again.
    form->AppActive();
    EXPECT_EQ(Accessible(form->CB2)->text(QAccessible::Description),
              QStringLiteral("Список чисел в памяти ( элементов: 0 )"));
    EXPECT_EQ(Accessible(form->CB2->lineEdit())->text(QAccessible::Description),
              QStringLiteral("Список чисел в памяти ( элементов: 0 )"));
}

// The control a focused widget belongs to: itself or the nearest parent
// that the Tab order names (the edit field of a combo box is its combo's).
QString TabStopOf(QWidget* focused)
{
    const auto names = TabOrderNames();
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        for (const char* name : names) {
            if (w->objectName() == QLatin1String(name))
                return w->objectName();
        }
    }
    return focused ? QStringLiteral("?") + focused->objectName() : QStringLiteral("none");
}

std::vector<std::string> WalkTab(TForm1& form, std::size_t steps)
{
    std::vector<std::string> seen;
    form.IsBtnClick();
    for (std::size_t i = 0; i < steps; ++i) {
        seen.push_back(TabStopOf(QApplication::focusWidget()).toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return seen;
}

TEST_F(AccessibilityTest, TabFollowsTheLayoutGroupByGroup)
{
    // A number in memory, so that its list can be used.
    form->SetLineText(QStringLiteral("5"));
    form->RxSpeedButton32Click();
    ASSERT_TRUE(form->CB2->isEnabled());
    // Text on the clipboard, so that its view shows text to read.
    QApplication::clipboard()->setText(QStringLiteral("12.5"));

    // A group of radio buttons is one stop (the arrow keys move in it); the
    // protocol lets Tab go on instead of taking it as a character.
    struct Case {
        Mode mode;
        const char* view;
        std::vector<std::string> order; // from the expression line round to it again
    };
    const Case cases[] = {
        {Mode::Minimum, "RB3", {"CB1", "CB2", "CB1"}},
        {Mode::Medium, "RB3", {"CB1", "CB2", "CB3", "CB1"}},
        {Mode::Maximum, "RB3", {"CB1", "CB2", "CB3", "RB1", "RB5", "ChB2", "ChB5", "ChB7", "RB3", "ChB3", "ChB4", "ChB1", "ChB6", "M1", "CB1"}},
        {Mode::Maximum, "RB4", {"CB1", "CB2", "CB3", "RB1", "RB5", "ChB2", "ChB5", "ChB7", "RB3", "ChB3", "ChB4", "ChB1", "ChB6", "CV1Text", "CB1"}},
        {Mode::Maximum, "RB7", {"CB1", "CB2", "CB3", "RB1", "RB5", "ChB2", "ChB5", "ChB7", "RB3", "ChB3", "ChB4", "ChB1", "ChB6", "E1", "E2", "CB1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("view ") + c.view + ", mode " + std::to_string(static_cast<int>(c.mode)));
        qobject_cast<QRadioButton*>(Control(c.view))->setChecked(true);
        SetMode(c.mode);
        EXPECT_EQ(WalkTab(*form, c.order.size()), c.order);
    }
    // Nothing was typed into the protocol on the way.
    EXPECT_FALSE(form->M1->toPlainText().contains(QLatin1Char('\t')));
}

} // namespace

namespace {

// A screen reader's user presses a button through its first action; the
// command runs as for a click.
TEST_F(AccessibilityTest, ButtonsWorkThroughTheirAccessibleAction)
{
    const auto act = [](QWidget* control) {
        QAccessibleActionInterface* actions = Accessible(control)->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_FALSE(actions->actionNames().isEmpty());
        actions->doAction(actions->actionNames().first());
        // Qt animates an accessible press as a short click.
        QTest::qWait(150);
    };
    act(form->SB9);  // 1
    act(form->SB5);  // +
    act(form->SB10); // 2
    act(form->SB6);  // =
    EXPECT_EQ(form->CB1->currentText(), QStringLiteral("3"));

    act(form->RSB19);
    EXPECT_EQ(form->CurrentSizeMode(), Mode::Maximum);
    EXPECT_EQ(form->size(), QSize(618, 452));
    act(form->RSB20);
    EXPECT_EQ(form->CurrentSizeMode(), Mode::Minimum);
    EXPECT_EQ(form->size(), QSize(281, 97));
    act(form->RSB18);
    EXPECT_EQ(form->CurrentSizeMode(), Mode::Medium);
}

} // namespace
