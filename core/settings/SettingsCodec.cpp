/*
 * Stores typed property values, lists of strings and a window placement as text in an IniFile, and
 * reads them back. A property lives under the key "component_property" in the store's section,
 * while a list gets a section of its own with a count and numbered items. Write and Read choose
 * the codec by the kind in the property's table row. A property that is absent or does not parse
 * reads as nothing, whereas a placement falls back to zeros or to the position the caller passes
 * in. Texts are stored as the bytes given; only the Cyrillic literals here are converted to
 * Windows-1251.
 */
#include "core/settings/SettingsCodec.h"

#include "core/text/Cp1251.h"

#include <algorithm>
#include <climits>

namespace settings {
namespace {

constexpr std::string_view kCount = "Count";

// Folds Latin letters only; other bytes must match exactly, which is enough for the Latin words
// compared here.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

std::string ItemKey(std::size_t index)
{
    return "Item" + std::to_string(index);
}

// The index of an "ItemN" key written the way ItemKey writes it, or nothing.
std::optional<std::size_t> ItemIndex(std::string_view key)
{
    constexpr std::string_view kItem = "item";
    // Ten digits are enough for every index a list can use, since the count is an int and its
    // largest value, 2147483647, has ten.
    if (key.size() <= kItem.size() || key.size() > kItem.size() + 10 ||
        !EqualsIgnoringCase(key.substr(0, kItem.size()), kItem))
        return std::nullopt;
    std::string_view digits = key.substr(kItem.size());
    // ItemKey writes no leading zeros, so "Item07" is not item 7. Apart from letter case, each
    // index has one spelling.
    if (digits.size() > 1 && digits.front() == '0')
        return std::nullopt;
    std::size_t index = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return index;
}

// The lines of a text: CR LF, CR and LF each end one.
void AppendLines(std::vector<std::string_view>& lines, std::string_view text)
{
    std::size_t start = 0;
    // Every text gives at least one line: "" gives one empty line, and "a\n" gives "a" and an
    // empty one. An empty item therefore keeps its place in a list. The views point into `text`,
    // which must outlive them.
    for (;;) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return;
        }
        lines.push_back(text.substr(start, end - start));
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
}

std::string JoinNumbers(std::initializer_list<int> numbers)
{
    std::string text;
    for (int n : numbers) {
        if (!text.empty())
            text += ',';
        text += std::to_string(n);
    }
    return text;
}

// Four numbers joined by ","; a number missing or not parsing reads as its
// default.
std::array<int, 4> ParseFour(std::string_view text, const std::array<int, 4>& defaults)
{
    std::array<int, 4> numbers = defaults;
    std::size_t start = 0;
    // With defaults 1, 2, 3, 4 the text "5,,x" gives 5, 2, 3, 4. After a trailing comma `start`
    // equals text.size(), which substr accepts as an empty field. Anything after a fourth comma is
    // ignored.
    for (std::size_t i = 0; i < numbers.size() && start <= text.size(); ++i) {
        std::size_t comma = text.find(',', start);
        std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        numbers[i] = ParseInteger(text.substr(start, end - start)).value_or(defaults[i]);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return numbers;
}

} // namespace

const std::string& MainSection()
{
    // Converted once, at the first call: the literal is UTF-8, but section names in the file are
    // Windows-1251.
    static const std::string name = cp1251::FromUtf8("Настройки программы Квиллар");
    return name;
}

// Component and property together identify a row, as M1 and the CB components appear under two
// properties each. Both strings become part of the stored key or section name, so changing one
// loses touch with values already saved. The kind must fit the alternative that Write takes from
// the variant.
const std::array<StoredProperty, 27> kStoredProperties = {{
    {"RB1", "Checked", PropertyKind::Boolean},
    {"RB2", "Checked", PropertyKind::Boolean},
    {"RB3", "Checked", PropertyKind::Boolean},
    {"RB4", "Checked", PropertyKind::Boolean},
    {"RB5", "Checked", PropertyKind::Boolean},
    {"RB6", "Checked", PropertyKind::Boolean},
    {"RB7", "Checked", PropertyKind::Boolean},
    {"RSB18", "Down", PropertyKind::Boolean},
    {"RSB19", "Down", PropertyKind::Boolean},
    {"RSB20", "Down", PropertyKind::Boolean},
    {"ChB1", "State", PropertyKind::CheckBox},
    {"ChB2", "State", PropertyKind::CheckBox},
    {"ChB3", "State", PropertyKind::CheckBox},
    {"ChB4", "State", PropertyKind::CheckBox},
    {"ChB5", "State", PropertyKind::CheckBox},
    {"ChB6", "State", PropertyKind::CheckBox},
    {"ChB7", "State", PropertyKind::CheckBox},
    {"RL2", "Caption", PropertyKind::Text},
    {"CB1", "Text", PropertyKind::Text},
    {"CB1", "Items", PropertyKind::List},
    {"CB2", "Text", PropertyKind::Text},
    {"CB2", "Items", PropertyKind::List},
    {"M1", "Visible", PropertyKind::Boolean},
    {"CV1", "Visible", PropertyKind::Boolean},
    {"P5", "Visible", PropertyKind::Boolean},
    {"RL1", "Caption", PropertyKind::Text},
    {"M1", "Lines", PropertyKind::List},
}};

std::string PropertyKey(std::string_view component, std::string_view property)
{
    std::string key(component);
    key += '_';
    key += property;
    return key;
}

// WriteList and ReadList build the same name from their own section, so the two forms must change
// together.
std::string ListSection(std::string_view component, std::string_view property)
{
    return MainSection() + "." + PropertyKey(component, property);
}

std::string EncodeBoolean(bool value)
{
    return value ? "True" : "False";
}

std::optional<bool> DecodeBoolean(std::string_view word)
{
    word = TrimControls(word);
    if (EqualsIgnoringCase(word, "True"))
        return true;
    if (EqualsIgnoringCase(word, "False"))
        return false;
    return std::nullopt;
}

std::string EncodeCheckBoxState(CheckBoxState state)
{
    switch (state) {
    case CheckBoxState::Checked:
        return "cbChecked";
    case CheckBoxState::Grayed:
        return "cbGrayed";
    case CheckBoxState::Unchecked:
        break;
    }
    // Reached for Unchecked and also for a value outside the enumerators.
    return "cbUnchecked";
}

std::optional<CheckBoxState> DecodeCheckBoxState(std::string_view word)
{
    word = TrimControls(word);
    // Comparing with the encoder's own words keeps reading and writing in step when a word
    // changes.
    for (CheckBoxState state : {CheckBoxState::Unchecked, CheckBoxState::Checked, CheckBoxState::Grayed})
        if (EqualsIgnoringCase(word, EncodeCheckBoxState(state)))
            return state;
    return std::nullopt;
}

std::string_view TrimControls(std::string_view text)
{
    // The cast matters: Cyrillic bytes are 0x80 and above, and as negative chars they would count
    // as controls and be trimmed. The blank, 32, is trimmed too.
    auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControl(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int> ParseInteger(std::string_view text)
{
    text = TrimControls(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign with no digits after it is not a number.
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Allows one more than INT_MAX because "-2147483648" reaches 2147483648 before its sign is
        // applied. Leaving here also keeps a long run of digits from overflowing `value`.
        if (value > static_cast<long long>(INT_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Catches 2147483648 without a minus, which the loop lets through.
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

PropertyStore::PropertyStore(IniFile& ini, std::string section)
    : ini_(ini), section_(std::move(section)) { }

std::optional<std::string> PropertyStore::Value(std::string_view component, std::string_view property) const
{
    return ini_.Find(section_, PropertyKey(component, property));
}

void PropertyStore::WriteBoolean(std::string_view component, std::string_view property, bool value)
{
    ini_.WriteString(section_, PropertyKey(component, property), EncodeBoolean(value));
}

std::optional<bool> PropertyStore::ReadBoolean(std::string_view component, std::string_view property) const
{
    std::optional<std::string> value = Value(component, property);
    return value ? DecodeBoolean(*value) : std::nullopt;
}

void PropertyStore::WriteCheckBoxState(std::string_view component, std::string_view property, CheckBoxState state)
{
    ini_.WriteString(section_, PropertyKey(component, property), EncodeCheckBoxState(state));
}

std::optional<CheckBoxState> PropertyStore::ReadCheckBoxState(std::string_view component, std::string_view property) const
{
    std::optional<std::string> value = Value(component, property);
    return value ? DecodeCheckBoxState(*value) : std::nullopt;
}

void PropertyStore::WriteText(std::string_view component, std::string_view property, std::string_view text)
{
    ini_.WriteString(section_, PropertyKey(component, property), text);
}

std::optional<std::string> PropertyStore::ReadText(std::string_view component, std::string_view property) const
{
    std::optional<std::string> value = Value(component, property);
    if (!value)
        return std::nullopt;
    // Blanks and controls at the ends do not survive a round trip: " a " comes back as "a". List
    // items are returned untrimmed.
    return std::string(TrimControls(*value));
}

void PropertyStore::WriteList(std::string_view component, std::string_view property, const std::vector<std::string>& items)
{
    // An item with line breaks becomes several, since a value is one line of the file: {"a\nb",
    // "c"} is stored as Count=3, Item0=a, Item1=b, Item2=c.
    std::vector<std::string_view> lines;
    lines.reserve(items.size());
    for (const std::string& item : items)
        AppendLines(lines, item);
    std::vector<std::pair<std::string, std::string>> entries;
    // An empty list passes no entries, so ReplaceSection only erases the old section. ReadList
    // then returns nothing rather than an empty list.
    if (!lines.empty()) {
        entries.reserve(lines.size() + 1);
        entries.emplace_back(std::string(kCount), std::to_string(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i)
            entries.emplace_back(ItemKey(i), std::string(lines[i]));
    }
    ini_.ReplaceSection(section_ + "." + PropertyKey(component, property), std::move(entries));
}

std::optional<std::vector<std::string>> PropertyStore::ReadList(std::string_view component, std::string_view property) const
{
    // One pass over the section: the first "Count" and the first of each
    // "ItemN", as a look-up by name would find them.
    std::optional<std::string_view> countText;
    // Keeps views beyond the callback, which holds because they point into the file's entries and
    // nothing writes to it before they are copied below.
    std::vector<std::pair<std::size_t, std::string_view>> found;
    ini_.ForEachKey(section_ + "." + PropertyKey(component, property), [&](std::string_view key, std::string_view value) {
        if (std::optional<std::size_t> index = ItemIndex(key))
            found.emplace_back(*index, value);
        else if (!countText && EqualsIgnoringCase(key, kCount))
            countText = value;
    });
    std::optional<int> count = countText ? ParseInteger(*countText) : std::nullopt;
    if (!count || *count <= 0)
        return std::nullopt;

    // The list runs to the last item present within the count; the items
    // missing before it read as empty texts, but never more of them than
    // items present, so a damaged count cannot make a list of empty texts
    // without end.
    const std::size_t limit = std::min(static_cast<std::size_t>(*count), 2 * found.size());
    // With Count=100 and only Item0 and Item3 present, the limit is min(100, 4) = 4, so the list
    // has four items and the middle two are empty. With Item5 in place of Item3, index 5 is beyond
    // the limit and the list has one item.
    std::size_t size = 0;
    for (const auto& [index, value] : found)
        if (index < limit)
            size = std::max(size, index + 1);
    std::vector<std::string> items(size);
    // Tells a slot filled with an empty text from one not yet filled, so a repeated "ItemN" cannot
    // replace the first.
    std::vector<bool> taken(size);
    for (const auto& [index, value] : found) {
        if (index < size && !taken[index]) {
            items[index] = std::string(value);
            taken[index] = true;
        }
    }
    return items;
}

// The value must hold the alternative that belongs to the kind; otherwise std::get throws
// std::bad_variant_access. What Read returns for the same row always fits.
void PropertyStore::Write(const StoredProperty& stored, const PropertyValue& value)
{
    switch (stored.kind) {
    case PropertyKind::Boolean:
        WriteBoolean(stored.component, stored.property, std::get<bool>(value));
        break;
    case PropertyKind::CheckBox:
        WriteCheckBoxState(stored.component, stored.property, std::get<CheckBoxState>(value));
        break;
    case PropertyKind::Text:
        WriteText(stored.component, stored.property, std::get<std::string>(value));
        break;
    case PropertyKind::List:
        WriteList(stored.component, stored.property, std::get<std::vector<std::string>>(value));
        break;
    }
}

std::optional<PropertyValue> PropertyStore::Read(const StoredProperty& stored) const
{
    // Carries each reader's own optional type over to the common variant, keeping "nothing" as
    // nothing instead of a default value.
    auto wrap = [](auto value) -> std::optional<PropertyValue> {
        if (!value)
            return std::nullopt;
        return PropertyValue(std::move(*value));
    };
    switch (stored.kind) {
    case PropertyKind::Boolean:
        return wrap(ReadBoolean(stored.component, stored.property));
    case PropertyKind::CheckBox:
        return wrap(ReadCheckBoxState(stored.component, stored.property));
    case PropertyKind::Text:
        return wrap(ReadText(stored.component, stored.property));
    case PropertyKind::List:
        return wrap(ReadList(stored.component, stored.property));
    }
    return std::nullopt;
}

const std::string& CutLineMarker()
{
    static const std::string marker = cp1251::FromUtf8(" … [строка сокращена]");
    return marker;
}

std::string RestoredProtocolLine(std::string line)
{
    // The budget counts bytes and leaves out the marker, so a cut line ends up longer than the
    // budget by the marker's length. The marker is Windows-1251, so the line should be too; at one
    // byte per character the cut cannot split one.
    if (line.size() > kRestoredLineBudget) {
        line.resize(kRestoredLineBudget);
        line += CutLineMarker();
    }
    return line;
}

void WritePlacement(IniFile& ini, const Placement& placement, bool destroyedWithoutClose)
{
    const std::string& section = MainSection();
    ini.WriteString(section, "FormVersion", "0");
    ini.WriteString(section, "Flags", std::to_string(placement.flags));
    ini.WriteString(section, "ShowCmd", std::to_string(placement.showCmd));
    ini.WriteString(section, "PixelsPerInch", std::to_string(placement.pixelsPerInch));
    // ReadPlacement unpacks the numbers in this same order, x before y and minimum before maximum.
    ini.WriteString(section, "MinMaxPos",
                    JoinNumbers({placement.minPosition.x, placement.minPosition.y, placement.maxPosition.x,
                                 placement.maxPosition.y}));
    const Rect& norm = placement.normalPosition;
    ini.WriteString(section, "NormPos", JoinNumbers({norm.left, norm.top, norm.right, norm.bottom}));
    // ReadPlacement does not return this value. Property keys carry a component prefix, as in
    // "M1_Visible", so the bare name does not clash with them.
    ini.WriteString(section, "Visible", destroyedWithoutClose ? "1" : "0");
}

StoredPlacement ReadPlacement(const IniFile& ini, const Rect& currentNormalPosition)
{
    const std::string& section = MainSection();
    // A missing or malformed number reads as 0, so an absent "Flags" looks like a stored 0. For
    // the two positions, hasMinMaxPos and hasNormPos tell whether the key was there, even if its
    // numbers did not parse.
    auto number = [&](std::string_view key) {
        std::optional<std::string> text = ini.Find(section, key);
        return text ? ParseInteger(*text).value_or(0) : 0;
    };
    StoredPlacement stored;
    stored.formVersion = number("FormVersion");
    Placement& placement = stored.placement;
    placement.flags = number("Flags");
    placement.showCmd = number("ShowCmd");
    placement.pixelsPerInch = number("PixelsPerInch");
    if (std::optional<std::string> text = ini.Find(section, "MinMaxPos")) {
        stored.hasMinMaxPos = true;
        std::array<int, 4> n = ParseFour(*text, {0, 0, 0, 0});
        placement.minPosition = Point{n[0], n[1]};
        placement.maxPosition = Point{n[2], n[3]};
    }
    const Rect& current = currentNormalPosition;
    // The current rectangle stands when "NormPos" is absent and also fills in single numbers: with
    // 10, 20, 300, 400 as current, "0,0,,500" gives 0, 0, 300, 500.
    placement.normalPosition = current;
    if (std::optional<std::string> text = ini.Find(section, "NormPos")) {
        stored.hasNormPos = true;
        std::array<int, 4> n = ParseFour(*text, {current.left, current.top, current.right, current.bottom});
        placement.normalPosition = Rect{n[0], n[1], n[2], n[3]};
    }
    return stored;
}

} // namespace settings
