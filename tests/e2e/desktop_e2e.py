#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The lesson on real desktops: under an X11 window manager and under a
Wayland compositor, both started here on private servers.

Usage: desktop_e2e.py SCENARIO --dulem BIN --tool BIN --source DIR --work DIR
SCENARIO is one of: window_manager, xfwm4, wayland.
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lesson_driver as drv  # noqa: E402
import lesson_e2e as e2e  # noqa: E402

ANSWERS_FILE = "otgowori@klas"
HEADING = "Има въведен текст по следните задачи:"
THEME_FIELD = (1150, 160, 10000, 900)


def every_task_at_level_2(source):
    """The classroom setup with quick points and every task of level 2."""
    text = e2e.settings(source, "classroom", rates=[0, 0, 0])
    text, count = re.subn(r"\{ level = \d+,", "{ level = 2,", text)
    assert count > 0
    return text


class DesktopRun(e2e.Run):
    def __init__(self, args, name, settings, display_factory):
        self.display_factory = display_factory
        super().__init__(args, name, settings)

    def make_display(self):
        return self.display_factory(self.args)


def window_manager(args):
    """Under openbox: the window carries every icon size drawn (the large
    ones follow the first paint), the copy channels stay empty, the ribbon
    follows a maximised window to its end, the tasks screen opens at the
    lesson's size with every field inside it, and the level window, opened
    and focused by the window manager, waits for the student's mouse."""
    text = every_task_at_level_2(args.source)
    factory = lambda a: drv.Display(1280, 1024, window_manager="openbox")  # noqa: E731
    with DesktopRun(args, "window_manager", text, factory) as run:
        c, d, app = run.check, run.display, run.lesson
        lesson = run.lesson_window()
        icons = lambda: d.run("xprop", "-len", "100000000", "-id", str(lesson), "_NET_WM_ICON",  # noqa: E731
                              check=False)
        drv.wait_until("the large icon", lambda: "Icon (256 x 256)" in icons(), timeout=10)
        c.true("the small icon too", "Icon (16 x 16)" in icons())

        # Another program's clipboard and primary selection are emptied, and
        # text selected in a lesson field is carried into neither.
        d.set_selection("clipboard", "чужд текст")
        d.set_selection("primary", "чужд текст")
        drv.wait_until("the selections to empty", lambda: not d.selection("clipboard")
                       and not d.selection("primary"), timeout=10)
        x0, y0, x1, y1 = run.rect(lesson, THEME_FIELD)
        x, y, _, _ = d.geometry(lesson)
        d.xdotool("mousemove", "--sync", x + x0 + 2, y + y0 + 8)
        d.xdotool("mousedown", 1)
        d.xdotool("mousemove", "--sync", x + x1 - 5, y + y1 - 5)
        d.xdotool("mouseup", 1)
        time.sleep(0.3)
        c.equal("primary selection after selecting the theme", d.selection("primary"), "")

        # Maximised (a projector), the whole plan read: green fills the underlay.
        normal = d.geometry(lesson)
        d.maximise(lesson)
        drv.wait_until("the lesson to maximise", lambda: d.geometry(lesson)[2] > 1200)
        time.sleep(0.5)
        green = drv.colour_near(e2e.GREEN)
        for point in range(3):
            before = d.grab(lesson).count(run.rect(lesson, e2e.RIBBON), green)
            if point:
                d.keys("Down")  # the next point, by the keyboard
            else:
                run.click_row(lesson, e2e.PLAN_LIST, 0)
            drv.wait_until(f"point {point + 1} to end", lambda: d.grab(lesson).count(
                run.rect(lesson, e2e.RIBBON), green) > before + 50)
        time.sleep(1.2)
        image = d.grab(lesson)
        left, top, right, bottom = run.rect(lesson, e2e.RIBBON)
        row = (top + bottom) // 2
        greens = [x for x in range(image.width) if green(image.pixel(x, row))]
        underlay = run.lesson.control_rect(lesson, (360, 7200, 11000, 355),
                                           drv.LESSON_CLIENT_TWIPS, inset=0)
        c.true("green ribbon reaches the underlay's right end",
               greens and greens[-1] >= underlay[2] + 16 - 3,
               f"green ends at {greens[-1] if greens else None}, underlay at {underlay[2] + 16}")
        run.shot(d.frame(lesson), "lesson-maximised")
        lesson_size = d.geometry(lesson)[2:]

        # The tasks screen opens at the lesson's size; its answer field is inside.
        app.menu(lesson, e2e.TASKS)
        app.answer_message(yes=True)  # task 1 is of level 2: the level question
        tasks = d.wait_window(drv.TASKS_TITLE)
        d.wait_gone(lesson)
        time.sleep(0.5)
        c.equal("tasks screen size", d.geometry(tasks)[2:], lesson_size)
        _, _, width, height = d.geometry(tasks)
        a_left, a_top, a_right, a_bottom = run.rect(tasks, e2e.ANSWER_FIELD)
        c.true("answer field inside the tasks window",
               a_right + 16 < width and a_bottom < height, f"{a_right},{a_bottom} in {width}x{height}")

        # The level window: framed, transient for the tasks screen, and it
        # waits with its focus until a row is clicked.
        app.menu(tasks, e2e.LEVELS)
        levels = d.wait_window(drv.LEVELS_TITLE)
        time.sleep(1.5)
        c.equal("level window transient for", d.transient_for(levels), tasks)
        c.true("level window still open", levels in d.windows())
        c.equal("no question before a choice", d.find(drv.MESSAGE_TITLE), None)
        run.shot(d.frame(levels), "levels")
        e2e._click_level_row(run, levels, 1)  # "Сложност 2 за задача 2"
        d.wait_gone(levels)
        box = d.wait_window(drv.MESSAGE_TITLE)
        c.equal("question transient for", d.transient_for(box), tasks)
        app.answer_message(yes=True)  # "Да премина ли към друга задача?"
        app.answer_message(yes=True)  # the level question
        answer = "Задача 2 на ниво 2"
        run.click(tasks, e2e.ANSWER_FIELD)
        d.type_text(answer)

        # Back on the lesson screen, still maximised; restored, it returns to
        # its earlier size and place, its title bar on the screen.
        app.menu(tasks, e2e.BACK)
        lesson = run.lesson_window()
        time.sleep(0.5)
        c.equal("lesson size back from the tasks screen", d.geometry(lesson)[2:], lesson_size)
        d.restore(lesson)
        drv.wait_until("the lesson to be restored", lambda: d.geometry(lesson)[2] < 1200)
        time.sleep(0.5)
        c.equal("restored lesson", d.geometry(lesson), normal)
        app.menu(lesson, e2e.EXIT)
        app.answer_message(yes=True)
        c.equal("exit code", app.exit_code(), 0)
        expected = e2e.CRLF.join([HEADING, "Задача  2", answer]) + e2e.CRLF
        c.equal("answers file", drv.wait_file(run.file(ANSWERS_FILE)).decode(e2e.ENC), expected)
    return run.finish()


def xfwm4(args):
    """Under xfwm4 (Xfce's window manager), which tells a maximise after the
    resize: the lesson maximised, the tasks screen and back, then restored,
    returns to its earlier size and place."""
    factory = lambda a: drv.Display(1280, 1024, window_manager="xfwm4")  # noqa: E731
    with DesktopRun(args, "xfwm4", e2e.settings(args.source, "classroom"), factory) as run:
        c, d, app = run.check, run.display, run.lesson
        lesson = run.lesson_window()
        normal = d.geometry(lesson)
        d.maximise(lesson)
        drv.wait_until("the lesson to maximise", lambda: d.geometry(lesson)[2] > 1200)
        maximised = d.geometry(lesson)
        tasks = run.open_tasks_screen(lesson)
        time.sleep(0.5)
        c.equal("tasks screen", d.geometry(tasks), maximised)
        app.menu(tasks, e2e.BACK)
        lesson = run.lesson_window()
        time.sleep(0.5)
        c.equal("lesson back from the tasks screen", d.geometry(lesson), maximised)
        d.restore(lesson)
        drv.wait_until("the lesson to be restored", lambda: d.geometry(lesson)[2] < 1200)
        time.sleep(0.5)
        c.equal("restored lesson", d.geometry(lesson), normal)
    return run.finish()


def beside_a_window(args):
    """Openbox on a 1366×768 screen where a window (the setup window, for a
    trial run) already takes the top of the screen: openbox's own placement would put
    the lesson below it, past the screen's bottom edge."""
    display = drv.Display(1366, 768, window_manager="openbox")
    display.helpers.append(subprocess.Popen(
        ["xmessage", "-geometry", "1366x250+0+0", "настройка"], env=display.env,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
    display.wait_window("xmessage")
    return display


def small_screen(args):
    """The lesson opens whole on a small screen, its frame included."""
    with DesktopRun(args, "small_screen", e2e.settings(args.source, "classroom"),
                    beside_a_window) as run:
        c, d = run.check, run.display
        lesson = run.lesson_window()
        time.sleep(0.5)
        x, y, width, height = d.geometry(d.frame(lesson))
        c.true("the lesson's frame on the screen", x >= 0 and y >= 0 and x + width <= 1366
               and y + height <= 768, f"frame at {x},{y} of {width}×{height}")
    return run.finish()


def wayland(args):
    """Under a Wayland compositor: the lesson runs through Xwayland, asks its
    exit question, and "Да" writes the answers file; its log stays clean."""
    text = e2e.settings(args.source, "classroom")
    factory = lambda a: drv.WaylandDisplay(1280, 1024, work=a.work)  # noqa: E731
    with DesktopRun(args, "wayland", text, factory) as run:
        c, d, app = run.check, run.display, run.lesson
        lesson = d.wait_window(starts_with=drv.LESSON_TITLE_START)
        time.sleep(1)
        run.shot(lesson, "lesson")
        d.keys("alt")  # the menu bar, its first title "Изход"
        d.keys("Return")
        d.wait_window(drv.MESSAGE_TITLE)
        time.sleep(0.5)
        d.keys("shift+Tab", "space")  # "Да"
        c.equal("exit code", app.exit_code(), 0)
        c.equal("answers file", drv.wait_file(run.file(ANSWERS_FILE)),
                (HEADING + e2e.CRLF).encode(e2e.ENC))
        app.log.flush()
        with open(app.log.name, errors="replace") as f:
            log = f.read()
        c.equal("program log", log.strip(), "")
    return run.finish()


if __name__ == "__main__":
    sys.exit(e2e.run_scenario({"window_manager": window_manager, "xfwm4": xfwm4,
                               "small_screen": small_screen, "wayland": wayland}))
