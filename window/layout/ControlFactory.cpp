/*
 * Turns one row of the layout table into a finished Qt widget. CreateControl is the way in: it
 * hands the row to MakeControl, which picks the widget class and the settings of that kind, and
 * then adds what all kinds share, from the object name to the hidden state. Row colours go through
 * the widget's palette, while hint, help context and cursor are left on the widget as properties
 * for other code to read. Nothing is kept between calls.
 */
#include "window/layout/ControlFactory.h"

#include "window/protocol/ProtocolEdit.h"
#include "window/protocol/ClipboardView.h"
#include "window/layout/ControlProperties.h"
#include "window/widgets/Cursors.h"
#include "window/widgets/ElidingLabel.h"
#include "window/widgets/PictureIcon.h"
#include "window/widgets/SpinButton.h"
#include "window/widgets/Switches.h"
#include "window/shell/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

QColor ColourValue(Colour colour)
{
    switch (colour) {
    case Colour::Black: return QColor(0x00, 0x00, 0x00);
    case Colour::Navy: return QColor(0x00, 0x00, 0x80);
    case Colour::Green: return QColor(0x00, 0x80, 0x00);
    case Colour::Fuchsia: return QColor(0xFF, 0x00, 0xFF);
    case Colour::Red: return QColor(0xFF, 0x00, 0x00);
    case Colour::Blue: return QColor(0x00, 0x00, 0xFF);
    case Colour::Purple: return QColor(0x80, 0x00, 0x80);
    case Colour::Grey: return QColor(0x80, 0x80, 0x80);
    case Colour::Default: break;
    }
    // Default comes out as an invalid QColor, meaning no colour of its own. The palette helpers
    // below test for Default first, so it does not reach a palette through them.
    return QColor();
}

QFont FontFor(FontStyle style, const QFont& windowFont)
{
    // Starting from a copy keeps the window font's family; Bold changes the weight alone, and the
    // numbered styles also fix the height in pixels, like the layout's geometry.
    QFont font = windowFont;
    switch (style) {
    case FontStyle::Normal: break;
    case FontStyle::Bold: font.setBold(true); break;
    case FontStyle::Bold13:
    case FontStyle::Title13:
        font.setBold(true);
        font.setPixelSize(13);
        break;
    case FontStyle::Bold16:
        font.setBold(true);
        font.setPixelSize(16);
        break;
    }
    return font;
}

namespace {

Qt::Alignment AlignmentOf(unsigned flags)
{
    // Centre is tested first, so a row with both alignment flags is centred; a row with neither is
    // left-aligned.
    if (flags & kAlignCenter)
        return Qt::AlignHCenter;
    if (flags & kAlignRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// A text's colour is the look of an enabled control: a disabled one keeps
// the palette's colour for disabled text, so that its state shows at a
// glance. A background colour stays in every state.
void PutTextColour(QPalette& palette, QPalette::ColorRole role, Colour colour)
{
    if (colour == Colour::Default)
        return;
    if (role == QPalette::Window) {
        palette.setColor(role, ColourValue(colour));
    } else {
        palette.setColor(QPalette::Active, role, ColourValue(colour));
        palette.setColor(QPalette::Inactive, role, ColourValue(colour));
    }
}

void SetTextColour(QWidget* control, QPalette::ColorRole role, Colour colour)
{
    if (colour == Colour::Default)
        return;
    // The palette is read as a copy, changed and set back as a whole. With Default the function
    // has already returned, so the widget goes on following the inherited palette.
    QPalette palette = control->palette();
    PutTextColour(palette, role, colour);
    control->setPalette(palette);
}

QWidget* MakeToolButton(const ControlEntry& entry, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    // Without focus of its own, a clicked button leaves the focus where it was, for instance in an
    // entry field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(false);
    const QString caption = QString::fromUtf8(entry.caption ? entry.caption : "");
    button->setText(caption);
    if (entry.icon) {
        button->setIcon(PictureIcon(QLatin1String(entry.icon)));
        button->setIconSize(QSize(16, 16));
        // A row may have both: RSPB7 shows its letter beside the picture, while RSB20, without a
        // caption, shows the picture alone.
        button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                     : Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    if (entry.flags & (kSizeGroup | kFormGroup)) {
        // Qt ignores setChecked on a button that is not checkable, so this must come first. For
        // the same reason kChecked means nothing on a button row without a group flag.
        button->setCheckable(true);
        button->setChecked(entry.flags & kChecked);
    }
    // A disabled button's caption is drawn in the button-shadow colour; the
    // window's style etches it with a highlight copy one pixel below and to
    // the right, as the pictures are embossed (PictureIcon).
    QPalette palette = button->palette();
    // This colour survives the next call: for ButtonText, PutTextColour writes the active and
    // inactive groups only, so a red button still turns to the shadow colour when disabled.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, palette.color(QPalette::Disabled, QPalette::Dark));
    PutTextColour(palette, QPalette::ButtonText, entry.colour);
    button->setPalette(palette);
    return button;
}

QWidget* MakeLabel(const ControlEntry& entry, QWidget* parent)
{
    const QString caption = QString::fromUtf8(entry.caption ? entry.caption : "");
    auto* label = entry.flags & kElideMiddle ? new ElidingLabel(caption, parent) : new QLabel(caption, parent);
    label->setAlignment(AlignmentOf(entry.flags) | Qt::AlignTop);
    label->setWordWrap(entry.flags & kWordWrap);
    SetTextColour(label, QPalette::WindowText, entry.colour);
    return label;
}

QWidget* MakeCombo(bool editable, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(editable);
    combo->setMaxVisibleItems(10);
    // A combo box has a line edit only when editable, so the calls in this block need
    // setEditable(true) to have run.
    if (editable) {
        // Items enter the list only through the program's commands.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Qt gives an editable combo box a completer that finishes typed text from the list;
        // removing it leaves the line as typed.
        combo->setCompleter(nullptr);
        // The edit field's own menu never shows; a right click goes to the
        // menu of the combo box, or of its parents when it has none.
        combo->setContextMenuPolicy(Qt::NoContextMenu);
        combo->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    }
    return combo;
}

QWidget* MakeControl(const ControlEntry& entry, QWidget* parent)
{
    const QString caption = QString::fromUtf8(entry.caption ? entry.caption : "");
    switch (entry.kind) {
    case ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return panel;
    }
    case ControlKind::CaptionPanel: {
        auto* panel = new QLabel(caption, parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignCenter);
        // A label does not fill its background by default; without this the Window colour set next
        // would not show.
        panel->setAutoFillBackground(true);
        SetTextColour(panel, QPalette::Window, entry.colour);
        return panel;
    }
    case ControlKind::GroupBox: {
        auto* box = new QGroupBox(caption, parent);
        return box;
    }
    case ControlKind::Bevel: {
        auto* line = new QFrame(parent);
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        return line;
    }
    case ControlKind::Label:
        return MakeLabel(entry, parent);
    case ControlKind::Button:
        return MakeToolButton(entry, parent);
    case ControlKind::Spin:
        return new SpinButton(parent);
    case ControlKind::EditCombo:
        return MakeCombo(true, parent);
    case ControlKind::ListCombo:
        return MakeCombo(false, parent);
    case ControlKind::RichEdit: {
        auto* edit = new ProtocolEdit(parent);
        edit->setLineWrapMode(entry.flags & kWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        SetTextColour(edit, QPalette::Text, entry.colour);
        return edit;
    }
    case ControlKind::ClipView:
        return new ClipboardView(parent);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(caption, parent);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        return edit;
    }
    case ControlKind::CheckBox: {
        auto* box = new SwitchCheckBox(caption, parent);
        box->setChecked(entry.flags & kChecked);
        SetTextColour(box, QPalette::WindowText, entry.colour);
        return box;
    }
    case ControlKind::Radio: {
        auto* button = new SwitchRadioButton(caption, parent);
        button->setChecked(entry.flags & kChecked);
        SetTextColour(button, QPalette::WindowText, entry.colour);
        return button;
    }
    case ControlKind::Status:
        return new StatusBar(parent);
    }
    // Reached only by a kind outside the enumerators; a plain widget keeps CreateControl from
    // working on a null pointer.
    return new QWidget(parent);
}

} // namespace

QWidget* CreateControl(const ControlEntry& entry, QWidget* parent)
{
    QWidget* control = MakeControl(entry, parent);
    control->setObjectName(QString::fromLatin1(entry.name));
    // The base is the top-level window's font, not the parent's, so a bold parent does not make
    // its children bold. The parent must not be null.
    control->setFont(FontFor(entry.font, parent->window()->font()));
    control->setGeometry(entry.x, entry.y, entry.width, entry.height);
    // A missing or empty hint leaves the property unset, and EffectiveHint then climbs to the
    // parent: digit key SB15 has none and shows the hint of its panel RxSplitter1.
    if (entry.hint && *entry.hint) {
        control->setProperty(kHintProperty, QString::fromUtf8(entry.hint));
        if (entry.flags & kHintTooltip)
            control->setToolTip(QString::fromUtf8(entry.hint));
    }
    // Zero means none and is not stored; ChB7, with 0, thus gets context 3 from its group box GB2
    // through EffectiveHelpContext.
    if (entry.helpContext)
        control->setProperty(kHelpContextProperty, entry.helpContext);
    // No cursor is set here; the choice is stored as the enum's number, 1 for Hand13 and 2 for
    // Hand14.
    if (entry.cursor != CursorId::Standard)
        control->setProperty(kCursorProperty, static_cast<int>(entry.cursor));
    // An explicit hide is remembered by Qt, so the control stays hidden when its parent is shown
    // later.
    if (entry.flags & kHidden)
        control->hide();
    return control;
}
