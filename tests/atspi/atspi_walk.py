#!/usr/bin/python3
"""The console as a screen reader sees it over the real accessibility bus
(AT-SPI): every window is reachable, every object an operator works or
reads has a name, and the rack displays, the jog wheels and the lamp give
their values and states.

Run by atspi_walk.sh, which starts Xvfb, a D-Bus session, the AT-SPI bus
and the console on the demo controller. Exits 0 when all holds, 1 with
what did not on standard error.
"""
import sys
import time
import warnings

import gi

warnings.simplefilter("ignore", DeprecationWarning)
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

APP_NAME = sys.argv[1] if len(sys.argv) > 1 else "VE-PE-ZEXEL"
WAIT_S = 60
# The menus of the engineering mode open eight windows: the service tools,
# the control values, the exchange log, the user settings, the recorded
# sessions, the firmware update, the application update and the about box.
MIN_WINDOWS = 8

# Roles an operator works with or reads, as AT-SPI names them.
WORKED = {
    Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX, Atspi.Role.RADIO_BUTTON,
    Atspi.Role.COMBO_BOX, Atspi.Role.SPIN_BUTTON, Atspi.Role.SLIDER, Atspi.Role.ENTRY,
    Atspi.Role.PASSWORD_TEXT, Atspi.Role.PAGE_TAB, Atspi.Role.MENU_ITEM, Atspi.Role.CHECK_MENU_ITEM,
    Atspi.Role.RADIO_MENU_ITEM, Atspi.Role.MENU, Atspi.Role.PROGRESS_BAR, Atspi.Role.CHART,
    Atspi.Role.IMAGE, Atspi.Role.TABLE, Atspi.Role.LIST, Atspi.Role.TREE,
}

problems = []


def find_app():
    desktop = Atspi.get_desktop(0)
    deadline = time.time() + WAIT_S
    while time.time() < deadline:
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and APP_NAME in (app.get_name() or ""):
                if app.get_child_count() > 0:
                    return app
        time.sleep(0.2)
    return None


def path_of(obj):
    parts = []
    while obj is not None and obj.get_role() != Atspi.Role.APPLICATION:
        parts.append(obj.get_name() or obj.get_role_name())
        obj = obj.get_parent()
    return "/".join(reversed(parts))


def showing(obj):
    states = obj.get_state_set()
    return states.contains(Atspi.StateType.SHOWING)


def walk(obj, visit, depth=0):
    if obj is None or depth > 60:
        return
    visit(obj)
    for i in range(obj.get_child_count()):
        walk(obj.get_child_at_index(i), visit, depth + 1)


def by_name(root, name):
    found = []
    walk(root, lambda o: found.append(o) if (o.get_name() or "") == name else None)
    return found[0] if found else None


def text_of(obj):
    text = obj.get_text_iface()
    if text is None:
        return None
    return text.get_text(0, text.get_character_count())


def check_named(window):
    def visit(obj):
        if not showing(obj):
            return
        if obj.get_role() in WORKED and not (obj.get_name() or "").strip():
            problems.append("no name: %s (%s)" % (path_of(obj), obj.get_role_name()))
    walk(window, visit)


# Menu items that are not windows: the language switch restarts the console,
# the demo item leaves the demo controller, the recording items record.
NOT_WINDOWS = {"Русский", "English", "Демо режим", "&Демо режим", "Запись сеанса", "Записывать каждый сеанс"}


def windows_of(app):
    found = {}
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and showing(w):
            found[w.get_name() or w.get_role_name()] = w
    return found


def open_every_window(app, main_window):
    """Every window the main window's menus open, each checked like the
    main window: the screen reader's way in is the menu item's action."""
    items = []
    walk(main_window, lambda o: items.append(o) if o.get_role() == Atspi.Role.MENU_ITEM else None)
    reached = []
    for item in items:
        name = (item.get_name() or "").replace("&", "")
        if not name or name in NOT_WINDOWS or item.get_child_count() > 0:
            continue
        states = item.get_state_set()
        if not states.contains(Atspi.StateType.ENABLED):
            continue
        before = set(windows_of(app))
        action = item.get_action_iface()
        if action is None or action.get_n_actions() == 0:
            problems.append("menu item without an action: %s" % name)
            continue
        print("menu: %s" % name, flush=True)
        try:
            action.do_action(0)
        except GLib.Error as error:
            # A window that runs modally answers the action once it closes.
            print("  the action did not return: %s" % error.message, flush=True)
        deadline = time.time() + WAIT_S / 4
        opened = {}
        while time.time() < deadline and not opened:
            now = windows_of(app)
            opened = {k: v for k, v in now.items() if k not in before}
            time.sleep(0.2)
        if not opened:
            problems.append("the menu item \"%s\" opened no window" % name)
            continue
        for title, window in opened.items():
            reached.append(title)
            if window.get_role() not in (Atspi.Role.FRAME, Atspi.Role.DIALOG, Atspi.Role.WINDOW):
                problems.append("the window \"%s\" is announced as a %s" % (title, window.get_role_name()))
            check_named(window)
    print("windows reached from the menus: %s" % ", ".join(reached))
    if len(reached) < MIN_WINDOWS:
        problems.append("only %d windows reached from the menus" % len(reached))


def main():
    app = find_app()
    if app is None:
        print("the console did not appear on the accessibility bus", file=sys.stderr)
        return 1
    windows = [app.get_child_at_index(i) for i in range(app.get_child_count())]
    # The main window is the frame; its caption names the connection
    # ("ДЕМО РЕЖИМ v.1.4.0.6" on the demo controller).
    main_window = next((w for w in windows if w.get_role() == Atspi.Role.FRAME), None)
    if main_window is None:
        print("no main window among: %s" % [(w.get_name(), w.get_role_name()) for w in windows], file=sys.stderr)
        return 1
    print("main window: %s" % main_window.get_name())

    # The rack displays: a name, and the value as text.
    deadline = time.time() + WAIT_S
    measured = None
    while time.time() < deadline:
        display = by_name(main_window, "Измеренное положение рейки подачи, мВ")
        measured = text_of(display) if display is not None else None
        if measured and measured.strip().isdigit():
            break
        time.sleep(0.2)
    if not measured or not measured.strip().isdigit():
        problems.append("the measured rack display gives no value: %r" % measured)
    else:
        print("measured rack position: %s mV" % measured.strip())

    # The jog wheels: a value that can be read.
    wheels = []
    walk(main_window, lambda o: wheels.append(o) if o.get_role() == Atspi.Role.SLIDER else None)
    values = [w.get_value_iface() for w in wheels]
    if not wheels or any(v is None for v in values):
        problems.append("jog wheels without a value: %s" % [path_of(w) for w, v in zip(wheels, values) if v is None])
    else:
        print("wheels: %s" % ", ".join("%s=%g" % (w.get_name(), v.get_current_value()) for w, v in zip(wheels, values)))

    # The lamp: its state as text.
    lamp = by_name(main_window, "Связь с прибором")
    if lamp is None:
        problems.append("no lamp \"Связь с прибором\" on the bus")
    else:
        state = text_of(lamp) or lamp.get_description()
        if not state:
            problems.append("the lamp tells no state (%s)" % lamp.get_role_name())
        else:
            print("lamp (%s): %s" % (lamp.get_role_name(), state))

    check_named(main_window)
    open_every_window(app, main_window)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
