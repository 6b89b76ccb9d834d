#pragma once

#include "core/settings/IniFile.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// How the main window's stored properties and its placement are written to
// and read from the settings file. Reading never fails: a missing key or a
// word that is not understood gives nothing, and the caller leaves the
// property as it is.
namespace settings {

// "Настройки программы Квиллар" in Windows-1251.
const std::string& MainSection();

enum class CheckBoxState { Unchecked,
                           Checked,
                           Grayed };

enum class PropertyKind { Boolean,
                          CheckBox,
                          Text,
                          List };

struct StoredProperty {
    std::string_view component; // "RB1", "ChB4", "M1", ...
    std::string_view property;  // "Checked", "State", "Lines", ...
    PropertyKind kind;
};

// The stored properties in the order in which they are written and read.
extern const std::array<StoredProperty, 27> kStoredProperties;

using PropertyValue = std::variant<bool, CheckBoxState, std::string, std::vector<std::string>>;

// "RB1_Checked": the key of a property in the main section.
std::string PropertyKey(std::string_view component, std::string_view property);
// "Настройки программы Квиллар.M1_Lines": the section of a list property.
std::string ListSection(std::string_view component, std::string_view property);

// "True" / "False"; read without regard to case.
std::string EncodeBoolean(bool value);
std::optional<bool> DecodeBoolean(std::string_view word);

// "cbUnchecked" / "cbChecked" / "cbGrayed"; read without regard to case.
std::string EncodeCheckBoxState(CheckBoxState state);
std::optional<CheckBoxState> DecodeCheckBoxState(std::string_view word);

// The text without leading and trailing characters of codes 0 to 32.
std::string_view TrimControls(std::string_view text);

// A decimal integer (blanks and control characters around it allowed, an
// optional sign, within the range of int), or nothing.
std::optional<int> ParseInteger(std::string_view text);

// Properties of one component in the main section (or another section).
class PropertyStore {
public:
    explicit PropertyStore(IniFile& ini, std::string section = MainSection());

    void WriteBoolean(std::string_view component, std::string_view property, bool value);
    std::optional<bool> ReadBoolean(std::string_view component, std::string_view property) const;

    void WriteCheckBoxState(std::string_view component, std::string_view property, CheckBoxState state);
    std::optional<CheckBoxState> ReadCheckBoxState(std::string_view component, std::string_view property) const;

    // Texts are written as they are and read trimmed (TrimControls).
    void WriteText(std::string_view component, std::string_view property, std::string_view text);
    std::optional<std::string> ReadText(std::string_view component, std::string_view property) const;

    // A list lives in its own section with "Count" and "Item0".."ItemN-1".
    // Writing erases the section and writes it again only when the list has
    // items. An item holding line breaks is stored as one item per line, so
    // a protocol line with a carriage return comes back as the lines it
    // shows and never as a key or section of its own. Items are read back
    // exactly as written.
    void WriteList(std::string_view component, std::string_view property, const std::vector<std::string>& items);
    // Nothing unless "Count" is above 0; then the whole list. A missing item
    // reads as an empty text; the list ends with the last item present, and
    // it never holds more missing items than present ones, so a damaged
    // "Count" (or a lone "Item1999999999") cannot make a list of empty texts
    // without end.
    std::optional<std::vector<std::string>> ReadList(std::string_view component, std::string_view property) const;

    // Any stored property by its kind. The value's alternative must match
    // the kind (std::bad_variant_access otherwise).
    void Write(const StoredProperty& property, const PropertyValue& value);
    std::optional<PropertyValue> Read(const StoredProperty& property) const;

private:
    std::optional<std::string> Value(std::string_view component, std::string_view property) const;

    IniFile& ini_;
    std::string section_;
};

// The longest protocol line the restore takes back, in characters (bytes of
// the file). A line of tens of megabytes in a settings file would take the
// window minutes and gigabytes to show; the file is still read whole.
inline constexpr std::size_t kRestoredLineBudget = std::size_t{1} << 20;

// " … [строка сокращена]" in Windows-1251: ends a protocol line the restore
// cut, so that the user sees that the rest is missing.
const std::string& CutLineMarker();

// A stored protocol line as the restore takes it back: as it is, or, when
// longer than kRestoredLineBudget, its first kRestoredLineBudget characters
// followed by CutLineMarker().
std::string RestoredProtocolLine(std::string line);

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The window's placement as the settings file stores it.
struct Placement {
    int flags = 0;
    int showCmd = 1; // 1 normal, 2 minimized
    int pixelsPerInch = 96;
    Point minPosition;
    Point maxPosition;
    Rect normalPosition; // screen pixels
    friend bool operator==(const Placement&, const Placement&) = default;
};

// Writes "FormVersion" = "0", "Flags", "ShowCmd", "PixelsPerInch",
// "MinMaxPos", "NormPos" and "Visible" ("1" when the window is being
// destroyed without a close, "0" otherwise), in this order, to the main
// section.
void WritePlacement(IniFile& ini, const Placement& placement, bool destroyedWithoutClose);

// What a restore finds. A number that does not parse reads as its default:
// 0, and for the edges of "NormPos" the window's current ones.
struct StoredPlacement {
    int formVersion = 0;
    Placement placement;
    bool hasMinMaxPos = false;
    bool hasNormPos = false;
};
StoredPlacement ReadPlacement(const IniFile& ini, const Rect& currentNormalPosition);

} // namespace settings
