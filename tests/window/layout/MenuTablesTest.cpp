// The menus of the reference lists (PM5 to PM7) and of the statistics (PM8)
// are built from their core tables: every entry stands in its menu in table
// order with its caption, hint and help context, and the separators stand
// where the tables put them.
#include "tests/window/shell/WindowTest.h"

#include "core/memory/ReferenceTables.h"
#include "core/memory/Statistics.h"
#include "window/layout/ControlProperties.h"
#include "window/shell/TextCodec.h"

#include <QAction>
#include <QMenu>

#include <vector>

namespace {

// One row of a menu as the user meets it; a separator has no caption.
struct MenuLine {
    QString name;
    bool separator;
    QString caption;
    QString hint;
    int helpContext;

    bool operator==(const MenuLine&) const = default;
};

void PrintTo(const MenuLine& line, std::ostream* out)
{
    *out << line.name.toStdString() << (line.separator ? " separator" : "") << " \"" << line.caption.toStdString()
         << "\" \"" << line.hint.toStdString() << "\" " << line.helpContext;
}

std::vector<MenuLine> Shown(const QMenu& menu)
{
    std::vector<MenuLine> lines;
    for (const QAction* action : menu.actions())
        lines.push_back({action->objectName(), action->isSeparator(), action->text(), action->statusTip(),
                         OwnHelpContext(action)});
    return lines;
}

std::vector<MenuLine> Expected(const ReferenceTable& table)
{
    std::vector<MenuLine> lines;
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        if (table.separatorBefore == i)
            lines.push_back({QString::fromStdString(table.separatorItem), true, {}, {}, 0});
        const ReferenceEntry& entry = table.entries[i];
        lines.push_back({QString::fromStdString(entry.item), false, ToQString(entry.caption), ToQString(entry.hint),
                         table.helpContext});
    }
    return lines;
}

std::vector<MenuLine> ExpectedStatistics()
{
    std::vector<MenuLine> lines;
    int separators = 0;
    for (const StatisticsMenuItem& item : StatisticsMenu()) {
        if (item.item.empty())
            lines.push_back({QStringLiteral("PM8Separator%1").arg(++separators), true, {}, {}, 0});
        else
            lines.push_back({QString::fromStdString(item.item), false, ToQString(item.caption), ToQString(item.hint),
                             kStatisticsMenuHelpContext});
    }
    return lines;
}

using MenuTablesTest = WindowTest;

TEST_F(MenuTablesTest, EachMenuShowsItsTableInOrder)
{
    struct Case {
        QMenu* menu;
        std::vector<MenuLine> expected;
        int helpContext;
    };
    const Case cases[] = {
        {form->PM5, Expected(PhysicalConstants()), 12},
        {form->PM6, Expected(UnitFactors()), 8},
        {form->PM7, Expected(DecimalPrefixes()), 9},
        {form->PM8, ExpectedStatistics(), 10},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.menu, nullptr);
        SCOPED_TRACE(c.menu->objectName().toStdString());
        EXPECT_EQ(OwnHelpContext(c.menu), c.helpContext);
        EXPECT_EQ(Shown(*c.menu), c.expected);
    }
    // The rows are the real ones, not two empty lists that agree.
    EXPECT_EQ(Shown(*form->PM6).size(), 23u);
    EXPECT_EQ(Shown(*form->PM8).size(), 24u);
}

TEST_F(MenuTablesTest, TheMembersHoldTheItemsBuiltFromTheTables)
{
    // The commands and the tests reach the items by member: the members of
    // the first, last and separator items of each menu hold them.
    const std::pair<QAction*, const char*> members[] = {
        {form->N30, "N30"},
        {form->N50, "N50"},
        {form->N52, "N52"},
        {form->N61, "N61"},
        {form->N70, "N70"},
        {form->N71, "N71"},
        {form->N86, "N86"},
        {form->N88, "N88"},
        {form->E3, "E3"},
        {form->N135, "N135"},
        {form->N139, "N139"},
    };
    for (const auto& [member, name] : members) {
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(member, form->findChild<QAction*>(QLatin1String(name))) << name;
    }
    EXPECT_TRUE(form->N61->isSeparator());
}

} // namespace
