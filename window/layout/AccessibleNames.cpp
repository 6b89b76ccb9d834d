// The words a screen reader speaks for the window's controls. A caption that
// is a word is spoken as it stands; a picture, an abbreviation or a symbol
// ("√X", "αλτ", "X -> M") gets what the control does in words. The
// description of every control is its hint, the text the status bar shows.
#include "window/layout/Accessibility.h"

#include "window/protocol/ClipboardView.h"
#include "window/layout/ControlProperties.h"
#include "window/widgets/ElidingLabel.h"
#include "window/widgets/SpinButton.h"
#include "window/shell/UnCalc.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <span>

namespace {

struct SpokenName {
    const char* control;
    const char* name;
};

// Controls whose caption a listener would not understand, or that have none.
const SpokenName kSpokenNames[] = {
    // Expression line and memory
    {"CB1", "Строка ввода выражения"},
    {"CB2", "Список чисел в памяти"},
    {"RxSB8", "Средний размер окна"},
    {"RxSpeedButton30", "Копировать в буфер обмена"},
    {"RxSpeedButton31", "Вставить из буфера обмена"},
    {"RxSpeedButton32", "Копировать в память"},
    {"RxSpeedButton33", "Вставить из памяти"},

    // Precision, functions, undo, brackets, size modes
    {"RSB1", "Точность вычисления"},
    {"RS18", "Вставить функцию"},
    {"CB3", "Список функций"},
    {"RxSB7", "Отменить последнюю операцию"},
    {"RxSB9", "Взять выражение в скобки"},
    {"RSB20", "Минимальный размер окна"},
    {"RSB18", "Средний размер окна"},
    {"RSB19", "Максимальный размер окна"},

    // Quick functions and reference lists
    {"RS6", "Косинус"},
    {"RS7", "Единица, делённая на икс"},
    {"RS8", "Синус"},
    {"RS10", "Факториал"},
    {"RS11", "Натуральный логарифм"},
    {"RS12", "Квадрат"},
    {"RS13", "Экспонента"},
    {"RS14", "Квадратный корень"},
    {"RS20", "Открыть скобку"},
    {"RS21", "Список констант"},
    {"RS34", "Закрыть скобку"},
    {"RS35", "Десятичные приставки"},

    // Line editing
    {"RS15", "Удалить символ слева"},
    {"RS16", "Очистить строку ввода"},

    // Clearing, radix, conversions, data files
    {"RxSpeedButton9", "Очистить всё"},
    {"RxSpeedButton19", "Очистить список выражений"},
    {"RxSpeedButton1", "Удалить число из памяти"},
    {"RxSpeedButton17", "Очистить список чисел в памяти"},
    {"RxSpeedButton22", "В двоичное число"},
    {"RxSpeedButton23", "В восьмеричное число"},
    {"RxSpeedButton24", "В шестнадцатеричное число"},
    {"RxSpeedButton25", "Перевод величин одного рода"},
    {"RSPB7", "Создать файл статистических данных"},
    {"RxSpeedButton28", "Загрузить файл статистических данных"},
    {"RxSpeedButton29", "Сохранить список памяти в файл"},

    // Keypad: the operators in words, the digits as they are
    {"SB1", "Степень"},
    {"SB2", "Разделить"},
    {"SB3", "Умножить"},
    {"SB4", "Минус"},
    {"SB5", "Плюс"},
    {"SB7", "Десятичная точка"},
    {"SB6", "Вычислить"},

    {"SBar", "Строка состояния"},

    // View area
    {"M1", "Протокол"},
    {"CV1", "Содержимое буфера обмена"},
    {"P5", "Комплексные числа"},

    // Protocol buttons
    {"RSPB8", "Открыть протокол"},
    {"RxSpeedButton2", "Сохранить протокол"},
    {"RxSpeedButton3", "Распечатать протокол"},
    {"RxSpeedButton4", "Копировать протокол в буфер обмена"},
    {"RxSpeedButton5", "Очистить протокол"},
};

// The complex panel's, given when its controls are built.
const SpokenName kComplexPanelSpokenNames[] = {
    {"RSp12", "Вычислить"},
    {"RSp6", "Сложение"},
    {"RSp7", "Вычитание"},
    {"RSp10", "Умножение"},
    {"RSp8", "Деление"},
};

// The precision's spin button: a spin box whose value is the number of
// digits its label shows beside it. Its two halves step the value; the
// value itself is not typed in.
class AccessibleSpin : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSpin(QWidget* spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return ValueText();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return ValueText().toInt(); }
    void setCurrentValue(const QVariant&) override { }
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QString ValueText() const
    {
        const auto* label = widget()->property(kSpinValueLabel).value<QLabel*>();
        return label ? label->text() : QString();
    }

public:
    static constexpr const char* kSpinValueLabel = "accessibleValueLabel";
};

// A button of a group that stays down (the size modes, the complex panel's
// forms). Its command runs on a click; the toolkit's own accessible action
// for a checkable button only flips its state and would put the button down
// without the command, so pressing it here clicks it as the mouse does.
class AccessibleGroupButton : public QAccessibleWidget {
public:
    explicit AccessibleGroupButton(QToolButton* button)
        : QAccessibleWidget(button, QAccessible::CheckBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = Button()->text().simplified();
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && Button()->isEnabled())
            Button()->click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
};

QAccessibleInterface* ControlFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("SpinButton"))
        return new AccessibleSpin(static_cast<QWidget*>(object));
    if (className == QLatin1String("QToolButton")) {
        auto* button = static_cast<QToolButton*>(object);
        if (button->isCheckable() && button->group())
            return new AccessibleGroupButton(button);
    }
    return nullptr;
}

// Captions that are words but carry blanks around them ("Функции ").
QString SpokenCaption(const QString& caption)
{
    return caption.simplified();
}

// Returns the entries that name no control of the window, one line each.
QStringList GiveSpokenNames(TForm1& form, std::span<const SpokenName> names)
{
    QStringList misses;
    for (const SpokenName& entry : names) {
        if (auto* control = form.Named<QWidget>(QString::fromLatin1(entry.control)))
            control->setAccessibleName(QString::fromUtf8(entry.name));
        else
            misses << QStringLiteral("spoken name %1: no control of that name").arg(QLatin1String(entry.control));
    }
    return misses;
}

// Every control under root: its hint as the description, a caption with
// blanks around it spoken without them.
void DescribeControls(QWidget& root)
{
    for (QWidget* control : root.findChildren<QWidget*>()) {
        // A shortening label's hint is its whole text while the text is
        // shortened, nothing otherwise: no lasting description (its name is
        // the whole text), and working it out would measure the text in a
        // font the first frame does not show.
        if (qobject_cast<ElidingLabel*>(control))
            continue;
        if (const QString hint = OwnHint(control); !hint.isEmpty())
            control->setAccessibleDescription(hint);
        if (auto* button = qobject_cast<QToolButton*>(control); button && button->accessibleName().isEmpty()) {
            const QString caption = SpokenCaption(button->text());
            if (caption != button->text())
                button->setAccessibleName(caption);
        }
    }
}

} // namespace

void FollowHint(QObject* control, const QString& hint)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setAccessibleDescription(hint);
    // The edit field of a list speaks for the list.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleDescription(hint);
}

QStringList ApplyAccessibleNames(TForm1& form)
{
    static const bool factory = [] {
        QAccessible::installFactory(ControlFactory);
        return true;
    }();
    (void)factory;
    QStringList misses = GiveSpokenNames(form, kSpokenNames);
    DescribeControls(form);

    // The parts of compound controls speak for the whole.
    for (QComboBox* combo : {form.CB1, form.CB2}) {
        combo->lineEdit()->setAccessibleName(combo->accessibleName());
        combo->lineEdit()->setAccessibleDescription(combo->accessibleDescription());
    }
    form.RSB1->setProperty(AccessibleSpin::kSpinValueLabel, QVariant::fromValue(form.RL2));
    form.RSB1->Top()->setAccessibleName(QStringLiteral("Увеличить точность"));
    form.RSB1->Bottom()->setAccessibleName(QStringLiteral("Уменьшить точность"));
    form.CV1->TextBox()->setAccessibleName(form.CV1->accessibleName());
    form.CV1->TextBox()->setAccessibleDescription(form.CV1->accessibleDescription());
    return misses;
}

QStringList ApplyComplexPanelNames(TForm1& form)
{
    QStringList misses = GiveSpokenNames(form, kComplexPanelSpokenNames);
    DescribeControls(*form.P5);
    // The fields are named by the captions beside them, which change with
    // the form ("A=" or "ρ1 =").
    form.RLA->setBuddy(form.E1);
    form.RLB->setBuddy(form.E2);
    return misses;
}
