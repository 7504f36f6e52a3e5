#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The setup window as a teacher uses it on a 1280 x 800 screen under a window
manager, with a screen reader's view of it through the accessibility bus.

Usage: setup_e2e.py --setup BIN --dulem BIN --tool BIN --source DIR --work DIR

A teacher whose ~/Дулем holds the exam setup starts dulem-setup: it opens that
file, fits the screen on every page, turns the dictionary on with the mouse
and saves it back with Ctrl+S (the earlier file kept as KRAG4.DLM.bak); a
count typed digit by digit brings a warning that the bus reads; a trial of
the lesson keeps running, and keeps its folder, after the window is closed;
started again, the window opens the same file.
"""

import argparse
import glob
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import accessibility_e2e as bus  # noqa: E402
import lesson_driver as drv  # noqa: E402
import lesson_e2e as e2e  # noqa: E402

WIDTH, HEIGHT = 1280, 800
FILE_TITLE = "~/Дулем/KRAG4.DLM"
PAGES = ("Урок", "Задачи и речник", "Задачи", "Точки от плана", "Разширени")
SKIPPED = 77


class SetupRun:
    def __init__(self, args):
        self.args = args
        self.check = e2e.Check()
        self.home = drv.scratch_folder(args.work, "home")
        self.lesson_folder = os.path.join(self.home, "Дулем")
        os.makedirs(self.lesson_folder)
        self.config = os.path.join(self.lesson_folder, "KRAG4.DLM")
        subprocess.run([args.tool, "write", os.path.join(args.source, "content/config/exam.toml"),
                        self.config], check=True, capture_output=True)
        self.display = bus.BusDisplay(WIDTH, HEIGHT, app="dulem-setup")
        # The lesson that "Опитай урока" starts is the one under test.
        path = os.path.dirname(os.path.abspath(args.dulem)) + os.pathsep + os.environ["PATH"]
        self.env = dict(self.display.env, HOME=self.home, PATH=path,
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.processes = []

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        for process in self.processes:
            drv.stop_process(process)
        self.display.close()

    def start(self, program):
        log = open(os.path.join(self.home, os.path.basename(program) + ".log"), "a")
        process = subprocess.Popen([program], env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                   cwd=self.home)
        self.processes.append(process)
        return process

    def open_window(self):
        process = self.start(self.args.setup)
        window = self.display.wait_window(starts_with=FILE_TITLE)
        self.display.focus(window)
        # The window joins the accessibility bus a moment after it shows.
        drv.wait_until("the window on the bus",
                       lambda: self.display.probe_quietly("where", PAGES[0]))
        return process, window

    def click(self, name):
        x, y = self.display.probe("where", name)
        self.display.click(x, y)
        time.sleep(0.3)

    def shot(self, window, name):
        self.display.screenshot(self.display.frame(window),
                                os.path.join(self.home, name + ".png"))


def fits_the_screen(run, window):
    c, d = run.check, run.display
    x, y, w, h = d.geometry(d.frame(window))
    c.true("the window inside the screen", x >= 0 and y >= 0 and x + w <= WIDTH and
           y + h <= HEIGHT, f"{x},{y} {w}x{h}")
    for page in PAGES:
        run.click(page)
        c.equal(f"page „{page}“: every control on show inside the screen",
                d.probe("outside", str(WIDTH), str(HEIGHT)), [])
        run.shot(window, "setup-" + page)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--setup", "--dulem", "--tool", "--source", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    why = bus.bus_missing()
    if why:
        print(f"skipped: {why}")
        return SKIPPED
    with SetupRun(args) as run:
        c, d = run.check, run.display
        setup, window = run.open_window()
        c.true("opens the teacher's own file", d.caption(window).startswith(FILE_TITLE + " "),
               d.caption(window))
        fits_the_screen(run, window)

        with open(run.config, "rb") as f:
            exam = f.read()
        run.click("Урок")
        run.click("Задачи и речник")
        run.click("4. речник")
        c.true("marked as changed", d.caption(window).startswith(FILE_TITLE + "*"),
               d.caption(window))
        d.keys("ctrl+s")
        drv.wait_until("the mark to go", lambda: d.caption(window).startswith(FILE_TITLE + " "))
        shown = subprocess.run([args.tool, "show", run.config], capture_output=True, text=True,
                               check=True).stdout
        c.true("switch 4 saved on, into the file that was opened", "\n4 = 1 " in shown)
        with open(run.config + ".bak", "rb") as f:
            c.equal("the earlier file kept", f.read(), exam)

        # Typed digit by digit: one change, on Enter, and a warning on the bus.
        run.click("Задачи")
        run.click("Брой задачи")
        d.keys("ctrl+a")
        d.type_text("17")
        d.keys("Return")
        said = drv.wait_until("the warning on the bus",
                              lambda: d.probe_quietly("starting", "Внимание:"))
        c.true("the warning read through the bus", "задачи 16, 17 са преброени" in said["name"],
               said)
        c.equal("the warning's description", said["description"], said["name"])
        run.shot(window, "setup-warning")
        d.keys("ctrl+s")
        drv.wait_until("the mark to go", lambda: d.caption(window).startswith(FILE_TITLE + " "))

        # A trial outlives the window, and so does its folder.
        d.keys("F5")
        lesson_window = d.wait_window(starts_with=drv.LESSON_TITLE_START)
        trials = glob.glob(os.path.join(run.home, ".cache", "dulem-setup", "опити", "*"))
        c.equal("one trial folder under the cache", len(trials), 1)
        d.focus(window)
        d.keys("ctrl+q")
        c.equal("the window closes at once: nothing unsaved", setup.wait(20), 0)
        time.sleep(1)
        c.true("the trial lesson still runs", lesson_window in d.windows())
        c.true("its folder is kept, with its configuration",
               trials and os.path.isfile(os.path.join(trials[0], "KRAG4.DLM")))

        setup, window = run.open_window()
        c.true("started again: the same file", d.caption(window).startswith(FILE_TITLE + " "),
               d.caption(window))
        d.keys("ctrl+q")
        c.equal("closed again", setup.wait(20), 0)
        if c.failures:
            print("FAILED:\n  " + "\n  ".join(c.failures))
            print(f"screens and files kept in {run.home}")
            return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
