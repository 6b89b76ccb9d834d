// The window's menus: every item with its caption, shortcut, hint and help
// context. Hidden items never show; they carry a key for the key router.
#include "shell/UnCalc.h"

#include "shell/ControlProperties.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>

#include <type_traits>

namespace {

// Builds the calculator's context menus from one table in a single pass and hands each created
// object to the form member that the rest of the program uses. A row gives a name, a kind and the
// name of its parent menu; the loop looks the parent up among the menus already made, creates a
// QMenu or QAction, decorates it, and stores it through the row's assign function. Because parents
// are found this way, a menu's row must stand above the rows of its contents. Row order is also
// display order. The form owns the menus, and each menu owns the actions created in it. No
// handlers are connected here, only objects, texts, keys and help contexts are set up.
enum class ItemKind { Menu, Submenu, Item, Hidden, Separator };

// One row of the table. Rows are plain constants, so the text fields are pointers to literals and
// a null pointer means that the row has no such text. The field order matters, because rows are
// filled by position and the C and UNNAMED macros supply the first two fields together.
struct MenuEntry {
    // Becomes the object name and, for menus, the key that later rows use in their menu field. It
    // is read as Latin-1, so keep it plain ASCII.
    const char* name;
    // Stores the created object in its form member. Null for rows made with UNNAMED, whose object
    // is reachable only by its object name or through its menu.
    void (*assign)(TForm1& form, QObject* object);
    // Decides which other fields count: a Menu row needs no parent, all other kinds must have one,
    // and a Separator row needs no caption.
    ItemKind kind;
    const char* menu;        // the menu it stands in; none for a context menu
    // UTF-8 text. An ampersand marks the mnemonic letter, so "&HEX" shows as HEX with H as its
    // menu key. Several captions use runs of spaces to line up their columns.
    const char* caption;
    // The same key may stand in several menus: Ctrl+C is on N1, N104 and N26, and Ctrl+F picks a
    // function in PM1 but the font in PM4. A key alone therefore does not identify one action.
    const char* shortcut;    // portable key text, e.g. "Ctrl+Delete"
    // UTF-8 text, stored both as a property and as the status tip. Null leaves both unset.
    const char* hint;
    // Zero means no context: an action then gets no help property at all, while a menu still gets
    // the property with the value 0.
    int helpContext;
};

// Makes one ordinary function per form member, so that members of different pointer types can
// share the single function pointer type of MenuEntry::assign. The member is a template argument,
// which is why nothing about it has to be stored in the row at run time.
template <auto Member>
void Put(TForm1& form, QObject* object)
{
    using Pointer = std::remove_reference_t<decltype(form.*Member)>;
    // The cast checks the real type of the object. If the member's declared type does not fit the
    // row's kind, for example a QAction pointer on a Submenu row, whose object is a QMenu, the
    // member becomes null without any message. When changing a row's kind, change the member's
    // type with it.
    form.*Member = qobject_cast<Pointer>(object);
}

} // namespace

// Fills two fields from one word, so the name in the table cannot drift from the member. C(N11)
// becomes "N11", &Put<&TForm1::N11>. A misspelt member fails to compile, but the parent names in
// the menu column are plain strings and are checked only when the loop runs.
#define C(member) #member, &Put<&TForm1::member>
// For objects that have no form member; the null assign makes the loop skip the store. The name
// should still be unique, since it becomes the object name.
#define UNNAMED(name) name, nullptr

// Must run before any code that uses the menu members, as they are set here. It does not look for
// menus made earlier: a second call would build a whole second set, also owned by the form, and
// point the members at the new one.
void TForm1::BuildMenus()
{
    using enum ItemKind;

    // To add an entry, put its row after the row of its parent and at the place where it should
    // show. Example: N11 names "N7" as its menu, and N7 is a Submenu row above it that names
    // "PM1", so N11 ends up in a submenu of PM1. Hidden rows take part in the same way and need a
    // parent too.
    static const MenuEntry kMenus[] = {
        // name, kind, menu, caption, shortcut, hint, help context

        // Main context menu
        {C(PM1), Menu, nullptr, nullptr, nullptr, nullptr, 1},
        {C(N7), Submenu, "PM1", "Изменить размер", nullptr, nullptr, 1},
        {C(N11), Item, "N7", "Минимальный размер", "Ctrl+F2", nullptr, 1},
        {C(N10), Item, "N7", "Средний размер", "Ctrl+F3", nullptr, 1},
        {C(N12), Item, "N7", "Максимальный размер", "Ctrl+F4", nullptr, 1},
        {C(N129), Item, "PM1", "Центровать окно", "Ctrl+W", "Центрировать окно на экране дисплея", 0},
        {C(N23), Item, "PM1", "Минимизировать", "Ctrl+M", nullptr, 1},
        {C(N24), Separator, "PM1", nullptr, nullptr, nullptr, 0},
        {C(N125), Submenu, "PM1", "Вставка функции", nullptr, nullptr, 0},
        {C(N6), Item, "N125", "Вставить функцию", "Insert", nullptr, 16},
        {C(N117), Item, "N125", "Выбрать функцию", "Ctrl+F", nullptr, 16},
        {C(N124), Submenu, "PM1", "Буфер обмена", nullptr, nullptr, 0},
        {C(N1), Item, "N124", "Копировать в буфер", "Ctrl+C", nullptr, 5},
        {C(N2), Item, "N124", "Вставить из буфера", "Ctrl+V", nullptr, 5},
        {C(N126), Submenu, "PM1", "Внутренняя память", nullptr, nullptr, 0},
        {C(N4), Item, "N126", "Копировать в память", "Ctrl+Insert", nullptr, 15},
        {C(N5), Item, "N126", "Вставить из памяти", "Shift+Insert", nullptr, 15},
        {C(N103), Separator, "PM1", nullptr, nullptr, nullptr, 0},
        {C(N101), Item, "PM1", "1EX", "Ctrl+D", "Образование десятичных и дольных единиц", 9},
        {C(N100), Item, "PM1", "Список констант", "Ctrl+K", nullptr, 12},
        {C(N102), Item, "PM1", "Перевод величин одного рода", "Ctrl+P", nullptr, 8},
        {C(N105), Item, "PM1", "Мат. статистика", "Ctrl+S", nullptr, 0},
        {C(N9), Separator, "PM1", nullptr, nullptr, nullptr, 0},
        {C(HEX1), Item, "PM1", "&HEX", "Ctrl+H", nullptr, 11},
        {C(OCT1), Item, "PM1", "&OCT", "Ctrl+O", nullptr, 11},
        {C(BIN1), Item, "PM1", "&BIN", "Ctrl+B", nullptr, 11},
        {C(N13), Separator, "PM1", nullptr, nullptr, nullptr, 0},
        {C(N3), Submenu, "PM1", "Справка", nullptr, nullptr, 0},
        {C(N14), Item, "N3", "О программе", nullptr, nullptr, 19},
        {C(N15), Item, "N3", "Содержание справки", "F9", nullptr, 1},
        {C(N93), Item, "N3", "Контактная информация", nullptr, nullptr, 19},
        {C(N21), Separator, "PM1", nullptr, nullptr, nullptr, 0},
        {C(N8), Item, "PM1", "Выход", "F10", nullptr, 1},
        {C(N106), Hidden, "PM1", "Очистить список выражений", "Ctrl+Delete", nullptr, 0},
        {C(N109), Hidden, "PM1", "Очистить все", "Ctrl+R", "Очистить все", 0},
        {C(N128), Hidden, "PM1", "Отменить вставку", "Ctrl+Z", nullptr, 0},
        {C(N130), Hidden, "PM1", "Загрузить статистические данные", "F3", nullptr, 0},
        {C(N131), Hidden, "PM1", "Сохранить статистические данные", "F2", nullptr, 0},
        {C(N132), Hidden, "PM1", "Создать файл статистических данных", "Ctrl+N", nullptr, 0},

        // Memory list menu
        {C(PM2), Menu, nullptr, nullptr, nullptr, nullptr, 15},
        {C(N20), Item, "PM2", "Вставить из памяти", "Shift+Insert", nullptr, 15},
        {C(N16), Item, "PM2", "Копировать в память", "Ctrl+Insert", nullptr, 15},
        {C(N104), Item, "PM2", "Копироавть в буфер обмена", "Ctrl+C", nullptr, 5},
        {UNNAMED("PM2Separator"), Separator, "PM2", nullptr, nullptr, nullptr, 0},
        {C(N19), Item, "PM2", "Очистить листинг памяти", "Ctrl+Delete", nullptr, 15},
        {C(N17), Item, "PM2", "Удалить число из памяти", "Shift+Delete", nullptr, 15},

        // Function list menu
        {C(PM3), Menu, nullptr, nullptr, nullptr, nullptr, 16},
        {C(N25), Item, "PM3", "Вставить функцию", "Insert", nullptr, 16},

        // Protocol menu
        {C(PM4), Menu, nullptr, nullptr, nullptr, nullptr, 6},
        {C(N114), Item, "PM4", "Отменить", "Ctrl+Z", "Отменить последнюю операцию", 6},
        {C(N116), Separator, "PM4", nullptr, nullptr, nullptr, 0},
        {C(N26), Item, "PM4", "Копировать в буфер обмена", "Ctrl+C", nullptr, 5},
        {C(N27), Item, "PM4", "Копировать в строку ввода выражений", "Insert", nullptr, 13},
        {C(N28), Separator, "PM4", nullptr, nullptr, nullptr, 0},
        {C(N29), Item, "PM4", "Вставить из буфера обмена", "Ctrl+V", nullptr, 5},
        {C(N107), Separator, "PM4", nullptr, nullptr, nullptr, 0},
        {C(N108), Item, "PM4", "Очистить протокол", "Ctrl+Delete", nullptr, 6},
        {C(N115), Separator, "PM4", nullptr, nullptr, nullptr, 0},
        {C(N110), Item, "PM4", "Шрифт", "Ctrl+F", nullptr, 6},
        {C(N133), Hidden, "PM4", "Открыть файл протокола", "F3", nullptr, 6},
        {C(N134), Hidden, "PM4", "Сохранить протокол в файле", "F2", nullptr, 6},

        // Physical constants
        {C(PM5), Menu, nullptr, nullptr, nullptr, nullptr, 12},
        {C(N30), Item, "PM5", "Гравитационная постоянная", nullptr, "6.6720E-11 Н*м2 / кг2", 12},
        {C(N31), Item, "PM5", "Скорость света в вакуме", nullptr, "2.99792458E08  м/с", 12},
        {C(N51), Item, "PM5", "Магнитная постоянная", nullptr, "4pi*1E-7 = 1.25663706144E-6 Гн/м", 12},
        {C(N32), Item, "PM5", "Электрическая постоянная", nullptr, "8.85418782E-12 Ф/м", 12},
        {C(N33), Item, "PM5", "Постоянная Планка", nullptr, "6.626176E-34/2pi = 1.0545887E-34 Дж*с", 12},
        {C(N34), Item, "PM5", "Масса покоя электрона", nullptr, "9.109534E-31 кг = 5.4858026E-4 а.е.м.", 12},
        {C(N35), Item, "PM5", "Масса покоя протона", nullptr, "1.6726485E-27 кг = 1.007276470 а.е.м.", 12},
        {C(N36), Item, "PM5", "Масса покоя нейтрона", nullptr, "1.6749543E-27 кг = 1.008665012 а.е.м.", 12},
        {C(N37), Item, "PM5", "Заряд электрона (абс. значение)", nullptr, "1.6021892E-19 Кл", 12},
        {C(N38), Item, "PM5", "Атомная единица массы", nullptr, "1.6605655(86)E-27 кг", 12},
        {C(N39), Item, "PM5", "Постоянная Авогадро", nullptr, "6.022045E23 моль^(-1)", 12},
        {C(N40), Item, "PM5", "Постоянная Фарадея", nullptr, "96484.56 Кл/моль", 12},
        {C(N41), Item, "PM5", "Молярная газовая постоянная", nullptr, "8.31441 Дж/моль*К", 12},
        {C(N42), Item, "PM5", "Постоянная Больцмана", nullptr, "1.380662E-23 Дж/К", 12},
        {C(N43), Item, "PM5", "Нормальное атмосферное давление", nullptr, "101325 Па", 12},
        {C(N44), Item, "PM5", "Ускорение свободного падения (нормальное)", nullptr, "9.80665 м/с2", 12},
        {C(N45), Item, "PM5", "Энергия покоя электрона", nullptr, "0.5110034 МэВ", 12},
        {C(N46), Item, "PM5", "Энергия покоя протона", nullptr, "938.2796 МэВ", 12},
        {C(N47), Item, "PM5", "Энергия покоя нейрона", nullptr, "939.5731 МэВ", 12},
        {C(N48), Item, "PM5", "Масса атома водорода", nullptr, "1.00782503 а.е.м.", 12},
        {C(N49), Item, "PM5", "Масса атома дейтерия", nullptr, "2.014101795 а.е.м.", 12},
        {C(N410), Item, "PM5", "Масса атома гелия-4", nullptr, "4.002603267 а.е.м.", 12},
        {C(N50), Item, "PM5", "Радиус первой боровской орбиты", nullptr, "5.2917706E-11 м", 12},

        // Unit conversions
        {C(PM6), Menu, nullptr, nullptr, nullptr, nullptr, 8},
        {C(N52), Item, "PM6", "Дюймы                     -> Сантиметры", nullptr, "Перевод дюймы в сантиметры", 8},
        {C(N53), Item, "PM6", "Футы                        -> Метры", nullptr, "Перевод футы в метры", 8},
        {C(N54), Item, "PM6", "Ярды                        -> Метры", nullptr, "Перевод ярды в метры", 8},
        {C(N55), Item, "PM6", "Мили                        -> Километры", nullptr, "Перевод мили в километры", 8},
        {C(N56), Item, "PM6", "Акры                        -> Квадратные метры", nullptr, "Перевод акры в квадратные метры", 8},
        {C(N57), Item, "PM6", "Унции                      -> Граммы", nullptr, "Перевод унции в граммы", 8},
        {C(N58), Item, "PM6", "Фунты                     -> Килограммы", nullptr, "Перевод фунты в килограммы", 8},
        {C(UK1), Item, "PM6", "Галлоны (UK)          -> Литры", nullptr, "Перевод галлоны (европейский стандарт) в литры", 8},
        {C(US1), Item, "PM6", "Галлоны (US)          -> Литры", nullptr, "Перевод галлоны (американский стандарт) в литры", 8},
        {C(N59), Item, "PM6", "Каллории                -> Джоули", nullptr, "Перевод каллории в джоули", 8},
        {C(N60), Item, "PM6", "Лошадиные силы   -> Киловатты", nullptr, "Перевод лошадиные силы  в киловатты", 8},
        {C(N61), Separator, "PM6", nullptr, nullptr, nullptr, 0},
        {C(N62), Item, "PM6", "Сантиметры               -> Дюймы", nullptr, "Перевод сантиметры в дюймы", 8},
        {C(N63), Item, "PM6", "Метры                         -> Футы", nullptr, "Перевод метры в футы", 8},
        {C(N64), Item, "PM6", "Метры                         -> Ярды", nullptr, "Перевод метры в ярды", 8},
        {C(N65), Item, "PM6", "Километры                 -> Мили", nullptr, "Перевод километры в мили", 8},
        {C(N66), Item, "PM6", "Квадратные метры   -> Акры", nullptr, "Перевод квадратные метры в акры", 8},
        {C(N67), Item, "PM6", "Граммы                      -> Унции", nullptr, "Перевод граммы в унции", 8},
        {C(N68), Item, "PM6", "Килограммы              -> Фунты", nullptr, "Перевод килограммы в фунты", 8},
        {C(UK2), Item, "PM6", "Литры                         -> Галлоны (UK)", nullptr, "Перевод литры в галлоны (европейский стандарт)", 8},
        {C(US2), Item, "PM6", "Литры                         -> Галлоны (US)", nullptr, "Перевод литры в галлоны (американский стандарт)", 8},
        {C(N69), Item, "PM6", "Джоули                      -> Каллории", nullptr, "Перевод джоули в каллории", 8},
        {C(N70), Item, "PM6", "Киловатты                 -> Лошадиные силы", nullptr, "Перевод киловатты в лошадиные силы", 8},

        // Decimal prefixes
        {C(PM7), Menu, nullptr, nullptr, nullptr, nullptr, 9},
        {C(N71), Item, "PM7", "Экса        ( Э )", nullptr, "Экса =  1Е18", 9},
        {C(N72), Item, "PM7", "Пета        ( П )", nullptr, "Пета =  1Е15", 9},
        {C(N73), Item, "PM7", "Тера        ( Т )", nullptr, "Тера =  1Е12", 9},
        {C(N74), Item, "PM7", "Гига         ( Г )", nullptr, "Гига =  1Е9", 9},
        {C(N75), Item, "PM7", "Мега        ( М )", nullptr, "Мега =  1Е6", 9},
        {C(N76), Item, "PM7", "Кило        ( к )", nullptr, "Кило =  1Е3", 9},
        {C(N77), Item, "PM7", "Гекто       ( г )", nullptr, "Гекто =  1Е2", 9},
        {C(N78), Item, "PM7", "Дека        ( да )", nullptr, "Дека =  1Е1", 9},
        {C(N79), Item, "PM7", "Деци        ( д )", nullptr, "Деци =  1Е-1", 9},
        {C(N80), Item, "PM7", "Санти       ( с )", nullptr, "Санти =  1Е-2", 9},
        {C(N81), Item, "PM7", "Милли      ( м )", nullptr, "Милли =  1Е-3", 9},
        {C(N82), Item, "PM7", "Микро      ( мк )", nullptr, "Микро =  1Е-6", 9},
        {C(N83), Item, "PM7", "Нано        ( н )", nullptr, "Нано =  1Е-9", 9},
        {C(N84), Item, "PM7", "Пико        ( п )", nullptr, "Пико =  1Е-12", 9},
        {C(N85), Item, "PM7", "Фемто     ( ф )", nullptr, "Фемто =  1Е-15", 9},
        {C(N86), Item, "PM7", "Атто         ( а )", nullptr, "Атто =  1Е-18", 9},

        // Statistics
        {C(PM8), Menu, nullptr, nullptr, nullptr, nullptr, 10},
        {C(N88), Item, "PM8", "Произведение ( P )", nullptr, "Произведение чисел в списке памяти", 10},
        {C(N89), Item, "PM8", "Количество элементов  ( N )", nullptr, "Количество элементов в списке памяти", 10},
        {UNNAMED("PM8Separator1"), Separator, "PM8", nullptr, nullptr, nullptr, 0},
        {C(N87), Item, "PM8", "Сумма", nullptr, "Сумма чисел в списке памяти", 10},
        {C(N95), Item, "PM8", "Сумма квадратов", nullptr, nullptr, 10},
        {C(N96), Item, "PM8", "Сумма кубов", nullptr, nullptr, 10},
        {C(N411), Item, "PM8", "Сумма элементов в 4-ой степени", nullptr, nullptr, 10},
        {UNNAMED("PM8Separator2"), Separator, "PM8", nullptr, nullptr, nullptr, 0},
        {C(Dx1), Item, "PM8", "Дисперсия ( Dx )", nullptr, "Dx = ( Сумма квадратов / N ) - Sqr(Mx)", 10},
        {C(N91), Item, "PM8", "Математическое ожидание ( Mx )", nullptr, "Mx = Сумма / N", 10},
        {C(N92), Item, "PM8", "Среднеквадратическое отклонение ( б )", nullptr, "б = Sqrt( Dx ) ", 10},
        {UNNAMED("PM8Separator3"), Separator, "PM8", nullptr, nullptr, nullptr, 0},
        {C(N111), Item, "PM8", "Центральный момент 2-го порядка ( m2 )", nullptr, nullptr, 10},
        {C(N112), Item, "PM8", "Центральный момент 3-го порядка ( m3 )", nullptr, "m3 = n3 - 3 * n1 * n2 + 2 * n1^3", 10},
        {C(N113), Item, "PM8", "Центральный момент 4-го порядка ( m4 )", nullptr, "m4 = n4 - 4 * n1 * n3 + 6 * n1^2 * n2 - 3 * n1^4", 10},
        {UNNAMED("PM8Separator4"), Separator, "PM8", nullptr, nullptr, nullptr, 0},
        {C(N99), Item, "PM8", "Асимметрия ( a )", nullptr, "a = m3 / б^3", 10},
        {C(E3), Item, "PM8", "Эксцесс ( E )", nullptr, "E = ( m4 / б^4 ) - 3", 10},

        // Function menu
        {C(PM9), Menu, nullptr, nullptr, nullptr, nullptr, 16},
        {C(N121), Submenu, "PM9", "  Стандартные функции", nullptr, nullptr, 16},
        {C(Abs1), Item, "N121", "Abs", nullptr, "Абсолютное значение (модуль числа)", 16},
        {C(Exp1), Item, "N121", "Exp", nullptr, "Вычисление экспоненты", 16},
        {C(Sqr1), Item, "N121", "Sqr", nullptr, "Возведение в квадрат", 16},
        {C(Sqrt1), Item, "N121", "Sqrt", nullptr, "Извлечение квадратного корня", 16},
        {C(Fact1), Item, "N121", "Fact", nullptr, "Вычисление факториала", 16},
        {C(Sign1), Item, "N121", "Sign", nullptr, "Определение знака выражения", 16},
        {C(N118), Submenu, "PM9", "  Тригонометрические функции", nullptr, nullptr, 16},
        {C(Cos1), Item, "N118", "Cos", nullptr, "Функция косинуса", 16},
        {C(Sin1), Item, "N118", "Sin", nullptr, "Функция синуса", 16},
        {C(Tan1), Item, "N118", "Tan", nullptr, "Функция тангенса", 16},
        {C(CoTan1), Item, "N118", "CoTan", nullptr, "Функция котангенса", 16},
        {C(Sec1), Item, "N118", "Sec", nullptr, "Функция: 1 / Cos(X)", 16},
        {C(CoSec1), Item, "N118", "CoSec", nullptr, "Функция: 1 / Sin(X)", 16},
        {C(N22), Separator, "N118", nullptr, nullptr, nullptr, 0},
        {C(ACos1), Item, "N118", "ACos", nullptr, "Функция арккосинуса", 16},
        {C(ASin1), Item, "N118", "ASin", nullptr, "Функция арксинуса", 16},
        {C(ATan1), Item, "N118", "ATan", nullptr, "Функция арктангенса", 16},
        {C(N119), Submenu, "PM9", "  Гиперболические функции", nullptr, nullptr, 16},
        {C(Ch1), Item, "N119", "Ch", nullptr, "Функция гиперболического косинуса", 16},
        {C(Sh1), Item, "N119", "Sh", nullptr, "Функция гиперболического синуса", 16},
        {C(Th1), Item, "N119", "Th", nullptr, "Функция гиперболического тангенса", 16},
        {C(Cth1), Item, "N119", "Cth", nullptr, "Функция гиперболического котангенса", 16},
        {C(N127), Separator, "N119", nullptr, nullptr, nullptr, 0},
        {C(ACh1), Item, "N119", "ACh", nullptr, "Функция гиперболического арккосинуса", 16},
        {C(ASh1), Item, "N119", "ASh", nullptr, "Функция гиперболического арксинуса", 16},
        {C(ATh1), Item, "N119", "ATh", nullptr, "Функция гиперболического арктангенса", 16},
        {C(N120), Submenu, "PM9", "  Логарифмические функции", nullptr, nullptr, 16},
        {C(Ln1), Item, "N120", "Ln", nullptr, "Функция натурального логарифма (по основанию Exp)", 16},
        {C(Log1), Item, "N120", "Log", nullptr, "Функция десятичного логарифма (по основанию 10)", 16},
        {C(Log21), Item, "N120", "Log2", nullptr, "Логарифм по сонованию 2", 16},
        {C(Exp2), Item, "N120", "Exp", nullptr, "Вычисление экспоненты", 16},
        {C(N122), Submenu, "PM9", "  Функции перевода величин", nullptr, nullptr, 16},
        {C(Deg1), Item, "N122", "Deg", nullptr, "Функция перевода Deg в Rad", 16},
        {C(Rad1), Item, "N122", "Rad", nullptr, "Функция перевода Rad в Deg", 16},
        {C(Grad1), Item, "N122", "Grad", nullptr, "Функция перевода Grad в Rad или Deg (по установкам)", 16},
        {C(Fahr1), Item, "N122", "Fahr", nullptr, "Функция перевода градусов Фаренгейта в Цельсии", 0},
        {C(Ceils1), Item, "N122", "Ceils", nullptr, "Функция перевода градусов Цельсия в Фаренгейта", 0},
        {C(N123), Submenu, "PM9", "  Функции форматирования чисел", nullptr, nullptr, 16},
        {C(Round1), Item, "N123", "Round", nullptr, "Функция округления до целого", 16},
        {C(Int1), Item, "N123", "Int", nullptr, "Функция ближайшего целого числа", 16},
        {C(Trunc1), Item, "N123", "Trunc", nullptr, "Функция вычисления целой части аргумента", 16},
        {C(Frac1), Item, "N123", "Frac", nullptr, "Вычисление дробной части аргумента", 16},
    };

    // Menus made so far, by row name. It serves only to find parents during the build and owns
    // nothing; the menus outlive it as children of the form.
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& entry : kMenus) {
        const QString name = QString::fromLatin1(entry.name);
        // An unknown name, or one whose row comes later, gives null just as a missing parent does.
        // Items and separators are never entered in the hash, so they cannot be named as parents.
        QMenu* menu = entry.menu ? menus.value(QString::fromLatin1(entry.menu)) : nullptr;
        // Active only in debug builds. Elsewhere nothing stops a row with a wrong parent name
        // before the branches below use the null pointer, so run a debug build after editing the
        // table.
        Q_ASSERT_X(entry.kind == Menu || menu, entry.name, "its menu must come earlier in the table");
        // The object that goes into the form member. It differs from the action below for a
        // submenu, where the member gets the QMenu and not the entry that opens it.
        QObject* created = nullptr;
        // The entry that takes the name, help context, hint and key. It stays null for a Menu row,
        // which has no entry in another menu.
        QAction* action = nullptr;
        // There is no default branch, so a compiler can warn when a new kind is not handled. A
        // kind that fell through would leave created null and clear the member.
        switch (entry.kind) {
        case Menu:
        case Submenu: {
            // The form is the parent because adding a menu to another menu does not pass
            // ownership. Context menus have no caption and get an empty title.
            auto* sub = new QMenu(QString::fromUtf8(entry.caption ? entry.caption : ""), this);
            sub->setObjectName(name);
            // Set on the menu itself, for submenus as well as context menus. A submenu's entry
            // gets its own copy further down when the value is not zero.
            sub->setProperty(kHelpContextProperty, entry.helpContext);
            // Must happen before the next row is read, since the first child usually follows at
            // once.
            menus.insert(name, sub);
            // A context menu is left unattached here: it belongs to the form but stands in no
            // other menu.
            if (entry.kind == Submenu) {
                // Returns the entry that opens the submenu, so that the common code below can
                // decorate it like an item.
                action = menu->addMenu(sub);
            }
            created = sub;
            break;
        }
        case Item:
        case Hidden:
            action = menu->addAction(QString::fromUtf8(entry.caption));
            // A hidden item is a full action with caption and key, only not shown. It still has to
            // be created in its menu, because it is found there together with its key.
            action->setVisible(entry.kind == Item);
            created = action;
            break;
        case Separator:
            // A separator is an action as well, so it can carry a name and be stored in a form
            // member.
            action = menu->addSeparator();
            created = action;
            break;
        }
        if (action) {
            // For a submenu both the QMenu and its entry now bear the same name. A search by
            // object name must therefore also give the type to get the intended one.
            action->setObjectName(name);
            if (entry.helpContext)
                action->setProperty(kHelpContextProperty, entry.helpContext);
            if (entry.hint) {
                // The property keeps the hint apart from the status tip, so it can be read under
                // the program's own key.
                action->setProperty(kHintProperty, QString::fromUtf8(entry.hint));
                action->setStatusTip(QString::fromUtf8(entry.hint));
            }
            if (entry.shortcut) {
                // Portable text uses fixed English key names, so the table reads the same whatever
                // the language of the system.
                action->setShortcut(QKeySequence::fromString(QString::fromLatin1(entry.shortcut),
                                                             QKeySequence::PortableText));
                // The key router resolves every key; Qt's own shortcut map
                // must never match these.
                action->setShortcutContext(Qt::WidgetShortcut);
                // The keys would otherwise depend on the platform's habit, and some platforms
                // leave them out of context menus.
                action->setShortcutVisibleInContextMenu(true);
            }
        }
        // Done last, when the object is complete. The four PM8 separators and the one in PM2 have
        // no assign function and are skipped.
        if (entry.assign)
            entry.assign(*this, created);
    }
}
