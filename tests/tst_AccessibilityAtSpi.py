#!/usr/bin/python3
"""Settings as a screen reader sees it: starts the program, reads its accessibility tree through
AT-SPI and checks the names, descriptions, states and values of the highlights, the jumpers, the
DIP switch and the windows, before and after presses through AT-SPI's action interface and a
real pointer click (xdotool), and that each change was announced by an event.

Run it on an X screen of its own with its own D-Bus session bus, which starts the AT-SPI bus and
registry when they are first asked for:
    dbus-run-session -- tests/run-under-xvfb /usr/bin/python3 tests/tst_AccessibilityAtSpi.py PROGRAM
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = sys.argv[1]
passed = 0
failed = 0


def check(condition, what, detail=""):
    global passed, failed
    if condition:
        passed += 1
        print(f"PASS   : {what}")
    else:
        failed += 1
        print(f"FAIL!  : {what}" + (f" ({detail})" if detail else ""))


# The change events received, as (type, source, detail1), in order.
events = []
WATCHED_EVENTS = ("object:property-change:accessible-description", "object:property-change:accessible-value")


def record(event):
    events.append((event.type, event.source, event.detail1))


def deliver_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(probe, seconds=10.0):
    """The first true result of probe() within the time, else the last result; events that
    arrive meanwhile are recorded."""
    deadline = time.monotonic() + seconds
    while True:
        deliver_events()
        try:
            result = probe()
        except Exception:  # an object that went away while it was read
            result = None
        if result or time.monotonic() > deadline:
            return result
        time.sleep(0.1)


def announced(kind, source):
    """Waits for an event of the kind from the source since the last clear_events()."""
    return wait_for(lambda: any(t == kind and s == source for t, s, _ in events), 5)


def clear_events():
    deliver_events()
    events.clear()


def descendants(root):
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        found.append(node)
        stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
    return found


def find(root, role, name):
    return [node for node in descendants(root) if node.getRoleName() == role and node.name == name]


def one(root, role, name):
    matches = find(root, role, name)
    if len(matches) != 1:
        raise LookupError(f"{len(matches)} {role} named {name!r}")
    return matches[0]


def shown_window(app, name):
    """The application's window of the name that is on screen, of whatever role."""
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    shown = [w for w in windows if w is not None and w.name == name and has_state(w, pyatspi.STATE_SHOWING)]
    return shown[0] if len(shown) == 1 else None


def has_state(node, state):
    return node.getState().contains(state)


def press(node):
    """Runs the node's press action, as a screen reader's user does."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    for i, name in enumerate(names):
        if name.lower() in ("press", "click"):
            return actions.doAction(i)
    raise LookupError(f"{node.name!r} has no press action among {names}")


def click_with_pointer(node):
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"],
                   check=True)


def description_becomes(node, text, seconds=10.0):
    return wait_for(lambda: node.description == text, seconds)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Settings" and find(app, "frame", "Setup"):
            return app
    return None


def main():
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    pyatspi.Registry.registerEventListener(record, *WATCHED_EVENTS)
    program = subprocess.Popen([PROGRAM], env=environment)
    try:
        app = wait_for(application, 30)
        check(app is not None, "the program shows on the AT-SPI bus with its Setup window")
        if app is None:
            return
        run_checks(app)
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()


# Mode 4-wire RS-485 and no termination at start; the board shows its jumpers standing, pin 1
# at the bottom.
START_JUMPERS = {
    "Mode jumper A0": "upper", "Mode jumper A1": "lower", "Mode jumper A2": "upper", "Mode jumper A3": "lower",
    "Mode jumper B0": "upper", "Mode jumper B1": "lower", "Mode jumper B2": "upper", "Mode jumper B3": "lower",
    "Load jumper RB": "lower", "Load jumper TB": "lower", "Load jumper RA": "lower", "Load jumper TA": "lower",
}
RS232_MODE_JUMPERS = ["lower", "upper", "lower", "lower"]
TWO_WIRE_MODE_JUMPERS = ["upper", "lower", "lower", "upper"]


def mode_jumpers_read(app, places):
    def probe():
        for column in "AB":
            for index, place in enumerate(places):
                node = one(app, "push button", f"Mode jumper {column}{index}")
                if node.description != f"shunt on the {place} pins":
                    return False
        return True
    return wait_for(probe)


def run_checks(app):
    main_window = one(app, "frame", "Setup")

    # The highlights: buttons named by their titles without "&", described by kind and popup.
    board = one(main_window, "filler", "Board photograph")
    highlights = [board.getChildAtIndex(i) for i in range(board.childCount)]
    check([(h.getRoleName(), h.name) for h in highlights]
          == [("push button", "Protocol/Mode"), ("push button", "Load"), ("push button", "Serial Ports A-D"),
              ("push button", "Load"), ("push button", "Position"), ("push button", "Serial Ports E-H")],
          "the six highlights are buttons named by their titles",
          [(h.getRoleName(), h.name) for h in highlights])
    mode_highlight = highlights[0]
    check([h.description for h in highlights]
          == ["setting, popup closed", "setting, popup closed", "information, popup closed",
              "setting, popup closed", "setting, popup closed", "information, popup closed"],
          "the highlights are described by their kind, popups closed", [h.description for h in highlights])
    check(all(has_state(h, pyatspi.STATE_EXPANDABLE) and not has_state(h, pyatspi.STATE_EXPANDED)
              for h in highlights), "the highlights are expandable and not expanded")

    # The jumpers and the DIP switch.
    for name, place in START_JUMPERS.items():
        node = find(app, "push button", name)
        check(len(node) == 1 and node[0].description == f"shunt on the {place} pins",
              f"{name} reads 'shunt on the {place} pins'", [n.description for n in node])
    dips = one(app, "push button", "DIP switch")
    check(dips.description == "value 3: switch 1 on, switch 2 on", "the DIP switch tells its switches",
          dips.description)
    check(dips.queryValue().currentValue == 3, "the DIP switch's value is 3", dips.queryValue().currentValue)

    # The help window opens by itself; its Start button runs the tour, which holds the Position
    # popup open.
    help_window = wait_for(lambda: shown_window(app, "Instructions for Settings utility"))
    check(help_window is not None, "the help window is named by its caption")
    if help_window is not None:
        press(one(help_window, "push button", "Start"))
    position_popup = wait_for(lambda: shown_window(app, "Position"))
    check(position_popup is not None, "the tour's popup is named by its caption",
          [(w.getRoleName(), w.name) for w in (app.getChildAtIndex(i) for i in range(app.childCount))])
    position_highlight = highlights[4]
    check(description_becomes(position_highlight, "setting, popup open"),
          "the Position highlight tells its popup is open", position_highlight.description)

    # Pressing the mode highlight opens its popup.
    clear_events()
    press(mode_highlight)
    check(description_becomes(mode_highlight, "setting, popup open"),
          "pressed, the mode highlight tells its popup is open", mode_highlight.description)
    check(wait_for(lambda: has_state(mode_highlight, pyatspi.STATE_EXPANDED)),
          "pressed, the mode highlight is expanded")
    # Qt's AT-SPI bridge passes on no change of the expanded state: the description's change
    # announces the popup.
    check(announced("object:property-change:accessible-description", mode_highlight),
          "pressed, the mode highlight announces its new description")
    mode_popup = wait_for(lambda: shown_window(app, "Protocol/Mode"))
    check(mode_popup is not None, "the mode popup is named by its caption")
    if mode_popup is None:
        return

    # A jumper pressed through AT-SPI: jumper 0's shunt moves to the lower pins, which is RS-232.
    jumper_a0 = one(mode_popup, "push button", "Mode jumper A0")
    check(has_state(jumper_a0, pyatspi.STATE_SHOWING), "the mode jumpers show in the popup")
    clear_events()
    press(jumper_a0)
    check(mode_jumpers_read(app, RS232_MODE_JUMPERS), "pressed jumper A0: every mode jumper reads RS-232",
          [one(app, "push button", f"Mode jumper A{i}").description for i in range(4)])
    check(wait_for(lambda: has_state(one(mode_popup, "radio button", "RS-232"), pyatspi.STATE_CHECKED)),
          "pressed jumper A0: RS-232 is checked")
    for name in ("Mode jumper A0", "Mode jumper B0"):
        check(announced("object:property-change:accessible-description", one(mode_popup, "push button", name)),
              f"pressed jumper A0: {name} announces its new state")

    # A jumper clicked with the pointer: jumper 3's shunt moves to the upper pins, 2-wire RS-485.
    clear_events()
    jumper_a3 = one(mode_popup, "push button", "Mode jumper A3")
    click_with_pointer(jumper_a3)
    check(mode_jumpers_read(app, TWO_WIRE_MODE_JUMPERS),
          "clicked jumper A3: every mode jumper reads 2-wire RS-485",
          [one(app, "push button", f"Mode jumper A{i}").description for i in range(4)])
    check(wait_for(lambda: has_state(one(mode_popup, "radio button", "2-Wire RS-485"), pyatspi.STATE_CHECKED)),
          "clicked jumper A3: 2-Wire RS-485 is checked")
    check(announced("object:property-change:accessible-description", jumper_a3),
          "clicked jumper A3: it announces its new state")

    # The DIP switch pressed: both switches on go round to both off.
    clear_events()
    press(dips)
    check(description_becomes(dips, "value 0: switch 1 off, switch 2 off"),
          "pressed, the DIP switch tells both switches off", dips.description)
    check(wait_for(lambda: dips.queryValue().currentValue == 0), "pressed, the DIP switch's value is 0")
    check(announced("object:property-change:accessible-description", dips),
          "pressed, the DIP switch announces its new description")
    check(announced("object:property-change:accessible-value", dips), "pressed, the DIP switch announces its value")

    # Done closes the mode popup.
    clear_events()
    press(one(mode_popup, "push button", "Done"))
    check(description_becomes(mode_highlight, "setting, popup closed"),
          "after Done, the mode highlight tells its popup is closed", mode_highlight.description)
    check(wait_for(lambda: not has_state(mode_highlight, pyatspi.STATE_EXPANDED)),
          "after Done, the mode highlight is not expanded")
    check(announced("object:property-change:accessible-description", mode_highlight),
          "after Done, the mode highlight announces its new description")

    # An information window opened from the Help menu.
    press(one(main_window, "menu item", "Technical Support"))
    check(wait_for(lambda: shown_window(app, "Technical Support")) is not None,
          "the technical-support window is named by its caption")


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # a failure to read the tree is a failed check, not a crash
        check(False, "the accessibility tree could be read", repr(error))
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed or not passed else 0)
