#pragma once

#include <QColor>
#include <QFont>

class QWidget;
class TForm1;

// One row of the window's layout table: a control, where it stands and how it
// looks. Positions are pixels relative to the parent's client area.
enum class ControlKind {
    Panel,        // raised panel
    CaptionPanel, // small sunken panel that shows a caption
    GroupBox,
    Bevel, // thin separating line
    Label,
    Button,    // raised tool button that takes no focus
    Spin,      // spin button: up/down halves with auto-repeat
    EditCombo, // combo box with an edit field
    ListCombo, // drop-down list, choice only
    RichEdit,
    ClipView, // clipboard view
    Edit,
    CheckBox,
    Radio,
    Status, // status bar
};

enum class Colour { Default,
                    Black,
                    Navy,
                    Green,
                    Fuchsia,
                    Red,
                    Blue,
                    Purple,
                    Grey };

enum class FontStyle {
    Normal, // the window's font
    Bold,
    Bold13,  // entry fields of the complex panel
    Bold16,  // the complex panel's result line
    Title13, // bold 13 px: the protocol and the view title
};

// Screen cursors of the program's own: 13 the open hand, 14 the pointing hand.
enum class CursorId { Standard,
                      Hand13,
                      Hand14 };

enum ControlFlag : unsigned {
    kNoFlags = 0,
    kHidden = 1u << 0,
    kChecked = 1u << 1,   // check box or radio button checked, button down
    kSizeGroup = 1u << 2, // one of the grouped size-mode buttons
    kFormGroup = 1u << 3, // one of the grouped form buttons of the complex panel
    kAlignCenter = 1u << 4,
    kAlignRight = 1u << 5,
    kHintTooltip = 1u << 6, // the hint also shows as a tooltip
    kWordWrap = 1u << 7,    // label caption on several lines
    kElideMiddle = 1u << 8, // a label's text too long for it shows its start and end
};

struct ControlEntry {
    const char* name;
    bool (*assign)(TForm1& form, QObject* control); // stores it in its member; may be null
    ControlKind kind;
    const char* parent; // "TForm1" for the window's client area
    int x, y, width, height;
    const char* caption;
    const char* hint;
    Colour colour;
    FontStyle font;
    CursorId cursor;
    int helpContext;
    const char* icon; // picture under :/pictures, without ".png"
    unsigned flags;
};

QColor ColourValue(Colour colour);
QFont FontFor(FontStyle style, const QFont& windowFont);

// Creates the control of a row under its parent, with geometry, caption,
// hint, colour, font, cursor, help context, icon and initial state applied.
QWidget* CreateControl(const ControlEntry& entry, QWidget* parent);
