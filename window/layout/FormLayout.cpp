// The window's layout: every control with its position, size, caption, hint,
// colour, font, cursor and help context, like a form file. Positions and
// sizes are fixed pixels in the parent's client area: the window cannot be
// resized, and its size modes show parts of this one layout.
#include "window/shell/UnCalc.h"

#include "window/layout/ControlFactory.h"
#include "window/layout/LayoutRows.h"

#include "window/protocol/ClipboardView.h"
#include "window/widgets/SpinButton.h"
#include "window/shell/StatusBar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The function list, in the order of its indices.
const char* const kFunctionNames[] = {
    "Cos",
    "Sin",
    "Tan",
    "CoTan",
    "Sec",
    "CoSec",
    "ACos",
    "ASin",
    "ATan",
    "Ch",
    "Sh",
    "Th",
    "Cth",
    "ACh",
    "ASh",
    "ATh",
    "Deg",
    "Rad",
    "Grad",
    "Exp",
    "Ln",
    "Log",
    "Log2",
    "Fact",
    "Sqr",
    "Sqrt",
    "Abs",
    "Round",
    "Int",
    "Trunc",
    "Frac",
    "Sign",
    "Fahr",
    "Ceils",
};

} // namespace

// Builds the window's controls in three steps whose order matters: the table becomes widgets, the
// function list is filled, and the size buttons are grouped. The last two steps use members such
// as CB3 and RSB20 that are set only while the rows are built. P5 is created here as an empty,
// hidden panel; its contents come from BuildComplexPanelControls, which therefore has to run
// later. Call this once per window, since it creates new widgets each time. ApplyAccessibleNames
// also depends on it, because it reads CB1, RSB1 and others without a check.
void TForm1::BuildControls()
{
    using enum ControlKind;
    using enum Colour;
    using enum FontStyle;
    using enum CursorId;

    // Row order carries meaning. A parent must stand above its children, and among siblings Qt
    // draws a later one over an earlier one: RxSB8 covers the right end of CB2 when shown, because
    // its row comes after. Positions add up through the parents: SB6 at 104, 104 inside
    // RxSplitter1 at 136, 256 stands at 240, 360 in the window. M1, CV1 and P5 share one
    // rectangle, and only M1 starts without kHidden. The first item of a row fills two fields,
    // name and assign, so the column list above is one shorter than ControlEntry.
    static const ControlEntry kControls[] = {
        // name, kind, parent, x, y, w, h, caption, hint, colour, font, cursor, help, icon, flags

        // Left column: expression line and memory list
        {C(Panel1), Panel, "TForm1", 0, 0, 281, 41, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(CB1), EditCombo, "Panel1", 8, 8, 265, 24, nullptr, "Строка ввода выражения", Default, Normal, Hand14, 13, nullptr, kNoFlags},
        {C(GroupBox1), GroupBox, "TForm1", 0, 48, 281, 49, "Память", nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(CB2), EditCombo, "GroupBox1", 8, 16, 265, 24, nullptr, "Список чисел в памяти", Default, Normal, Hand14, 15, nullptr, kHintTooltip},
        {C(RxSB8), Button, "GroupBox1", 248, 15, 25, 25, nullptr, "Развернуть (Ctrl+F3)", Default, Bold, Hand14, 0, "expand", kHidden},

        // Exchange and memory buttons
        {C(RxSplitter3), Panel, "TForm1", 0, 104, 129, 73, nullptr, "Панель обмена данными", Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RxSpeedButton30), Button, "RxSplitter3", 8, 8, 57, 25, nullptr, "Копировать в буфер  обмена (Ctrl+C)", Default, Bold, Hand14, 0, "copy", kNoFlags},
        {C(RxSpeedButton31), Button, "RxSplitter3", 64, 8, 57, 25, nullptr, "Вставить из буфера обмена (Ctrl+V)", Default, Bold, Hand14, 0, "paste", kNoFlags},
        {UNNAMED("Bevel1"), Bevel, "RxSplitter3", 16, 36, 97, 4, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RxSpeedButton32), Button, "RxSplitter3", 8, 40, 57, 25, "X -> M", "Копировать в память (Ctrl+Insert)", Navy, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RxSpeedButton33), Button, "RxSplitter3", 64, 40, 57, 25, "M -> X", "Вставить из памяти (Shift+Insert)", Navy, Bold, Hand14, 0, nullptr, kNoFlags},

        // Precision, function list, undo, brackets, size modes
        {C(Label1), Label, "TForm1", 128, 104, 100, 16, "Точность до", nullptr, Default, Normal, Standard, 0, nullptr, kAlignCenter},
        {C(RL2), Label, "TForm1", 224, 104, 32, 20, "6", nullptr, Navy, Bold, Standard, 0, nullptr, kAlignCenter},
        {C(RSB1), Spin, "TForm1", 258, 104, 20, 20, nullptr, "Установка точности вычисления", Default, Normal, Hand14, 0, nullptr, kNoFlags},
        {C(RS18), Button, "TForm1", 133, 128, 68, 22, "Функции ", "Вставить выбранную функцию (Insert)", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(CB3), ListCombo, "TForm1", 133, 152, 68, 24, nullptr, "Список зарезервированных функций", Default, Normal, Standard, 16, nullptr, kNoFlags},
        {C(RxSB7), Button, "TForm1", 204, 128, 26, 22, nullptr, "Отменить последнюю операцию (Ctrl+Z)", Default, Bold, Hand14, 0, "undo", kNoFlags},
        {C(RxSB9), Button, "TForm1", 204, 152, 26, 24, "( )", "Взять выражение в скобки (Пробел)", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RSB20), Button, "TForm1", 233, 128, 48, 25, nullptr, "Свернуть (Ctrl+F2)", Default, Bold, Hand14, 0, "size_minimum", kSizeGroup},
        {C(RSB18), Button, "TForm1", 233, 152, 25, 25, nullptr, "Свернуть (Ctrl+F3)", Default, Bold, Hand14, 0, "size_medium", kSizeGroup | kChecked},
        {C(RSB19), Button, "TForm1", 257, 152, 24, 25, nullptr, "Развернуть (Ctrl+F4)", Default, Bold, Hand14, 0, "size_maximum", kSizeGroup},

        // Quick functions, brackets and reference lists
        {C(Panel5), Panel, "TForm1", 0, 184, 209, 65, nullptr, "Панель мгновенного вычисления функций", Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RS6), Button, "Panel5", 8, 33, 33, 25, "COS", "Вычисление косинуса", Green, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS7), Button, "Panel5", 8, 8, 33, 26, "1/X", "Вычисление частного от  деления единицы", Green, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS8), Button, "Panel5", 40, 33, 33, 25, "SIN", "Вычисление синуса", Green, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS10), Button, "Panel5", 40, 8, 33, 26, "X!", "Вычисление факториала", Green, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS11), Button, "Panel5", 72, 33, 33, 25, "LN", "Вычисление натурального логарифма", Green, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS12), Button, "Panel5", 72, 8, 33, 26, " X²", "Возведение в квадрат", Green, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS13), Button, "Panel5", 104, 33, 33, 25, "EXP", "Вычисление экспоненты", Green, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS14), Button, "Panel5", 104, 8, 33, 26, "√X", "Извлечение квадратного корня", Green, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS20), Button, "Panel5", 136, 33, 33, 25, "(", "Открыть скобку", Black, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS21), Button, "Panel5", 168, 8, 33, 26, "αλτ", "Список констант (Ctrl+K)", Fuchsia, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS34), Button, "Panel5", 168, 33, 33, 25, ")", "Закрыть скобку", Black, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS35), Button, "Panel5", 136, 8, 33, 26, "1EX", "Образование десятичных и дольных единиц (Ctrl+D)", Fuchsia, Bold, Hand14, 0, nullptr, kNoFlags},

        // Line editing
        {C(Panel6), Panel, "TForm1", 216, 184, 65, 65, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RS15), Button, "Panel6", 8, 33, 49, 25, "←", "Удалить символ cлева в строке ввода выражений", Red, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RS16), Button, "Panel6", 8, 8, 49, 26, "С", "Очистить строку ввода выражений (ESC)", Red, Bold, Hand13, 0, nullptr, kNoFlags},

        // Function panel: clearing, radix, conversions, statistics, data files
        {C(RxSplitter2), Panel, "TForm1", 0, 256, 129, 177, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RxSpeedButton9), Button, "RxSplitter2", 8, 8, 57, 25, "СLR", "Очистить всё (Ctrl+R)", Red, Bold, Hand13, 0, nullptr, kNoFlags},
        {C(RxSpeedButton19), Button, "RxSplitter2", 64, 8, 57, 25, "LС", "Очистить список выражений (Ctrl+Delete)", Red, Bold, Hand13, 0, nullptr, kNoFlags},
        {C(RxSpeedButton1), Button, "RxSplitter2", 8, 32, 57, 25, "MC", "Удалить выбранное число из памяти (Shift+Delete)", Red, Bold, Hand13, 0, nullptr, kNoFlags},
        {C(RxSpeedButton17), Button, "RxSplitter2", 64, 32, 57, 25, "LMC", "Очистить список чисел в памяти (Ctrl+Delete)", Red, Bold, Hand13, 0, nullptr, kNoFlags},
        {UNNAMED("Bevel2"), Bevel, "RxSplitter2", 16, 58, 97, 4, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RxSpeedButton22), Button, "RxSplitter2", 8, 64, 57, 25, "BIN", "Перевод выражения в двоичное число (Ctrl+B)", Blue, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RxSpeedButton23), Button, "RxSplitter2", 64, 64, 57, 25, "OCT", "Перевод выражения в восьмеричное число (Ctrl+O)", Blue, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RxSpeedButton24), Button, "RxSplitter2", 8, 88, 57, 25, "HEX", "Перевод в шестнадцатеричное число (Ctrl+H)", Blue, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RxSpeedButton25), Button, "RxSplitter2", 64, 88, 57, 25, "Мх->Dx", "Перевод разных величин одного рода (Ctrl+P)", Fuchsia, Bold, Hand14, 0, nullptr, kNoFlags},
        {UNNAMED("Bevel3"), Bevel, "RxSplitter2", 16, 114, 97, 4, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RxSpeedButton6), Button, "RxSplitter2", 8, 120, 113, 25, "Статистика", "Функции математической статистики (Ctrl+S)", Purple, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RSPB7), Button, "RxSplitter2", 8, 144, 38, 25, "М", "Создать файл статистических данных (Ctrl+N)", Purple, Bold, Hand14, 0, "data_new", kNoFlags},
        {C(RxSpeedButton28), Button, "RxSplitter2", 45, 144, 38, 25, "M", "Загрузить файл статистических данных (F3)", Purple, Bold, Hand14, 0, "data_open", kNoFlags},
        {C(RxSpeedButton29), Button, "RxSplitter2", 82, 144, 39, 25, "M", "Сохранить список памяти в файл (F2)", Purple, Bold, Hand14, 0, "data_save", kNoFlags},

        // Keypad
        {C(RxSplitter1), Panel, "TForm1", 136, 256, 145, 177, nullptr, "Цифровая панель", Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(SB1), Button, "RxSplitter1", 8, 8, 33, 33, "^", "Опреация возведения в степень", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB2), Button, "RxSplitter1", 40, 8, 33, 33, "/", "Операция деления", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB3), Button, "RxSplitter1", 72, 8, 33, 33, "∗", "Операция умножения", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB4), Button, "RxSplitter1", 104, 8, 33, 33, "−", "Операция вычитания", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB15), Button, "RxSplitter1", 8, 40, 33, 33, "7", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB16), Button, "RxSplitter1", 40, 40, 33, 33, "8", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB17), Button, "RxSplitter1", 72, 40, 33, 33, "9", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB12), Button, "RxSplitter1", 8, 72, 33, 33, "4", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB13), Button, "RxSplitter1", 40, 72, 33, 33, "5", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB14), Button, "RxSplitter1", 72, 72, 33, 33, "6", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB5), Button, "RxSplitter1", 104, 40, 33, 65, "+", "Операция сложения", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB9), Button, "RxSplitter1", 8, 104, 33, 33, "1", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB10), Button, "RxSplitter1", 40, 104, 33, 33, "2", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB11), Button, "RxSplitter1", 72, 104, 33, 33, "3", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB8), Button, "RxSplitter1", 8, 136, 65, 33, "0", nullptr, Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB7), Button, "RxSplitter1", 72, 136, 33, 33, ".", "Десятичный разделитель", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(SB6), Button, "RxSplitter1", 104, 104, 33, 65, "=", "Произвести расчет (Enter)", Default, Bold, Hand14, 0, nullptr, kNoFlags},

        {C(SBar), Status, "TForm1", 0, 433, 281, 19, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},

        // Right column: settings group
        {C(GB2), GroupBox, "TForm1", 288, 0, 329, 177, "Настройки", nullptr, Default, Normal, Standard, 3, nullptr, kNoFlags},
        {C(Panel2), Panel, "GB2", 8, 16, 169, 49, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RB1), Radio, "Panel2", 8, 8, 153, 17, "Сохранять параметры", nullptr, Default, Normal, Hand14, 3, nullptr, kNoFlags},
        {C(RB2), Radio, "Panel2", 8, 24, 153, 17, "Не сохранять параметры", nullptr, Default, Normal, Hand14, 3, nullptr, kChecked},
        {C(Panel4), Panel, "GB2", 8, 72, 169, 47, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RB5), Radio, "Panel4", 8, 8, 153, 17, "Градусы  ( Deg )", "Задание аргумента тригонометрических функций", Default, Normal, Hand14, 3, nullptr, kChecked},
        {C(RB6), Radio, "Panel4", 8, 24, 153, 17, "Радианы ( Rad )", "Задание аргумента тригонометрических функций", Default, Normal, Hand14, 3, nullptr, kNoFlags},
        {C(Panel3), Panel, "GB2", 184, 16, 137, 65, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RB3), Radio, "Panel3", 8, 8, 113, 17, "Протокол", "Показать протокол", Default, Normal, Hand14, 6, nullptr, kChecked},
        {C(RB4), Radio, "Panel3", 8, 24, 121, 17, "Буфер обмена", "Показать буфер обмена", Default, Normal, Hand14, 5, nullptr, kNoFlags},
        {C(RB7), Radio, "Panel3", 8, 40, 113, 17, "Комплексы", "Показать панель операций с комплексными числами", Default, Normal, Hand14, 7, nullptr, kNoFlags},
        {C(ChB1), CheckBox, "GB2", 184, 122, 129, 17, "Использовать звук", nullptr, Default, Normal, Hand14, 3, nullptr, kChecked},
        {C(ChB2), CheckBox, "GB2", 8, 122, 161, 17, "Вести список выражений", nullptr, Default, Normal, Hand14, 3, nullptr, kChecked},
        {C(ChB3), CheckBox, "GB2", 184, 88, 121, 17, "Вести протокол", nullptr, Default, Normal, Hand14, 3, nullptr, kChecked},
        {C(ChB4), CheckBox, "GB2", 184, 105, 137, 17, "Перенос выражений", nullptr, Default, Normal, Hand14, 3, nullptr, kChecked},
        {C(ChB5), CheckBox, "GB2", 8, 139, 169, 17, "Экспоненциальная нотация", "Экспоненциальная нотация выключена", Default, Normal, Hand14, 3, nullptr, kNoFlags},
        {C(ChB6), CheckBox, "GB2", 184, 139, 137, 17, "Центрировать окно", "Окно центрируется при смене размера", Default, Normal, Hand14, 3, nullptr, kChecked},
        {C(ChB7), CheckBox, "GB2", 8, 156, 169, 17, "Денежное представление", nullptr, Default, Normal, Hand14, 0, nullptr, kNoFlags},

        // View area: protocol, clipboard view, complex-number panel
        {C(RL1), Label, "TForm1", 288, 177, 329, 17, "П Р О Т О К О Л", nullptr, Navy, Title13, Standard, 0, nullptr, kAlignCenter},
        {C(M1), RichEdit, "TForm1", 288, 192, 329, 209, nullptr, "Окно протокола", Navy, Title13, Standard, 6, nullptr, kWordWrap},
        {C(CV1), ClipView, "TForm1", 288, 192, 329, 209, nullptr, "Содержимое буфера обмена", Default, Normal, Hand14, 5, nullptr, kHidden},
        {C(P5), Panel, "TForm1", 288, 192, 329, 209, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kHidden},
        // (its controls: BuildComplexPanelControls)

        // Protocol buttons
        {C(RxSplitter4), Panel, "TForm1", 288, 408, 329, 44, nullptr, "Панель управления протоколом", Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RSPB8), Button, "RxSplitter4", 24, 8, 57, 25, nullptr, "Открыть сохраненный протокол (F3)", Default, Bold, Hand14, 0, "protocol_open", kNoFlags},
        {C(RxSpeedButton2), Button, "RxSplitter4", 80, 8, 57, 25, nullptr, "Сохранить протокол в файле (F2)", Default, Bold, Hand14, 0, "protocol_save", kNoFlags},
        {C(RxSpeedButton3), Button, "RxSplitter4", 136, 8, 57, 25, nullptr, "Распечатать протокол", Default, Bold, Hand14, 0, "print", kNoFlags},
        {C(RxSpeedButton4), Button, "RxSplitter4", 192, 8, 57, 25, nullptr, "Копировать протокол в буфер обмена (Ctrl+C)", Default, Bold, Hand14, 0, "copy", kNoFlags},
        {C(RxSpeedButton5), Button, "RxSplitter4", 248, 8, 57, 25, nullptr, "Очистить протокол (Ctrl+Delete)", Default, Bold, Hand13, 0, "clear", kNoFlags},
    };

    // Maps the names used in the parent column to widgets. The window itself is not a row, so it
    // is entered by hand under the name the rows use; without this entry the top-level rows would
    // find no parent, and neither would the rows below them. The map lives only for this call and
    // does not own the widgets.
    QHash<QString, QWidget*> byName{{QStringLiteral("TForm1"), this}};
    // From here on the members named in the rows point to their controls, as far as each row found
    // its parent and its member accepted the control. The code below relies on that for CB3 and
    // the three size buttons, so their rows cannot be dropped or renamed on their own.
    BuildLayoutRows(kControls, byName);

    // Each name is appended, so its place in the array becomes its index in the list: Cos is 0,
    // Exp is 19 and Ceils, the last, is 33. Inserting or moving a name shifts the indices after
    // it, and code that goes by index must follow. The names are read as Latin-1, so a Cyrillic
    // one would come out garbled.
    for (const char* name : kFunctionNames)
        CB3->addItem(QString::fromLatin1(name));

    // A QButtonGroup is exclusive unless told otherwise: pressing one size button releases the
    // other two, and a click on the button that is down does not release it. The buttons are
    // already checkable through kSizeGroup in their rows, and RSB18 starts down through kChecked.
    // As a child of the window, the group is deleted with it.
    SizeButtons = new QButtonGroup(this);
    // The group is no row of the table, so CreateControl has not named it; the name makes it
    // findable among the window's children, as the controls are.
    SizeButtons->setObjectName(QStringLiteral("SizeButtons"));
    // Added without ids, the buttons get Qt's automatic negative ones in this order: -2 for RSB20,
    // -3 for RSB18 and -4 for RSB19. Changing the order changes the ids. Membership also matters
    // to the screen reader support, whose factory gives its click action only to checkable buttons
    // that belong to a group.
    for (QToolButton* button : {RSB20, RSB18, RSB19})
        SizeButtons->addButton(button);
}

// Fills the panel P5 from a table of its own, so this can happen apart from the rest of the
// window, even while the panel is on the screen; BuildLayoutRows then shows the new controls
// itself. BuildControls must have run, because P5 is the root of every row here. Call it once per
// window, as each call creates a new set of widgets. ApplyComplexPanelNames has to wait until this
// is done: it names these buttons and ties the labels RLA and RLB to the fields E1 and E2.
void TForm1::BuildComplexPanelControls()
{
    using enum ControlKind;
    using enum Colour;
    using enum FontStyle;
    using enum CursorId;

    // The complex-number panel P5, hidden until the view buttons or a
    // restored maximum size show it.
    static const ControlEntry kControls[] = {
        {C(P7), Panel, "P5", 8, 8, 313, 41, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(Lb1), Label, "P7", 40, 8, 259, 20, "0 + j0", nullptr, Default, Bold16, Standard, 0, nullptr, kAlignRight | kElideMiddle},
        {C(LB7), CaptionPanel, "P7", 8, 8, 25, 25, nullptr, nullptr, Grey, Bold13, Standard, 0, nullptr, kNoFlags},
        {C(Panel8), Panel, "P5", 8, 56, 121, 113, nullptr, nullptr, Default, Normal, Standard, 0, nullptr, kNoFlags},
        {C(RxLabel3), Label, "Panel8", 2, 5, 117, 32, "Форма \nпредставления", nullptr, Green, Bold, Standard, 0, nullptr, kAlignCenter | kWordWrap},
        {C(RSp13), Button, "Panel8", 8, 48, 105, 25, "Алгебраическая", "Перевод в алгебраическую форму представления", Default, Bold, Hand14, 0, nullptr, kFormGroup | kChecked},
        {C(RSp14), Button, "Panel8", 8, 80, 105, 25, "Показательная", "Перевод в показательную форму представления", Default, Bold, Hand14, 0, nullptr, kFormGroup},
        {C(RLA), Label, "P5", 152, 80, 25, 19, "A=", nullptr, Blue, Bold13, Standard, 0, nullptr, kNoFlags},
        {C(RLB), Label, "P5", 152, 120, 25, 19, "B=", nullptr, Blue, Bold13, Standard, 0, nullptr, kNoFlags},
        {C(E1), Edit, "P5", 184, 80, 129, 24, "0", "Действительная часть комплексного числа", Default, Bold13, Standard, 7, nullptr, kNoFlags},
        {C(E2), Edit, "P5", 184, 120, 129, 24, "0", "Мнимая часть комплексного числа", Default, Bold13, Standard, 7, nullptr, kNoFlags},
        {C(RSp11), Button, "P5", 16, 176, 73, 25, "Очистить", nullptr, Red, Bold, Hand13, 0, nullptr, kNoFlags},
        {C(RSp12), Button, "P5", 88, 176, 49, 25, "=", "Произвести расчет", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RSp6), Button, "P5", 152, 176, 41, 25, "+", "Опреация сложения", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RSp7), Button, "P5", 192, 176, 41, 25, "−", "Операция вычитания", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RSp10), Button, "P5", 232, 176, 41, 25, "∗", "Операция умножения", Default, Bold, Hand14, 0, nullptr, kNoFlags},
        {C(RSp8), Button, "P5", 272, 176, 41, 25, "/", "Операция деления", Default, Bold, Hand14, 0, nullptr, kNoFlags},
    };
#undef C
#undef UNNAMED

    // This map starts afresh with P5 as its only entry, so a row here can hang only under P5 or
    // under an earlier row of this table, as those in P7 and Panel8 do. A row that named "TForm1"
    // or a panel of the first table would find no parent and be skipped.
    QHash<QString, QWidget*> byName{{QStringLiteral("P5"), P5}};
    // Places are relative to the panel: Lb1 at 40, 8 in P7 at 8, 8 in P5 at 288, 192 stands at
    // 336, 208 in the window. Moving P5 in the first table therefore moves all of these controls
    // with it, with no change here.
    BuildLayoutRows(kControls, byName);
    // Exclusive like the size group, so one form of the complex number is chosen at a time; RSp13,
    // the algebraic form, starts down by its row's kChecked. The group belongs to the window, not
    // to P5, though its buttons sit inside the panel.
    FormButtons = new QButtonGroup(this);
    FormButtons->setObjectName(QStringLiteral("FormButtons"));
    // Both rows carry kFormGroup, which makes the buttons checkable. A button added to the group
    // without that flag would not stay down and could not take part in the exclusive choice. The
    // automatic ids are -2 for RSp13 and -3 for RSp14.
    for (QToolButton* button : {RSp13, RSp14})
        FormButtons->addButton(button);
}

// Makes the widgets of one table in a single pass from top to bottom. The caller seeds byName with
// the root that the first rows hang under; each finished control is added, so later rows can name
// it as their parent. A row that cannot be placed, or whose member does not accept the control, is
// reported through NoteUnresolved and the pass goes on, so one bad row does not stop the rest.
// Both build methods use it, and layoutMembers_ gathers the names from both tables.
void TForm1::BuildLayoutRows(std::span<const ControlEntry> rows, QHash<QString, QWidget*>& byName)
{
    for (const ControlEntry& entry : rows) {
        // For an unknown name value() returns a null pointer and adds nothing to the map. A
        // misspelt parent, one that stands further down and one that was itself skipped all end in
        // the same test.
        QWidget* parent = byName.value(QString::fromLatin1(entry.parent));
        if (!parent) {
            // The parent must come earlier in the table.
            NoteUnresolved(QStringLiteral("control %1: no parent %2 before it in the layout")
                               .arg(QLatin1String(entry.name), QLatin1String(entry.parent)));
            // The control is not created, its member is not assigned and its name does not enter
            // the map, so rows below it are reported and skipped in turn. If RxSplitter1 were lost
            // this way, each of the 17 keys on it would give a message of its own.
            continue;
        }
        // The widget comes back with its name, geometry and initial state set, and hidden already
        // if the row says so. While the parent is not visible nothing more is needed, because Qt
        // shows children that were not explicitly hidden together with their parent.
        QWidget* control = CreateControl(entry, parent);
        // A control added to a parent on the screen shows only when told.
        if (!(entry.flags & kHidden) && parent->isVisible())
            control->show();
        // The key is the object name that CreateControl took from entry.name, so it matches what
        // later rows write as their parent. It is entered before the check of assign, so a control
        // without a member can still be a parent. Names must be unique within a table: a second
        // insert under the same name replaces the first, and later children would go to the second
        // control.
        byName.insert(control->objectName(), control);
        // A null assign is allowed: the control is complete and stays in the window, but it has no
        // member and its name is not listed in layoutMembers_.
        if (!entry.assign)
            continue;
        // The name is listed before assign is tried, so the list holds the controls that were
        // created and are meant to have a member, including one whose member then refuses it. Rows
        // skipped for want of a parent are not in it.
        layoutMembers_ << control->objectName();
        // False means the widget's class does not fit the member, for instance after a row's kind
        // was changed from Button to Label while the member is still a QToolButton pointer. The
        // control itself stays in the window and in the map, so its children are still built. When
        // changing a kind, change the member's type with it, since code such as the grouping of
        // the size buttons uses the member directly.
        if (!entry.assign(*this, control))
            NoteUnresolved(QStringLiteral("control %1: its member is of another kind").arg(control->objectName()));
    }
}
