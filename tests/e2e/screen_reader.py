#!/usr/bin/env python3
"""A screen reader's view of a running program, through the accessibility bus (AT-SPI).

    screen_reader.py press APPLICATION BUTTON [--timeout SECONDS]

press: finds the push button named BUTTON in the application named APPLICATION and presses it
through its "Press" action, as a screen reader user does. Every wait is bounded by --timeout;
a failure says what was not found and exits 1.
"""
import argparse
import sys
import time

import pyatspi


def fail(message):
    print(f"screen_reader: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, timeout):
    deadline = time.monotonic() + timeout
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() >= deadline:
            fail(f"{what} not found within {timeout:g}s")
        time.sleep(0.2)


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == name:
            return app
    return None


def descendant(root, role, name):
    found = pyatspi.findDescendant(
        root, lambda node: node is not None and node.getRole() == role and node.name == name)
    return found


def press(args):
    app = wait_for(f'application "{args.application}"', lambda: application(args.application),
                   args.timeout)
    button = wait_for(f'push button "{args.button}"',
                      lambda: descendant(app, pyatspi.ROLE_PUSH_BUTTON, args.button), args.timeout)
    actions = button.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    if "Press" not in names:
        fail(f'"{args.button}" has no Press action (it has {names})')
    if not actions.doAction(names.index("Press")):
        fail(f'the Press action of "{args.button}" was refused')
    print(f'pressed "{args.button}"')


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    press_command = commands.add_parser("press", help="press a button through its action")
    press_command.add_argument("application")
    press_command.add_argument("button")
    press_command.add_argument("--timeout", type=float, default=20)
    press_command.set_defaults(run=press)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
