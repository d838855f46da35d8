#!/usr/bin/python3
"""What a screen reader finds of Тарпен0 through AT-SPI, and the presses it can make.

    screen_reader.py [--timeout S] window CAPTION        the window's role and name: "ROLE<TAB>NAME"
    screen_reader.py [--timeout S] read CAPTION          its labels' texts and buttons' names,
                                                         one "label<TAB>TEXT" or "button<TAB>NAME"
                                                         a line, labels first, buttons in tab order
    screen_reader.py [--timeout S] press CAPTION BUTTON  presses the button named BUTTON through
                                                         its Press action

It looks at the showing windows of the application whose process id is TARPEN_PID, as a screen
reader does on the session's accessibility bus. Every search waits at most --timeout seconds
(default 20) for the window or button to appear, and then exits 1 saying what it waited for.
"""

import argparse
import os
import sys
import time

import pyatspi


def fail(message):
    print(f"screen_reader.py: {message}", file=sys.stderr)
    sys.exit(1)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def showing_window(pid, caption):
    app = application(pid)
    if app is None:
        return None
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is None:
            continue
        try:
            if window.name == caption and window.getState().contains(pyatspi.STATE_SHOWING):
                return window
        except Exception:
            continue
    return None


def wait_for(what, find, timeout):
    deadline = time.monotonic() + timeout
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() >= deadline:
            fail(f"waited {timeout:g}s for {what}")
        time.sleep(0.1)


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def controls(window):
    labels, buttons = [], []
    for node in descendants(window):
        role = node.getRole()
        if role == pyatspi.ROLE_LABEL:
            try:
                text = node.queryText().getText(0, -1)
            except NotImplementedError:
                text = node.name
            labels.append(text)
        elif role == pyatspi.ROLE_PUSH_BUTTON:
            buttons.append(node)
    return labels, buttons


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--timeout", type=float, default=20)
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("window").add_argument("caption")
    commands.add_parser("read").add_argument("caption")
    press = commands.add_parser("press")
    press.add_argument("caption")
    press.add_argument("button")
    args = parser.parse_args()

    pid = int(os.environ.get("TARPEN_PID", "0"))
    if pid <= 0:
        fail("TARPEN_PID must give the game's process id")
    window = wait_for(f'the showing window "{args.caption}"',
                      lambda: showing_window(pid, args.caption), args.timeout)

    if args.command == "window":
        print(f"{window.getRoleName()}\t{window.name}")
    elif args.command == "read":
        labels, buttons = controls(window)
        for text in labels:
            print(f"label\t{text}")
        for button in buttons:
            print(f"button\t{button.name}")
    else:
        def named():
            return next((b for b in controls(window)[1] if b.name == args.button), None)

        button = wait_for(f'the button "{args.button}" of "{args.caption}"', named,
                          args.timeout)
        action = button.queryAction()
        for index in range(action.nActions):
            if action.getName(index) == "Press":
                if not action.doAction(index):
                    fail(f'the button "{args.button}" refused its Press action')
                return
        fail(f'the button "{args.button}" has no Press action')


if __name__ == "__main__":
    main()
