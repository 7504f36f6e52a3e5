#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots of every window of the real program for the documentation.

Usage: take_screenshots.py --dulem BIN --tool BIN --source DIR --work DIR --out DIR

Runs the classroom setup (short reading times) on a private X server under
the openbox window manager and saves one PNG per window, with its frame, into
--out. Every secondary window is moved to a free part of the large screen
before its picture is taken.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lesson_driver as drv  # noqa: E402
import lesson_e2e as e2e  # noqa: E402

LESSON_PICTURE = (150, 2520, 1545, 2160)
ASIDE = (820, 0)  # right of the main screens


class FramedRun(e2e.Run):
    """A run under a window manager, on a screen with room beside the main screens."""

    def make_display(self):
        return drv.Display(2000, 1300, window_manager="openbox")

    def take(self, wid, name):
        time.sleep(0.5)  # let the window finish painting
        self.display.screenshot(self.display.frame(wid), os.path.join(self.out, name + ".png"))


class Shots(FramedRun):
    def __init__(self, args):
        # Short reading times, and task 1's hint after 5 s instead of 2 minutes.
        text = e2e.settings(args.source, "classroom", task_times={1: (5, 360)}, rates=[0, 0, 0])
        self.out = args.out
        super().__init__(args, "screenshots", text)

    def aside(self, wid):
        self.display.xdotool("windowmove", "--sync", wid, *ASIDE, check=False)
        time.sleep(0.3)


def message_box(args):
    """Message 1: no configuration file in the lesson folder."""
    with FramedRun(args, "screenshots-message") as run:
        run.out = args.out
        run.take(run.display.wait_window(drv.MESSAGE_TITLE), "message-no-config")


def windows(args):
    with Shots(args) as run:
        d, app = run.display, run.lesson
        lesson = run.lesson_window()
        run.click_row(lesson, e2e.PLAN_LIST, 0)
        drv.wait_until("the point to end", lambda: d.grab(lesson).count(
            run.rect(lesson, e2e.RIBBON), drv.colour_near(e2e.GREEN)) > 100)
        run.take(lesson, "lesson")

        app.menu(lesson, e2e.TASKS)
        tasks = d.wait_window(drv.TASKS_TITLE)
        drv.wait_until("the hint", lambda: run.text_rows(tasks, e2e.HINT_FIELD) > 0)
        run.click(tasks, e2e.ANSWER_FIELD)
        d.type_text("long long f(int n)\n{\n    return n == 0 ? 1 : n * f(n - 1);\n}")
        run.take(tasks, "tasks")

        # „Провери“ on a loop: the example passes, without the recursion asked for.
        d.keys("ctrl+a", "BackSpace")
        d.type_text("#include <iostream>\nusing namespace std;\nint main()\n{\n    int n;\n"
                    "    cin >> n;\n    long long f = 1;\n    for (int i = 2; i <= n; i++) f *= i;\n"
                    "    cout << f << endl;\n}")
        drv.wait_until("„Провери“ to open", lambda: (d.keys("F5"), time.sleep(1.5),
                       run.text_rows(tasks, e2e.SOLUTION_FIELD) >= 4)[-1], timeout=60)
        run.take(tasks, "check")

        app.menu(tasks, e2e.LEVELS)
        levels = d.wait_window(drv.LEVELS_TITLE)
        run.aside(levels)
        run.take(levels, "levels")
        d.xdotool("windowmove", "--sync", levels, 1700, 1250, check=False)

        app.menu(tasks, e2e.BACK)
        lesson = run.lesson_window()
        # The lesson pictures fit their fields; the sponsor's picture on the
        # first authors' page is the one that opens at full size.
        app.menu(lesson, e2e.AUTHORS, "Down")
        time.sleep(0.5)
        run.click(lesson, LESSON_PICTURE)
        picture = d.wait_window(drv.PICTURE_TITLE)
        run.aside(picture)
        run.take(picture, "full-size-picture")
        d.xdotool("windowmove", "--sync", picture, 1700, 1200, check=False)
        app.menu(lesson, e2e.FOCUS)
        focus = d.wait_window(drv.FOCUS_TITLE)
        run.aside(focus)
        run.take(focus, "focus")
        app.menu(lesson, e2e.COLOURS)
        editor = d.wait_window(drv.EDITOR_TITLE)
        d.xdotool("windowmove", "--sync", focus, 1700, 1200, check=False)  # out of the way
        run.aside(editor)
        run.take(editor, "colour-editor")
        d.xdotool("windowmove", "--sync", editor, 1700, 1250, check=False)

        app.menu(lesson, e2e.EXIT)
        box = d.wait_window(drv.MESSAGE_TITLE)
        run.take(box, "message-exit")
        app.answer_message(yes=True)
        app.exit_code()


def main():
    parser = argparse.ArgumentParser()
    for option in ("--dulem", "--tool", "--source", "--work", "--out"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    args.out = os.path.abspath(args.out)
    os.makedirs(args.out, exist_ok=True)
    message_box(args)
    windows(args)
    print(f"screenshots in {args.out}")


if __name__ == "__main__":
    main()
