#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The lesson through the accessibility bus, as assistive tools (and a student
who switches the desktop's accessibility on) reach it.

Usage: accessibility_e2e.py SCENARIO --dulem BIN --tool BIN --source DIR --work DIR
SCENARIO is one of:
  bus  under openbox with a session bus and AT-SPI: every label of both
       screens is named by the text it shows, its tooltip the description; the
       task clock's name and text are its seconds and count down; the
       editable-text calls change neither an open answer, nor the read-only
       condition, nor the answer locked at time-up; the answers file holds
       only what was typed.

Skipped (exit 77) where the bus or Debian's AT-SPI bindings are missing.
"""

import json
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lesson_driver as drv  # noqa: E402
import lesson_e2e as e2e  # noqa: E402

SKIPPED = 77
SYSTEM_PYTHON = "/usr/bin/python3"
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "atspi_probe.py")
ANSWER = "В това поле се въвежда от обучавания отговора на поставения въпрос/задача"
CONDITION = "Съдържание на въпроси/условия на задачи"
CLOCK = "Оставащо време"
TASK_SECONDS = 15
ANSWERS_FILE = "otgowori@klas"
TYPED = "моят отговор"


def bus_missing():
    """Why the run cannot be made here, or None."""
    if not shutil.which("dbus-daemon"):
        return "no dbus-daemon"
    check = subprocess.run([SYSTEM_PYTHON, "-c", "import gi; gi.require_version('Atspi', '2.0')"],
                           capture_output=True)
    return "no AT-SPI bindings (python3-gi, gir1.2-atspi-2.0)" if check.returncode else None


class BusDisplay(drv.Display):
    """An openbox desktop with a session bus of its own, on which the
    accessibility bus starts when the lesson asks for it."""

    def __init__(self, width=1280, height=1024, app="dulem"):
        super().__init__(width, height, window_manager="openbox")
        self.app = app
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               env=self.env, stdout=subprocess.PIPE, text=True)
        self.helpers.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise drv.DriverError("the session bus did not start")
        self.env = dict(self.env, DBUS_SESSION_BUS_ADDRESS=address,
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    def probe(self, *request):
        result = subprocess.run([SYSTEM_PYTHON, PROBE, "--app", self.app, *request], env=self.env,
                                capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise drv.DriverError(f"probe {request}: {result.stderr.strip()}")
        return json.loads(result.stdout)


    def probe_quietly(self, *request):
        """The probe's answer, or None while it cannot be given."""
        try:
            return self.probe(*request)
        except drv.DriverError:
            return None


class BusRun(e2e.Run):
    def make_display(self):
        return BusDisplay()


def seconds_left(display):
    """The clock's seconds, as its name; None while name and text disagree."""
    clock = display.probe("described", CLOCK)
    return int(clock["name"]) if clock["name"] == clock["text"] else None


def labels_named_by_their_text(c, display, screen, at_least):
    """Every label that shows a text (an empty picture is a label too, named
    by its tooltip) is named by that text."""
    labels = [label for label in display.probe("labels") if label["text"] is not None]
    c.true(f"{screen}: labels on the bus", len(labels) >= at_least, str(labels))
    for label in labels:
        c.equal(f"{screen}: the label {label['text']!r} named by its text",
                label["name"].strip(), label["text"].strip())


def bus(args):
    text = e2e.settings(args.source, "classroom", task_times={1: (5, TASK_SECONDS)})
    with BusRun(args, "bus", text) as run:
        c, d = run.check, run.display
        lesson = run.lesson_window()
        theme = drv.wait_until("the lesson's labels on the bus", lambda: [
            label for label in d.probe_quietly("labels") or [] if label["name"] == "Тема"])
        c.equal("the theme's label", theme[0], {
            "name": "Тема", "text": "Тема",
            "description": "Ако нямате къде или с какво да пишете, моля заповядайте на дъската. "
                           "Там има и място, и тебешир."})
        labels_named_by_their_text(c, d, "lesson screen", 3)
        tasks = run.open_tasks_screen(lesson)
        run.click(tasks, e2e.ANSWER_FIELD)
        d.type_text(TYPED)
        # The lesson joins the accessibility bus a moment after its windows show.
        drv.wait_until("the typed answer on the bus", lambda: d.probe_quietly("text", ANSWER) == TYPED)

        first = drv.wait_until("the clock's value", lambda: seconds_left(d))
        later = drv.wait_until("the clock to count down", lambda: seconds_left(d) < first and
                               seconds_left(d), timeout=10)
        c.true("the clock counts down through the bus", 0 < later < first <= TASK_SECONDS,
               f"{first} then {later}")
        labels_named_by_their_text(c, d, "tasks screen", 1)
        run.shot(tasks, "bus-tasks")

        condition = d.probe("text", CONDITION)
        for name, expected in ((ANSWER, TYPED), (CONDITION, condition)):
            d.probe("edit", name, "чуждо")
            time.sleep(0.5)
            c.equal(f"{name[:20]}…: after the editable-text calls", d.probe("text", name),
                    expected)

        drv.wait_until("the task's time to end", lambda: seconds_left(d) == 0 or None,
                       timeout=TASK_SECONDS + 20)
        time.sleep(1)
        c.equal("the clock after time-up", seconds_left(d), 0)
        run.shot(tasks, "bus-time-up")
        d.probe("edit", ANSWER, "чуждо")
        time.sleep(0.5)
        c.equal("the locked answer after the editable-text calls", d.probe("text", ANSWER), TYPED)

        run.lesson.menu(tasks, e2e.BACK)
        lesson = run.lesson_window()
        run.lesson.menu(lesson, e2e.EXIT)
        run.lesson.answer_message(yes=True)
        c.equal("exit code", run.lesson.exit_code(), 0)
        with open(run.file(ANSWERS_FILE), "rb") as f:
            c.equal("answers file", f.read().decode(e2e.ENC),
                    e2e.CRLF.join(["Има въведен текст по следните задачи:", "Задача  1", TYPED, ""]))
    return run.finish()


if __name__ == "__main__":
    why = bus_missing()
    if why:
        print(f"skipped: {why}")
        sys.exit(SKIPPED)
    sys.exit(e2e.run_scenario({"bus": bus}))
