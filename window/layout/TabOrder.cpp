// The order in which Tab walks the controls that take the focus: as a user
// reads the window, group by group. The left column from the top: the
// expression line, the memory list, the function list. Then the settings
// group, its left half (saving, angle unit and the switches below them) and
// its right half (view, protocol and the switches below them), then the view
// area. The tool buttons take no focus; a screen reader reaches them through
// the window's accessible tree.
#include "window/layout/Accessibility.h"

#include "window/protocol/ClipboardView.h"
#include "window/shell/UnCalc.h"

#include <QPlainTextEdit>

#include <string_view>

namespace {

constexpr const char* kTabOrder[] = {
    "CB1",
    "CB2",
    "CB3",
    // Settings, left half
    "RB1",
    "RB2",
    "RB5",
    "RB6",
    "ChB2",
    "ChB5",
    "ChB7",
    // Settings, right half
    "RB3",
    "RB4",
    "RB7",
    "ChB3",
    "ChB4",
    "ChB1",
    "ChB6",
    // View area: protocol, clipboard view, complex-number panel
    "M1",
    "CV1Text",
    "E1",
    "E2",
};

// Where the complex panel's fields begin (they are chained when they are
// built): at its first field, the last group of the chain.
constexpr std::size_t kComplexPanelStops = [] {
    std::size_t i = 0;
    while (std::string_view(kTabOrder[i]) != "E1")
        ++i;
    return i;
}();

// Returns the names that name no control of the window, one line each; the
// chain goes on past them.
QStringList Chain(TForm1& form, std::span<const char* const> names)
{
    QStringList misses;
    QWidget* previous = nullptr;
    for (const char* name : names) {
        auto* control = form.Named<QWidget>(QString::fromLatin1(name));
        if (!control) {
            misses << QStringLiteral("Tab stop %1: no control of that name").arg(QLatin1String(name));
            continue;
        }
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    return misses;
}

} // namespace

std::span<const char* const> TabOrderNames()
{
    return kTabOrder;
}

QStringList ApplyTabOrder(TForm1& form)
{
    // Tab leaves the protocol and the clipboard view rather than being
    // typed; Ctrl+Tab still moves out of them as before.
    form.M1->setTabChangesFocus(true);
    // The clipboard view is read with the keyboard too.
    QPlainTextEdit* clipboardText = form.CV1->TextBox();
    clipboardText->setTabChangesFocus(true);
    clipboardText->setFocusPolicy(Qt::StrongFocus);
    clipboardText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return Chain(form, std::span(kTabOrder).first(kComplexPanelStops));
}

QStringList ApplyComplexPanelTabOrder(TForm1& form)
{
    // From the stop before the fields on.
    return Chain(form, std::span(kTabOrder).subspan(kComplexPanelStops - 1));
}
