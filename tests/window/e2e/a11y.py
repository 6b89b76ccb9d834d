#!/usr/bin/python3
"""Reads what the running program shows through the accessibility bus
(AT-SPI): the texts that X itself cannot give, such as a message box's text
or the items of a drop-down list.

    a11y.py alert PID           text of every label of the program's message boxes
    a11y.py history PID         the expression line's drop-down items, one a line
    a11y.py checked PID CAPTION "checked" or "unchecked" for a switch
    a11y.py controls PID        every control of the main window that is
                                shown, one a line: role|name|description|
                                value|states (checked, disabled, editable,
                                multi-line, read-only), as a screen reader
                                reads them
    a11y.py focused PID         the control that has the focus, as above
    a11y.py press PID NAME...   presses the shown buttons of those names in
                                turn, as a screen reader's user does
    a11y.py dismiss PID         presses the first button of a message box
    a11y.py line PID            the text of the expression line
    a11y.py size PID            the main window's size, "WIDTHxHEIGHT"

Prints nothing and exits 1 while the program (or what was asked) is not
there yet, so the caller can poll.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def program(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def alert_texts(app):
    texts = []
    for window in (app.get_child_at_index(i) for i in range(app.get_child_count())):
        if window is None or window.get_role() not in (Atspi.Role.ALERT, Atspi.Role.DIALOG):
            continue
        texts += [node.get_name() for node in descendants(window) if node.get_role() == Atspi.Role.LABEL]
    return texts


def expression_line(app):
    # The expression line is the drop-down list at 8,8 of the main window.
    for window in (app.get_child_at_index(i) for i in range(app.get_child_count())):
        if window is None or window.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG):
            continue
        origin = window.get_extents(Atspi.CoordType.SCREEN)
        for node in descendants(window):
            if node.get_role() != Atspi.Role.COMBO_BOX:
                continue
            where = node.get_extents(Atspi.CoordType.SCREEN)
            if (where.x - origin.x, where.y - origin.y) == (8, 8):
                return node
    return None


def history(app):
    line = expression_line(app)
    if line is None:
        return None
    return [node.get_name() for node in descendants(line) if node.get_role() == Atspi.Role.LIST_ITEM]


def switch_state(app, caption):
    for node in descendants(app):
        if node.get_role() in (Atspi.Role.RADIO_BUTTON, Atspi.Role.CHECK_BOX) and node.get_name() == caption:
            return "checked" if node.get_state_set().contains(Atspi.StateType.CHECKED) else "unchecked"
    return None


# The roles of the controls a user works with; panels, labels, scroll bars
# and separators are spoken as they are.
CONTROL_ROLES = {
    Atspi.Role.PUSH_BUTTON,
    Atspi.Role.TOGGLE_BUTTON,
    Atspi.Role.CHECK_BOX,
    Atspi.Role.RADIO_BUTTON,
    Atspi.Role.COMBO_BOX,
    Atspi.Role.SPIN_BUTTON,
    Atspi.Role.TEXT,
    Atspi.Role.ENTRY,
    Atspi.Role.PASSWORD_TEXT,
    Atspi.Role.PAGE_TAB,
    Atspi.Role.SLIDER,
}

STATE_WORDS = [
    (Atspi.StateType.CHECKED, "checked"),
    (Atspi.StateType.EDITABLE, "editable"),
    (Atspi.StateType.MULTI_LINE, "multi-line"),
    (Atspi.StateType.READ_ONLY, "read-only"),
]


def main_window(app):
    for window in (app.get_child_at_index(i) for i in range(app.get_child_count())):
        if window is None or window.get_role() in (Atspi.Role.ALERT, Atspi.Role.DIALOG):
            continue
        if window.get_state_set().contains(Atspi.StateType.SHOWING):
            return window
    return None


def shown_controls(node):
    """The shown controls under node; what is not shown is not walked."""
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None or not child.get_state_set().contains(Atspi.StateType.SHOWING):
            continue
        if child.get_role() in CONTROL_ROLES:
            yield child
        yield from shown_controls(child)


def describe(node):
    states = node.get_state_set()
    words = [word for state, word in STATE_WORDS if states.contains(state)]
    if not states.contains(Atspi.StateType.ENABLED):
        words.append("disabled")
    value = ""
    if node.get_role() == Atspi.Role.SPIN_BUTTON:
        try:
            value = str(int(node.get_current_value()))
        except Exception:  # noqa: BLE001 - no value interface: no value
            value = ""
    fields = [node.get_role_name(), node.get_name() or "", node.get_description() or "", value, ",".join(words)]
    return "|".join(field.replace("|", "/").replace("\n", " ") for field in fields)


def focused(app):
    window = main_window(app)
    if window is None:
        return None
    for node in descendants(window):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED):
            return [describe(node)]
    return None


def press(app, names):
    window = main_window(app)
    if window is None:
        return None
    buttons = {}
    for node in shown_controls(window):
        if node.get_role() in (Atspi.Role.PUSH_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.TOGGLE_BUTTON):
            buttons.setdefault(node.get_name(), node)
    pressed = []
    for name in names:
        button = buttons.get(name)
        if button is None:
            return None
        try:
            if not button.do_action(0):
                return None
        except GLib.Error:
            # A press that opens a modal box may answer only when the box
            # closes; the press itself has been made.
            pass
        pressed.append(name)
    return pressed


def dismiss(app):
    for window in (app.get_child_at_index(i) for i in range(app.get_child_count())):
        if window is None or window.get_role() not in (Atspi.Role.ALERT, Atspi.Role.DIALOG):
            continue
        for node in descendants(window):
            if node.get_role() == Atspi.Role.PUSH_BUTTON and node.do_action(0):
                return [node.get_name()]
    return None


def line_text(app):
    window = main_window(app)
    if window is None:
        return None
    for node in shown_controls(window):
        if node.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY) and node.get_name() == "Строка ввода выражения":
            return [node.get_text(0, node.get_character_count())]
    return None


def window_size(app):
    window = main_window(app)
    if window is None:
        return None
    extents = window.get_extents(Atspi.CoordType.WINDOW)
    return [f"{extents.width}x{extents.height}"]


def controls(app):
    window = main_window(app)
    if window is None:
        return None
    return [describe(node) for node in shown_controls(window)]


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command, pid = argv[1], int(argv[2])
    app = program(pid)
    if app is None:
        return 1
    if command == "alert":
        found = alert_texts(app)
    elif command == "history":
        found = history(app)
    elif command == "controls":
        found = controls(app)
    elif command == "focused":
        found = focused(app)
    elif command == "press" and len(argv) >= 4:
        found = press(app, argv[3:])
    elif command == "dismiss":
        found = dismiss(app)
    elif command == "line":
        found = line_text(app)
        # An empty line is an answer too.
        if found is not None:
            print(found[0])
            return 0
    elif command == "size":
        found = window_size(app)
    elif command == "checked" and len(argv) == 4:
        state = switch_state(app, argv[3])
        found = None if state is None else [state]
    else:
        print(__doc__, file=sys.stderr)
        return 2
    if not found:
        return 1
    print("\n".join(found))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
