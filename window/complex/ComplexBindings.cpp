// Connects the complex-number panel: its buttons by name, and the keys typed
// in its two fields through hooks that pass every key on.
#include "window/shell/Bindings.h"
#include "window/shell/EventHooks.h"
#include "window/shell/UnCalc.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

const Binding kComplexBindings[] = {
    {"RB7", Event::Click, &TForm1::RB7Click},
    {"RSp13", Event::Click, &TForm1::RSp13Click},
    {"RSp14", Event::Click, &TForm1::RSp14Click},
    {"RSp6", Event::Click, &TForm1::RSp6Click},
    {"RSp7", Event::Click, &TForm1::RSp7Click},
    {"RSp10", Event::Click, &TForm1::RSp10Click},
    {"RSp8", Event::Click, &TForm1::RSp8Click},
    {"RSp12", Event::Click, &TForm1::RSp12Click},
    {"RSp11", Event::Click, &TForm1::RSp11Click},
};

// The character a key types, as the fields' key-press commands see it: both
// Enter keys give the carriage return.
QChar TypedCharacter(const QKeyEvent& key)
{
    if (IsEnterKey(key))
        return QLatin1Char('\r');
    const QString text = key.text();
    return text.isEmpty() ? QChar() : text.front();
}

} // namespace

void TForm1::ConnectComplexHandlers()
{
    ConnectBindings(kComplexBindings);
    // Each key pressed in a field is reported; the key still reaches the
    // field.
    OnKey(E1, [this](QKeyEvent& key) {
        const QChar typed = TypedCharacter(key);
        if (!typed.isNull())
            Dispatch([this, typed] { E1KeyPress(typed); });
        return false;
    });
    OnKey(E2, [this](QKeyEvent& key) {
        const int code = key.key();
        const Qt::KeyboardModifiers shift = key.modifiers();
        Dispatch([this, code, shift] { E2KeyDown(code, shift); });
        const QChar typed = TypedCharacter(key);
        if (!typed.isNull())
            Dispatch([this, typed] { E2KeyPress(typed); });
        return false;
    });
}
