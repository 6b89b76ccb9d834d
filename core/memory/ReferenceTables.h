#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The three reference lists that insert numbers into the expression line:
// physical constants (PM5), unit-conversion factors (PM6) and decimal
// prefixes (PM7). All texts are Windows-1251, like every text of the core;
// the window converts captions and hints with the codec and inserts the value
// text character for character. Captions and hints keep all their blanks.

struct ReferenceEntry {
    char selector;    // '0'..'9', then 'A', 'B', ... without 'J'
    std::string item; // menu item name; its handler is item + "Click"
    std::string caption;
    std::string hint;
    std::string text; // the inserted value text, never computed
};

struct ReferenceTable {
    std::string menu;                    // "PM5", "PM6", "PM7"
    std::string routine;                 // "InsertConstant", "InsertRod", "InsertMega"
    int helpContext;                     // of the menu and of every item
    std::vector<ReferenceEntry> entries; // menu order, which is selector order
    // The menu's separator stands before entries[*separatorBefore].
    std::optional<std::size_t> separatorBefore;
    std::string separatorItem; // its item name, or empty
};

// PM5, 23 entries, inserted by InsertConstant.
const ReferenceTable& PhysicalConstants();
// PM6, 22 entries with the separator N61 between the two directions, inserted
// by InsertRod.
const ReferenceTable& UnitFactors();
// PM7, 16 entries, inserted by InsertMega.
const ReferenceTable& DecimalPrefixes();

// The table's entry for the selector, or nullptr.
const ReferenceEntry* FindReferenceEntry(const ReferenceTable& table, char selector);
