#pragma once

#include <span>

class TForm1;

// How a handler is connected to a control or menu item: by the object name
// and the event. Each subsystem lists its rows in its own table and passes
// it to TForm1::ConnectBindings from its Connect...Handlers member.
enum class Event {
    Click,       // button, menu item; a check box on every change of state,
                 // a radio button when it becomes checked
    DblClick,    // double click on the control's own background
    MouseMove,   // mouse movement over the status bar
    TopClick,    // upper half of a spin button
    BottomClick, // lower half of a spin button
};

struct Binding {
    const char* control; // object name; "Form1" is the window itself
    Event event;
    void (TForm1::*handler)();
};
