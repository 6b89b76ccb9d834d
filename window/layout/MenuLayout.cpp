// The window's menus: every item with its caption, shortcut, hint and help
// context. Hidden items never show; they carry a key for the key router. The
// menus of the reference lists and of the statistics take their items from
// the core tables, which are their one source.
#include "window/shell/UnCalc.h"

#include "core/memory/ReferenceTables.h"
#include "core/memory/Statistics.h"
#include "window/layout/ControlProperties.h"
#include "window/layout/LayoutRows.h"
#include "window/shell/TextCodec.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMenu>

#include <vector>

namespace {

// Decides what BuildMenus creates for a row: Menu and Submenu make a QMenu, Item and Hidden a
// QAction, Separator a separator action. TableMenu creates nothing itself; the rows of a core
// table take its place before the creating loop runs.
enum class ItemKind {
    Menu,
    Submenu,
    Item,
    Hidden,
    Separator,
    TableMenu, // a context menu built with its items from a core table
};

// One row of the static table in BuildMenus, holding plain pointers and numbers. A null text means
// that the column does not apply to the row, and RowOf carries that on as a null QString.
struct MenuEntry {
    const char* name;
    // Null in an UNNAMED row: the object is still created and named, but it is stored in no member
    // and its name is not added to layoutMembers_.
    PutMember assign;
    ItemKind kind;
    const char* menu; // the menu it stands in; none for a context menu
    const char* caption;
    const char* shortcut; // portable key text, e.g. "Ctrl+Delete"
    const char* hint;
    // 0 means none for an item: BuildMenus then leaves the property off the action.
    int helpContext;
};

// One row as the menus are built from it: a row of the table below, or one
// made from a core table.
struct MenuRow {
    QString name;
    PutMember assign;
    ItemKind kind;
    // The name of a row that stands earlier in the list; empty for a context menu, which has no
    // parent.
    QString menu;
    QString caption;
    QString shortcut;
    QString hint; // null: the item has none
    int helpContext;
};

// Brings a table row into the form that the core-table rows also have, so that one loop can build
// both. Names are read as Latin-1, the other texts as UTF-8 because the captions and hints are in
// Russian.
MenuRow RowOf(const MenuEntry& entry)
{
    // Keeps null apart from empty: fromUtf8 of an empty literal would give a string that is not
    // null, and BuildMenus tests a hint with isNull().
    const auto text = [](const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); };
    return {QString::fromLatin1(entry.name), entry.assign, entry.kind, text(entry.menu), text(entry.caption),
            text(entry.shortcut), text(entry.hint), entry.helpContext};
}

// The members that hold the items of the menus built from the core tables,
// by item name; the items themselves, their order and texts come from the
// tables.
struct TableItem {
    // Must equal the item's name in the core table exactly, since TableItemMember compares the two
    // as text.
    const char* name;
    PutMember assign;
};

// Read twice: TableItemMember looks up an item's member here while the rows are made, and the end
// of BuildMenus checks that each name listed has an action. An item newly added to a core table
// needs a row here to reach its member.
const TableItem kTableItems[] = {
    // Physical constants
    {C(N30)},
    {C(N31)},
    {C(N51)},
    {C(N32)},
    {C(N33)},
    {C(N34)},
    {C(N35)},
    {C(N36)},
    {C(N37)},
    {C(N38)},
    {C(N39)},
    {C(N40)},
    {C(N41)},
    {C(N42)},
    {C(N43)},
    {C(N44)},
    {C(N45)},
    {C(N46)},
    {C(N47)},
    {C(N48)},
    {C(N49)},
    {C(N410)},
    {C(N50)},
    // Unit conversions, with the separator between the two directions
    {C(N52)},
    {C(N53)},
    {C(N54)},
    {C(N55)},
    {C(N56)},
    {C(N57)},
    {C(N58)},
    {C(UK1)},
    {C(US1)},
    {C(N59)},
    {C(N60)},
    {C(N61)},
    {C(N62)},
    {C(N63)},
    {C(N64)},
    {C(N65)},
    {C(N66)},
    {C(N67)},
    {C(N68)},
    {C(UK2)},
    {C(US2)},
    {C(N69)},
    {C(N70)},
    // Decimal prefixes
    {C(N71)},
    {C(N72)},
    {C(N73)},
    {C(N74)},
    {C(N75)},
    {C(N76)},
    {C(N77)},
    {C(N78)},
    {C(N79)},
    {C(N80)},
    {C(N81)},
    {C(N82)},
    {C(N83)},
    {C(N84)},
    {C(N85)},
    {C(N86)},
    // Statistics
    {C(N88)},
    {C(N89)},
    {C(N87)},
    {C(N95)},
    {C(N96)},
    {C(N411)},
    {C(Dx1)},
    {C(N91)},
    {C(N92)},
    {C(N111)},
    {C(N112)},
    {C(N113)},
    {C(N99)},
    {C(E3)},
    {C(N135)},
    {C(N136)},
    {C(N137)},
    {C(N138)},
    {C(N139)},
};

// Finds the member by a linear search over kTableItems, so "N30" gives the Put that stores into
// TForm1::N30.
PutMember TableItemMember(const QString& name)
{
    for (const TableItem& item : kTableItems)
        if (name == QLatin1String(item.name))
            return item.assign;
    // An item without a row is still built with its caption and hint; the null result just makes
    // BuildMenus skip the storing step.
    return nullptr;
}

// Turns an empty hint into a null QString, because BuildMenus takes null, not empty, as the sign
// that an item has no hint.
QString HintOf(const std::string& cp1251Hint)
{
    return cp1251Hint.empty() ? QString() : ToQString(cp1251Hint);
}

// PM5, PM6 or PM7 with its items, from its reference table.
std::vector<MenuRow> ReferenceRows(const ReferenceTable& table, PutMember assign)
{
    // The same name serves as the menu's object name and as the key by which its items find it in
    // BuildMenus.
    const QString menu = QString::fromLatin1(table.menu.c_str());
    // The menu's own row goes first: BuildMenus looks for an item's parent among the menus already
    // created and would skip items that came before theirs.
    std::vector<MenuRow> rows{{menu, assign, ItemKind::Menu, {}, {}, {}, {}, table.helpContext}};
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        // The index counts entries, not rows. With a value of 3 the separator follows entries 0, 1
        // and 2 and stands before entry 3; a value that matches no entry index adds no separator.
        if (table.separatorBefore == i) {
            const QString name = QString::fromLatin1(table.separatorItem.c_str());
            // This separator has a name of its own and is looked up like an item, so it can be
            // stored in a member, unlike the numbered separators of PM8.
            rows.push_back({name, TableItemMember(name), ItemKind::Separator, menu, {}, {}, {}, 0});
        }
        const ReferenceEntry& entry = table.entries[i];
        const QString name = QString::fromLatin1(entry.item.c_str());
        // The items share the help context of their table and have no shortcut, so BuildMenus sets
        // no key on them.
        rows.push_back({name, TableItemMember(name), ItemKind::Item, menu, ToQString(entry.caption), {}, HintOf(entry.hint), table.helpContext});
    }
    return rows;
}

// PM8 with its items, from the statistics menu table.
std::vector<MenuRow> StatisticsRows(PutMember assign)
{
    // Fixed here rather than read from the table; it has to agree with the name tested in
    // TableMenuRows and with the PM8 row in BuildMenus.
    const QString menu = QStringLiteral("PM8");
    std::vector<MenuRow> rows{{menu, assign, ItemKind::Menu, {}, {}, {}, {}, kStatisticsMenuHelpContext}};
    // Numbers the separators from 1, which gives them distinct object names: PM8Separator1, then
    // PM8Separator2.
    int separators = 0;
    for (const StatisticsMenuItem& item : StatisticsMenu()) {
        // An entry with an empty item name stands for a separator. Its row has no member, so it
        // gets a null assign.
        if (item.item.empty()) {
            rows.push_back({QStringLiteral("PM8Separator%1").arg(++separators), nullptr, ItemKind::Separator, menu, {}, {}, {}, 0});
            continue;
        }
        const QString name = QString::fromLatin1(item.item.c_str());
        rows.push_back({name, TableItemMember(name), ItemKind::Item, menu, ToQString(item.caption), {}, HintOf(item.hint), kStatisticsMenuHelpContext});
    }
    return rows;
}

// The rows of a menu built from a core table; none for a name no table builds.
std::vector<MenuRow> TableMenuRows(const QString& menu, PutMember assign)
{
    // The menu's name held in each table decides which one is used, so renaming a menu in a core
    // table means renaming its row in BuildMenus too.
    for (const ReferenceTable* table : {&PhysicalConstants(), &UnitFactors(), &DecimalPrefixes()})
        if (menu == QLatin1String(table->menu.c_str()))
            return ReferenceRows(*table, assign);
    if (menu == QLatin1String("PM8"))
        return StatisticsRows(assign);
    // Empty can only mean that no table matched: a table without entries would still give one row,
    // that of the menu itself. BuildMenus relies on this to tell the two apart.
    return {};
}

} // namespace

// Works in two passes: it first expands the table into one flat list of rows, then creates the
// objects in list order, stores them in their members and sets their properties. A row that can't
// be resolved is reported through NoteUnresolved and the build goes on with the next.
void TForm1::BuildMenus()
{
    using enum ItemKind;

    // Row order is also display order within a menu, and a menu's row must precede the rows that
    // stand in it: N7 comes before N11, N10 and N12, which name it as their menu.
    static const MenuEntry kMenus[] = {
        // name, kind, menu, caption, shortcut, hint, help context
        // (a TableMenu row takes its items and help context from its core table)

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
        {C(PM5), TableMenu, nullptr, nullptr, nullptr, nullptr, 0},

        // Unit conversions
        {C(PM6), TableMenu, nullptr, nullptr, nullptr, nullptr, 0},

        // Decimal prefixes
        {C(PM7), TableMenu, nullptr, nullptr, nullptr, nullptr, 0},

        // Statistics
        {C(PM8), TableMenu, nullptr, nullptr, nullptr, nullptr, 0},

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
#undef C
#undef UNNAMED

    // The rows in table order; a menu built from a core table stands with
    // its items where its row is.
    std::vector<MenuRow> rows;
    for (const MenuEntry& entry : kMenus) {
        if (entry.kind != TableMenu) {
            rows.push_back(RowOf(entry));
            continue;
        }
        // The assign of the TableMenu row passes into the menu row made from the table, so PM5 is
        // stored in its member just as a menu written out here is. The row's remaining columns are
        // dropped.
        const std::vector<MenuRow> table = TableMenuRows(QLatin1String(entry.name), entry.assign);
        if (table.empty())
            NoteUnresolved(QStringLiteral("menu %1: no core table builds it").arg(QLatin1String(entry.name)));
        rows.insert(rows.end(), table.begin(), table.end());
    }

    // Holds the menus created so far, by object name. It fills as the loop runs, which is why a
    // parent can be found only among earlier rows.
    QHash<QString, QMenu*> menus;
    for (const MenuRow& entry : rows) {
        QMenu* menu = entry.menu.isEmpty() ? nullptr : menus.value(entry.menu);
        // The lookup gives null both for a context menu and for an unknown parent, so the kind
        // tells them apart. A submenu skipped here never enters the hash, and the items under it
        // are then reported and skipped as well.
        if (entry.kind != Menu && !menu) {
            // Its menu must come earlier in the table.
            NoteUnresolved(QStringLiteral("menu item %1: no menu %2 before it in the menus").arg(entry.name, entry.menu));
            continue;
        }
        // What goes into the member and what receives the hint and key can differ. For a submenu,
        // created is the QMenu while action is the entry that opens it from the parent menu; for
        // an item or a separator both are the same object.
        QObject* created = nullptr;
        QAction* action = nullptr;
        switch (entry.kind) {
        case Menu:
        case Submenu: {
            // The form is the parent and so owns the menu, submenus included, because
            // addMenu(QMenu*) takes no ownership. Actions made by addAction and addSeparator
            // belong to the menu they are added to.
            auto* sub = new QMenu(entry.caption, this);
            sub->setObjectName(entry.name);
            // Set on the menu even when it is 0, whereas an action gets the property only for a
            // nonzero value.
            sub->setProperty(kHelpContextProperty, entry.helpContext);
            menus.insert(entry.name, sub);
            if (entry.kind == Submenu) {
                // The returned action is given the submenu's own name further down, so QMenu and
                // QAction share one object name and a search by name needs the type to tell them
                // apart.
                action = menu->addMenu(sub);
            }
            created = sub;
            break;
        }
        case Item:
        case Hidden:
            action = menu->addAction(entry.caption);
            // A hidden item stays in its menu's list of actions and gets its shortcut below like a
            // visible one.
            action->setVisible(entry.kind == Item);
            created = action;
            break;
        case Separator:
            action = menu->addSeparator();
            created = action;
            break;
        // Not reached by a row: the first loop has replaced the TableMenu rows, and the core-table
        // rows are of the kinds Menu, Item and Separator. The case completes the switch.
        case TableMenu:
            break;
        }
        // Null for a context menu, which no entry opens; its name and help context were set on the
        // QMenu above.
        if (action) {
            action->setObjectName(entry.name);
            if (entry.helpContext)
                action->setProperty(kHelpContextProperty, entry.helpContext);
            // The hint is kept twice: under the form's own property and as the status tip, which
            // ForwardMenuHints sends to the window when the item is highlighted.
            if (!entry.hint.isNull()) {
                action->setProperty(kHintProperty, entry.hint);
                action->setStatusTip(entry.hint);
            }
            // Keys need not be unique across menus: Ctrl+C stands on N1, N104 and N26, and Ctrl+Z
            // on N128 and N114.
            if (!entry.shortcut.isEmpty()) {
                action->setShortcut(QKeySequence::fromString(entry.shortcut, QKeySequence::PortableText));
                // The key router resolves every key; Qt's own shortcut map
                // must never match these.
                action->setShortcutContext(Qt::WidgetShortcut);
                // Asks Qt to show the key beside the caption in a popped-up menu, where the
                // platform's default may leave it out.
                action->setShortcutVisibleInContextMenu(true);
            }
        }
        // Passes over UNNAMED rows, the separators of PM8 and core-table items that have no row in
        // kTableItems.
        if (!entry.assign)
            continue;
        // Added before the store, so the name is listed even when the object turns out to be of
        // the wrong type.
        layoutMembers_ << entry.name;
        // Put casts with qobject_cast, so a QAction offered to a member declared as QMenu* leaves
        // that member null and returns false, which is reported here.
        if (!entry.assign(*this, created))
            NoteUnresolved(QStringLiteral("menu item %1: its member is of another kind").arg(entry.name));
    }

    // Every member of a table's item has been given its item.
    for (const TableItem& item : kTableItems) {
        // Separators are QActions too, so a named one in kTableItems passes this test like an
        // item.
        if (!Named<QAction>(QLatin1String(item.name)))
            NoteUnresolved(QStringLiteral("menu item %1: no core table has it").arg(QLatin1String(item.name)));
    }
}
