#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and edits the lesson's controls through the accessibility bus, as a
screen reader or any other assistive tool does (AT-SPI, through Debian's
python3-gi and gir1.2-atspi-2.0; run with the system's Python).

Usage: atspi_probe.py text NAME | describe NAME | edit NAME TEXT

The control is the first one of the application "dulem" whose accessible
name is NAME (blanks around it do not count). text and describe print what
the bus gives as JSON; edit replaces the control's text, inserts at its
start and deletes its first character, through the editable-text calls, and
prints what each call answered.
"""

import json
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)


def find(node, name, depth=0):
    if (node.get_name() or "").strip() == name:
        return node
    if depth > 20:
        return None
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        found = child and find(child, name, depth + 1)
        if found:
            return found
    return None


def names(node, depth=0):
    found = [(node.get_role_name(), (node.get_name() or "").strip())]
    for i in range(node.get_child_count() if depth < 20 else 0):
        child = node.get_child_at_index(i)
        found += names(child, depth + 1) if child else []
    return found


def control(name):
    desktop = Atspi.get_desktop(0)
    apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
    apps = [app for app in apps if app is not None and app.get_name() == "dulem"]
    for app in apps:
        found = find(app, name)
        if found:
            return found
    seen = [f"{role} {n!r}" for app in apps for role, n in names(app) if n]
    sys.exit(f"no control named {name!r} among:\n" + "\n".join(seen))


def main():
    what, name = sys.argv[1], sys.argv[2]
    node = control(name)
    if what == "text":
        text = node.get_text_iface()
        print(json.dumps(text.get_text(0, text.get_character_count()) if text else None))
    elif what == "describe":
        print(json.dumps(node.get_description()))
    elif what == "edit":
        editable = node.get_editable_text_iface()
        answers = []
        if editable is not None:
            answers.append(editable.set_text_contents(sys.argv[3]))
            answers.append(editable.insert_text(0, sys.argv[3], len(sys.argv[3])))
            answers.append(editable.delete_text(0, 1))
        print(json.dumps(answers))
    else:
        sys.exit(f"unknown request {what}")


if __name__ == "__main__":
    main()
