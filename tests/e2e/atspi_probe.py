#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and edits the lesson's controls through the accessibility bus, as a
screen reader or any other assistive tool does (AT-SPI, through Debian's
python3-gi and gir1.2-atspi-2.0; run with the system's Python).

Usage: atspi_probe.py [--app NAME] REQUEST
  text NAME | describe NAME | enabled NAME | edit NAME TEXT | where NAME | starting PREFIX |
  outside W H | described DESCRIPTION | labels

The control is the first one of the application ("dulem" unless --app says
otherwise) whose accessible name is NAME (blanks around it do not count).
text, describe and enabled print what the bus gives as JSON; edit replaces the
control's text, inserts at its start and deletes its first character,
through the editable-text calls, and prints what each call answered. where
prints the middle of the control on the screen; starting, the name and
description of the first control whose name starts with PREFIX; outside,
every control on show that is not wholly inside a W x H screen. described
prints the name and text of the first control with that description; labels,
the name, description and text of every label on show.
"""

import json
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)


APP = "dulem"
CONTROLS = {"push button", "check box", "spin button", "table", "text", "page tab", "menu item",
            "label", "combo box"}


def find(node, name, depth=0, prefix=False):
    own = (node.get_name() or "").strip()
    if own == name or (prefix and own.startswith(name)):
        return node
    if depth > 20:
        return None
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        found = child and find(child, name, depth + 1, prefix)
        if found:
            return found
    return None


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count()) if text else None


def heard(node):
    return {"name": node.get_name(), "description": node.get_description(),
            "text": text_of(node)}


def walk(node, depth=0):
    yield node
    for i in range(node.get_child_count() if depth < 30 else 0):
        child = node.get_child_at_index(i)
        if child:
            yield from walk(child, depth + 1)


def names(node, depth=0):
    found = [(node.get_role_name(), (node.get_name() or "").strip())]
    for i in range(node.get_child_count() if depth < 20 else 0):
        child = node.get_child_at_index(i)
        found += names(child, depth + 1) if child else []
    return found


def applications():
    desktop = Atspi.get_desktop(0)
    apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    return [app for app in apps if app is not None and app.get_name() == APP]


def outside(node, width, height, depth=0):
    """Controls on show that reach past the screen."""
    found = []
    states = node.get_state_set()
    if not states.contains(Atspi.StateType.SHOWING) and depth > 1:
        return found
    if node.get_role_name() in CONTROLS:
        r = node.get_extents(Atspi.CoordType.SCREEN)
        if r.width > 0 and (r.x < 0 or r.y < 0 or r.x + r.width > width or
                            r.y + r.height > height):
            found.append(f"{node.get_role_name()} {node.get_name()!r} at {r.x},{r.y} "
                         f"{r.width}x{r.height}")
    for i in range(node.get_child_count() if depth < 30 else 0):
        child = node.get_child_at_index(i)
        found += outside(child, width, height, depth + 1) if child else []
    return found


def control(name, prefix=False):
    apps = applications()
    for app in apps:
        found = find(app, name, prefix=prefix)
        if found:
            return found
    seen = [f"{role} {n!r}" for app in apps for role, n in names(app) if n]
    sys.exit(f"no control named {name!r} among:\n" + "\n".join(seen))


def main():
    global APP
    args = sys.argv[1:]
    if args[0] == "--app":
        APP, args = args[1], args[2:]
    what, name = args[0], (args[1] if len(args) > 1 else None)
    if what == "outside":
        print(json.dumps([f for app in applications()
                          for f in outside(app, int(args[1]), int(args[2]))]))
        return
    if what == "labels":
        print(json.dumps([heard(node) for app in applications() for node in walk(app)
                          if node.get_role_name() == "label"
                          and node.get_state_set().contains(Atspi.StateType.SHOWING)]))
        return
    if what == "described":
        for app in applications():
            for node in walk(app):
                if (node.get_description() or "").strip() == name:
                    print(json.dumps(heard(node)))
                    return
        sys.exit(f"no control described as {name!r}")
    node = control(name, prefix=what == "starting")
    if what == "text":
        print(json.dumps(text_of(node)))
    elif what == "describe":
        print(json.dumps(node.get_description()))
    elif what == "enabled":
        print(json.dumps(node.get_state_set().contains(Atspi.StateType.ENABLED)))
    elif what == "edit":
        editable = node.get_editable_text_iface()
        answers = []
        if editable is not None:
            answers.append(editable.set_text_contents(args[2]))
            answers.append(editable.insert_text(0, args[2], len(args[2])))
            answers.append(editable.delete_text(0, 1))
        print(json.dumps(answers))
    elif what == "where":
        r = node.get_extents(Atspi.CoordType.SCREEN)
        print(json.dumps([r.x + r.width // 2, r.y + r.height // 2]))
    elif what == "starting":
        print(json.dumps({"name": node.get_name(), "description": node.get_description()}))
    else:
        sys.exit(f"unknown request {what}")


if __name__ == "__main__":
    main()
