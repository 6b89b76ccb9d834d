#!/usr/bin/python3
"""Reads what the running program shows through the accessibility bus
(AT-SPI): the texts that X itself cannot give, such as a message box's text
or the items of a drop-down list.

    a11y.py alert PID           text of every label of the program's message boxes
    a11y.py history PID         the expression line's drop-down items, one a line
    a11y.py checked PID CAPTION "checked" or "unchecked" for a switch

Prints nothing and exits 1 while the program (or what was asked) is not
there yet, so the caller can poll.
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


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
