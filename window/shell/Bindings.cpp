// Every command handler, connected to its controls and menu items by name.
// Each subsystem adds its rows to its own section of the table.
#include "window/shell/Bindings.h"
#include "window/shell/EventHooks.h"

#include "window/shell/UnCalc.h"

#include "window/help/About.h"
#include "window/protocol/ClipboardView.h"
#include "window/widgets/SpinButton.h"
#include "window/shell/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

// A handler may stand in several rows: RSB18, N10 and RxSB8 all run RSB18Click, each through a
// connection of its own. The names are plain strings looked up at run time, so a misspelt one
// still compiles and shows up only as a note of an unresolved binding.
const Binding kBindings[] = {
    // Main window, size modes and status bar
    {"RSB20", Event::Click, &TForm1::RSB20Click},
    {"N11", Event::Click, &TForm1::RSB20Click},
    {"RSB18", Event::Click, &TForm1::RSB18Click},
    {"N10", Event::Click, &TForm1::RSB18Click},
    {"RxSB8", Event::Click, &TForm1::RSB18Click},
    {"RSB19", Event::Click, &TForm1::RSB19Click},
    {"N12", Event::Click, &TForm1::RSB19Click},
    {"Form1", Event::DblClick, &TForm1::Panel1DblClick},
    {"Panel1", Event::DblClick, &TForm1::Panel1DblClick},
    {"GroupBox1", Event::DblClick, &TForm1::Panel1DblClick},
    {"N129", Event::Click, &TForm1::N129Click},
    {"N23", Event::Click, &TForm1::N23Click},
    {"SBar", Event::MouseMove, &TForm1::SBarMouseMove},
    {"SBar", Event::Click, &TForm1::SBarClick},

    // Help, about and exit
    {"N15", Event::Click, &TForm1::N15Click},
    {"N14", Event::Click, &TForm1::N14Click},
    {"N93", Event::Click, &TForm1::N93Click},
    {"N8", Event::Click, &TForm1::N8Click},
};

} // namespace

// Qt calls the slots of one signal in the order they were connected, so for a control bound here
// and again by a subsystem, the handler from this table runs first.
void TForm1::ConnectHandlers()
{
    ConnectBindings(kBindings);
    ConnectSessionHandlers();
    ConnectFunctionHandlers();
    ConnectMemoryHandlers();
    ConnectProtocolHandlers();
    ConnectSettingsHandlers();
}

// Rows are handled independently: one that cannot be connected is noted or put off, and the loop
// goes on to the next.
void TForm1::ConnectBindings(std::span<const Binding> bindings)
{
    for (const Binding& binding : bindings) {
        const QString name = QString::fromLatin1(binding.control);
        QObject* target = name == objectName() ? static_cast<QObject*>(this) : nullptr;
        // The row is copied, but its name is only a pointer, so the characters must outlive the
        // wait for the menus. String literals do.
        if (!target && menusPending_ && !InNameIndex(name)) {
            // A menu item, or a miss: told once the menus stand.
            pendingBindings_.push_back(binding);
            continue;
        }
        if (!target) {
            // A menu item or a control; nothing else of that name is bound.
            QObject* named = NamedObject(name);
            // QAction is no widget, hence the two tests. Any other object, a layout for instance,
            // leaves target null and is noted below as unresolved.
            if (qobject_cast<QAction*>(named) || (named && named->isWidgetType()))
                target = named;
        }
        if (!target) {
            NoteUnresolved(QStringLiteral("binding %1: no control or menu item of that name").arg(name));
            continue;
        }
        // The connection outlives this loop, so the lambda captures the member pointer by value
        // and keeps no reference to the row. It takes no arguments, which lets Qt drop those of
        // signals such as triggered(bool) or stateChanged(int).
        const auto handler = binding.handler;
        auto run = [this, handler] { Dispatch([this, handler] { (this->*handler)(); }); };

        switch (binding.event) {
        // Check boxes and radio buttons are QAbstractButtons too and must be tested before the
        // general case. With clicked they would miss changes made by code: setChecked(true) on a
        // clear check box emits stateChanged but not clicked. A radio button also emits toggled
        // when it goes off, so a move from one to another in a group runs only the newly checked
        // one's handler.
        case Event::Click:
            if (auto* action = qobject_cast<QAction*>(target))
                connect(action, &QAction::triggered, this, run);
            else if (auto* box = qobject_cast<QCheckBox*>(target))
                connect(box, &QCheckBox::stateChanged, this, run);
            else if (auto* radio = qobject_cast<QRadioButton*>(target))
                connect(radio, &QRadioButton::toggled, this, [run](bool on) { if (on) run(); });
            else if (auto* button = qobject_cast<QAbstractButton*>(target))
                connect(button, &QAbstractButton::clicked, this, run);
            else if (auto* bar = qobject_cast<StatusBar*>(target))
                connect(bar, &StatusBar::clicked, this, run);
            else if (auto* view = qobject_cast<ClipboardView*>(target))
                connect(view, &ClipboardView::clicked, this, run);
            else
                NoteUnresolved(QStringLiteral("binding %1: it has no click event").arg(name));
            break;
        case Event::DblClick:
            // Only on the control's own background, not on one of its
            // children.
            if (auto* control = qobject_cast<QWidget*>(target))
                OnDoubleClick(control, [run](QMouseEvent&) {
                    run();
                    return true;
                });
            else
                NoteUnresolved(QStringLiteral("binding %1: a menu item has no double click").arg(name));
            break;
        case Event::MouseMove:
            if (auto* bar = qobject_cast<StatusBar*>(target))
                connect(bar, &StatusBar::mouseMoved, this, run);
            else
                NoteUnresolved(QStringLiteral("binding %1: only the status bar reports mouse moves").arg(name));
            break;
        case Event::TopClick:
        case Event::BottomClick:
            // One connect serves both halves, which works because the two signals have the same
            // member pointer type.
            if (auto* spin = qobject_cast<SpinButton*>(target))
                connect(spin, binding.event == Event::TopClick ? &SpinButton::topClicked : &SpinButton::bottomClicked,
                        this, run);
            else
                NoteUnresolved(QStringLiteral("binding %1: only a spin button has halves").arg(name));
            break;
        }
    }
}
