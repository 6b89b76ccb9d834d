#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The three reference lists that insert numbers into the expression line:
// physical constants (PM5), unit-conversion factors (PM6) and decimal
// prefixes (PM7). These tables are the lists' one source: the window builds
// the menus from them, converting captions and hints to its own text with the
// codec, and inserts the value text character for character. All texts are
// Windows-1251, like every text of the core; captions and hints keep all
// their blanks.

struct ReferenceEntry {
    char selector;    // '0'..'9', then 'A', 'B', ... without 'J'
    std::string item; // name of its menu item, e.g. "N30"
    std::string caption;
    std::string hint;
    std::string text; // the inserted value text, never computed
};

struct ReferenceTable {
    std::string menu;                    // "PM5", "PM6", "PM7"
    int helpContext;                     // of the menu and of every item
    std::vector<ReferenceEntry> entries; // menu order, which is selector order
    // The menu's separator stands before entries[*separatorBefore].
    std::optional<std::size_t> separatorBefore;
    std::string separatorItem; // its item name, or empty
};

// PM5, 23 entries.
const ReferenceTable& PhysicalConstants();
// PM6, 22 entries with the separator N61 between the two directions.
const ReferenceTable& UnitFactors();
// PM7, 16 entries.
const ReferenceTable& DecimalPrefixes();

// The table's entry for the selector, or nullptr.
const ReferenceEntry* FindReferenceEntry(const ReferenceTable& table, char selector);
