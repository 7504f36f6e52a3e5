#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole-program runs of the lesson, as a class meets it.

Usage: lesson_e2e.py SCENARIO --dulem BIN --tool BIN --source DIR --work DIR
SCENARIO is one of: no_config, classroom, exam.

Each scenario starts the real program on a private X server in a fresh lesson
folder (with a configuration written by the teacher's tool, except no_config),
works through it with mouse and keys, and checks the window captions, the files
the program writes (byte by byte) and what the screen shows.
"""

import argparse
import json
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lesson_driver as drv  # noqa: E402

ENC = "cp1251"
CRLF = "\r\n"

# Design geometry (twips) of the controls the runs touch, on the lesson
# screen's design client area; both main screens are laid out in proportion
# to it.
PLAN_LIST = (1150, 1200, 10000, 1200)
CONTENT_FIELD = (1845, 2505, 9360, 4305)
RIBBON = (360, 7200, 11000, 195)
POINT_BAR = (11500, 495, 195, 5000)
ANSWER_FIELD = (480, 6150, 11050, 1500)
DEFINITION_FIELD = (3820, 1000, 7700, 1605)
SOLUTION_FIELD = (480, 4245, 11055, 1890)
HINT_FIELD = (1680, 3720, 9850, 450)
TERM_LIST = (3820, 50, 7700, 915)
TASK_LIST = (480, 2650, 1125, 915)
LEVEL_LIST = (120, 120, 3600, 4060)

YELLOW, GREEN = (192, 192, 0), (0, 192, 0)

# Menu titles, left to right.
LESSON_MENUS = ["Изход", "Фокус", "Цвят/шрифт", "Задачи/Речник", "Информация за урока", "Автори"]
EXIT, FOCUS, COLOURS, TASKS, INFORMATION, AUTHORS = range(6)
TASKS_MENUS = ["Връщане към урока", "Ниво/Вид на задачи", "Фокус", "Допълнително", "Запис"]
BACK, LEVELS, TASK_FOCUS, EXTRA, SAVE = range(5)


class Check:
    """Collects failed expectations so that one run reports all of them."""

    def __init__(self):
        self.failures = []

    def equal(self, what, actual, expected):
        if actual != expected:
            self.failures.append(f"{what}: actual {actual!r}, expected {expected!r}")

    def true(self, what, condition, detail=""):
        if not condition:
            self.failures.append(f"{what} {detail}".strip())


class Run:
    def __init__(self, args, name, settings=None):
        self.args = args
        self.check = Check()
        self.folder = drv.scratch_folder(args.work, name)
        self.shots = self.folder + "-screens"
        os.makedirs(self.shots, exist_ok=True)
        if settings is not None:
            drv.write_config(args.tool, settings, self.folder)
        self.display = self.make_display()
        try:
            self.lesson = drv.Lesson(self.display, args.dulem, self.folder)
        except BaseException:
            self.display.close()  # no server outlives a run that could not start
            raise

    def display_size(self):
        return 1280, 1024

    def make_display(self):
        return drv.Display(*self.display_size())

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        if error is not None:  # keep what the screen showed when a step failed
            for wid, caption in self.display.windows().items():
                try:
                    self.display.screenshot(wid, os.path.join(self.shots, f"failed-{wid}.png"))
                except drv.DriverError:
                    pass  # a window that went away meanwhile
            print(f"screens kept in {self.shots}")
        self.lesson.stop()
        self.display.close()

    def shot(self, wid, name):
        self.display.screenshot(wid, os.path.join(self.shots, name + ".png"))

    def file(self, name):
        return os.path.join(self.folder, name)

    def lesson_window(self):
        wid = self.display.wait_window(starts_with=drv.LESSON_TITLE_START)
        self.lesson.menu_height(wid)
        return wid

    def open_tasks_screen(self, lesson):
        """Opens the tasks screen from the lesson screen's menu and returns its window."""
        self.lesson.menu(lesson, TASKS)
        return self.display.wait_window(drv.TASKS_TITLE)

    def rect(self, wid, twips):
        return self.lesson.control_rect(wid, twips, drv.LESSON_CLIENT_TWIPS)

    def click(self, wid, twips, fx=0.5, fy=0.5):
        self.display.click(*self.lesson.control_point(wid, twips, drv.LESSON_CLIENT_TWIPS, fx, fy))

    def click_row(self, wid, twips, row):
        """Clicks text row `row` (from 0) of a list, found on a screenshot."""
        image = self.display.grab(wid)
        rows = image.text_rows(self.rect(wid, twips))
        if len(rows) <= row:
            raise drv.DriverError(f"list shows {len(rows)} rows, row {row} wanted")
        x, y, _, _ = self.display.geometry(wid)
        left = self.rect(wid, twips)[0]
        self.display.click(x + left + 10, y + (rows[row][0] + rows[row][1]) // 2)

    def text_rows(self, wid, twips):
        return len(self.display.grab(wid).text_rows(self.rect(wid, twips)))

    def save(self, tasks, steps, name, expected):
        """Chooses entry `steps` of "Запис" and waits for the exported file."""
        self.lesson.menu(tasks, SAVE, *(["Down"] * steps))
        drv.wait_file(self.file(name), expected)

    def finish(self):
        if self.check.failures:
            print("FAILED:\n  " + "\n  ".join(self.check.failures))
            print(f"screens and files kept in {self.shots} and {self.folder}")
            return 1
        print("passed")
        return 0


# -- the shipped lesson's data, the oracle of what the screens show -----------

def content_list(source, name):
    path = os.path.join(source, "content", "lists", name + ".json")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def author_solution(source, n):
    """The solution field's text at time-up: CR LF before each solution line."""
    lines = content_list(source, f"Uslowie_L_{n}")
    first = int(content_list(source, "Redowe_L_2")[n])
    return "".join(CRLF + line for line in lines[first:])


def condition_and_answer(source, n, answer):
    """Export mode 1: both headings, the condition as the screen shows it, the answer."""
    lines = content_list(source, f"Uslowie_L_{n}")
    first = int(content_list(source, "Redowe_L_1")[n])
    last = int(content_list(source, "Redowe_L_2")[n]) - 1
    condition = "".join(CRLF + (lines[j] if j < len(lines) else "") for j in range(first, last + 1))
    return ("Условие на задачата:" + CRLF + condition + "Представено решение:" + CRLF + answer)


def settings(source, base, task_times=None, rates=None):
    """A setup derived from a shipped one, with other task and point times."""
    with open(os.path.join(source, "content", "config", base + ".toml"), encoding="utf-8") as f:
        text = f.read()
    for n, (hint, seconds) in (task_times or {}).items():
        text, count = re.subn(
            r"\{ level = (\d+), hint = \d+, time = \d+ \},(\s+# задача %d\b[^\n]*\n)" % n,
            r"{ level = \1, hint = %d, time = %d },\2" % (hint, seconds), text)
        assert count == 1, f"task {n} not found in {base}.toml"
    if rates is not None:
        text, count = re.subn(r"rates = \[[^\]]*\]", "rates = [%s]" % ", ".join(map(str, rates)),
                              text)
        assert count == 1
    return text


# -- scenarios ------------------------------------------------------------------

def no_config(args):
    """No configuration file: message 1 at start, everything that a switch
    opens stays closed, and the exit writes nothing."""
    with Run(args, "no_config") as run:
        c = run.check
        box = run.display.wait_window(drv.MESSAGE_TITLE)
        run.shot(box, "message-1")
        run.lesson.answer_message(yes=False)
        lesson = run.lesson_window()
        c.equal("caption", run.display.caption(lesson),
                "Дулем - урочно съдържание. Рекурсия  Версия  .96 от 2009/10/28")
        run.shot(lesson, "lesson")
        titles = run.lesson.menu_titles(lesson)
        c.equal("menu titles", len(titles), len(LESSON_MENUS))

        # The plan is closed: a click shows no point and starts no countdown.
        before = run.display.grab(lesson)
        run.click(lesson, PLAN_LIST, fx=0.2, fy=0.1)
        time.sleep(1.5)
        after = run.display.grab(lesson)
        content = run.rect(lesson, CONTENT_FIELD)
        c.true("content field unchanged by a plan click", _same_region(before, after, content))
        c.equal("point bar pixels", after.count(run.rect(lesson, POINT_BAR),
                                                drv.colour_near(YELLOW)), 0)

        # "Задачи/Речник", "Цвят/шрифт" and "Фокус" are closed: nothing opens.
        for menu in (TASKS, COLOURS, FOCUS):
            run.lesson.menu(lesson, menu)
        time.sleep(2)
        c.equal("windows after clicking the closed menus",
                sorted(run.display.windows().values()), [run.display.caption(lesson)])

        run.lesson.menu(lesson, EXIT)
        run.lesson.answer_message(yes=True)
        c.equal("exit code", run.lesson.exit_code(), 0)
        c.equal("files in the lesson folder", sorted(os.listdir(run.folder)), [])
    return run.finish()


def _same_region(a, b, rect):
    x0, y0, x1, y1 = rect
    return all(a.pixel(x, y) == b.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1))


def classroom(args):
    """The classroom setup with short times: a point read to its end, a task
    answered with a hint, the three saves, the extra tasks, the level window,
    the return to the lesson and the exit with the answers record."""
    text = settings(args.source, "classroom", task_times={1: (8, 25)}, rates=[0, 0, 0])
    with Run(args, "classroom", text) as run:
        c = run.check
        d, lesson_app = run.display, run.lesson
        lesson = run.lesson_window()
        c.equal("caption", d.caption(lesson),
                "Дулем - урочно съдържание. Рекурсия  Версия  .96 от  20091028")

        # Point 1 (2 s with reading rate 0) runs to its end: the ribbon turns
        # partly green and the countdown bar goes away.
        run.click_row(lesson, PLAN_LIST, 0)
        ribbon, bar = run.rect(lesson, RIBBON), run.rect(lesson, POINT_BAR)
        drv.wait_until("the ribbon to advance", lambda: d.grab(lesson).count(
            ribbon, drv.colour_near(GREEN)) > 100)
        drv.wait_until("the point bar to hide", lambda: d.grab(lesson).count(
            bar, drv.colour_near(YELLOW)) == 0)
        c.true("point text shown", run.text_rows(lesson, CONTENT_FIELD) > 5)
        run.shot(lesson, "lesson-point-read")

        # The tasks screen opens on task 1; its hint comes after 8 s.
        tasks = run.open_tasks_screen(lesson)
        d.wait_gone(lesson)
        c.equal("hint before its time", run.text_rows(tasks, HINT_FIELD), 0)
        c.true("dictionary open: a definition is shown", run.text_rows(tasks, DEFINITION_FIELD) > 2)
        drv.wait_until("the hint", lambda: run.text_rows(tasks, HINT_FIELD) > 0)

        answer1 = "Отговор: n! = n.(n-1)!\nlong long f(int n) { return n ? n * f(n - 1) : 1; }"
        run.click(tasks, ANSWER_FIELD)
        d.type_text(answer1)
        answer1 = answer1.replace("\n", CRLF)
        # "Запис условие+решение", then "Запис само решение" over it.
        run.save(tasks, 1, "KRAG4_01.TXT", condition_and_answer(args.source, 1, answer1).encode(ENC))
        run.save(tasks, 2, "KRAG4_01.TXT", answer1.encode(ENC))
        # Time up (25 s): the author's solution is shown and can be saved.
        drv.wait_until("the author's solution", lambda: run.text_rows(tasks, SOLUTION_FIELD) > 3)
        author1 = author_solution(args.source, 1)
        run.shot(tasks, "tasks-time-up")
        run.save(tasks, 3, "KRAG4_01.TXT", author1.encode(ENC))  # "Решение на автора"

        # "+ 12 задачи" lists tasks 4 to 15; task 15 (level 2) is chosen and answered.
        lesson_app.menu(tasks, EXTRA)
        time.sleep(0.5)
        run.click_row(tasks, TASK_LIST, 0)
        d.keys("End")
        lesson_app.answer_message(yes=True)  # "Да премина ли към друга задача?"
        lesson_app.answer_message(yes=True)  # "Задачата е с повишена трудност! ..."
        answer15 = "Задача 15: решена"
        run.click(tasks, ANSWER_FIELD)
        d.type_text(answer15)
        run.save(tasks, 2, "KRAG4_15.TXT", answer15.encode(ENC))

        # The level window: its second entry is "Сложност 1 за задача 11".
        lesson_app.menu(tasks, LEVELS)
        levels = d.wait_window(drv.LEVELS_TITLE)
        run.shot(levels, "levels")
        _click_level_row(run, levels, 1)
        d.wait_gone(levels)
        lesson_app.answer_message(yes=True)
        run.click(tasks, ANSWER_FIELD)
        d.type_text("abc")  # five characters or fewer: not recorded
        run.save(tasks, 2, "KRAG4_11.TXT", b"abc")

        lesson_app.menu(tasks, BACK)
        lesson = run.lesson_window()
        d.wait_gone(tasks)
        lesson_app.menu(lesson, EXIT)
        lesson_app.answer_message(yes=True)
        c.equal("exit code", lesson_app.exit_code(), 0)
        expected = (CRLF.join(["Има въведен текст по следните задачи:", "Задача  1", answer1,
                               "Задача  15", answer15]) + CRLF).encode(ENC)
        with open(run.file("otgowori@klas"), "rb") as f:
            c.equal("answers file", f.read(), expected)
        c.equal("files in the lesson folder", sorted(os.listdir(run.folder)),
                ["KRAG4.DLM", "KRAG4_01.TXT", "KRAG4_11.TXT", "KRAG4_15.TXT", "otgowori@klas"])
    return run.finish()


def _click_level_row(run, levels, row):
    """Clicks a row of the level list, the left list of the level window."""
    image = run.display.grab(levels)
    x, y, w, h = run.display.geometry(levels)
    # The window is built at its design size; the list starts 120 twips in.
    left, top = LEVEL_LIST[0] // drv.DESIGN_DPI_TWIPS, LEVEL_LIST[1] // drv.DESIGN_DPI_TWIPS
    right = (LEVEL_LIST[0] + LEVEL_LIST[2]) // drv.DESIGN_DPI_TWIPS
    bottom = (LEVEL_LIST[1] + LEVEL_LIST[3]) // drv.DESIGN_DPI_TWIPS
    rows = image.text_rows((left + 4, top + 4, right - 20, bottom - 4))
    if len(rows) <= row:
        raise drv.DriverError(f"level list shows {len(rows)} rows")
    run.display.click(x + left + 20, y + (rows[row][0] + rows[row][1]) // 2)


def exam(args):
    """The exam setup: the dictionary is closed, and when a task's time runs
    out its author's solution is refused and cannot be saved."""
    text = settings(args.source, "exam", task_times={2: (1, 4)})
    with Run(args, "exam", text) as run:
        c = run.check
        d, lesson_app = run.display, run.lesson
        lesson = run.lesson_window()
        tasks = run.open_tasks_screen(lesson)
        c.equal("dictionary closed: one line in the definition field",
                run.text_rows(tasks, DEFINITION_FIELD), 1)
        d.focus(tasks)  # activating the window moves the focus (and its highlight) first
        time.sleep(0.5)
        before = d.grab(tasks)
        run.click(tasks, TERM_LIST, fx=0.3, fy=0.15)
        time.sleep(1)
        definition = run.rect(tasks, DEFINITION_FIELD)
        c.true("a term click changes nothing", _same_region(before, d.grab(tasks), definition))

        # Task 2 (4 s) runs out: the refusal stands in the solution field.
        run.click_row(tasks, TASK_LIST, 0)
        d.keys("Down")
        lesson_app.answer_message(yes=True)
        drv.wait_until("the solution field to fill",
                       lambda: run.text_rows(tasks, SOLUTION_FIELD) > 0)
        time.sleep(0.5)
        c.equal("solution field: the refusal alone", run.text_rows(tasks, SOLUTION_FIELD), 1)
        run.shot(tasks, "tasks-refused")
        # "Решение на автора" stays hidden: the second step down "Запис" is
        # "Запис само решение", which saves the empty answer.
        run.save(tasks, 2, "KRAG4_02.TXT", b"")
    return run.finish()


def run_scenario(scenarios):
    """Runs the scenario named on the command line with the programs and
    folders every whole-program run is given; returns its exit code."""
    parser = argparse.ArgumentParser()
    parser.add_argument("scenario", choices=sorted(scenarios))
    for option in ("--dulem", "--tool", "--source", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    return scenarios[args.scenario](args)


if __name__ == "__main__":
    sys.exit(run_scenario({"no_config": no_config, "classroom": classroom, "exam": exam}))
