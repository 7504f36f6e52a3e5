#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The setup window as a teacher uses it, then the lesson it prepared.

Usage: setup_e2e.py --setup BIN --dulem BIN --tool BIN --source DIR --work DIR

Under a window manager, dulem-setup opens the classroom setup, the dictionary's
box is turned off with the keyboard, the settings are saved into a fresh lesson
folder through the folder dialog; then the lesson started there (on the bare
server its driver is made for) refuses the dictionary.
"""

import argparse
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import lesson_driver as drv  # noqa: E402
import lesson_e2e as e2e  # noqa: E402

SETUP_TITLE = "Дулем — настройка на урока"
SAVE_TITLE = "Папка на урока, в която да се запише KRAG4.DLM"
# Focus stops in reading order; nothing has focus when the window opens. Four
# file buttons, the thirteen boxes of the lesson screen, then switches 1 and 3
# before 4.
TABS_TO_DICTIONARY = 20
# From switch 4: the ten other boxes of the tasks screen (switch 28 among
# them), switch 24, the two task counts, both tables, the advanced fold, the
# settings-text box, Опитай.
TABS_TO_SAVE = 19


class SetupRun(e2e.Run):
    """A run whose lesson folder is prepared by dulem-setup first."""

    def __init__(self, args):
        self.args = args
        self.check = e2e.Check()
        self.folder = drv.scratch_folder(args.work, "setup")
        self.shots = self.folder + "-screens"
        os.makedirs(self.shots, exist_ok=True)
        self.display = drv.Display(*self.display_size())
        self.window_manager = subprocess.Popen(["openbox"], env=self.display.env,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL)
        # A window mapped while the manager starts up may stay unmapped.
        drv.wait_until("the window manager", lambda: "window id" in self.display.run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False))
        self.setup = None
        self.lesson = None

    def prepare(self):
        d = self.display
        with open(self.folder + "-setup.log", "w") as log:
            self.setup = subprocess.Popen([self.args.setup], env=d.env, stdout=log,
                                          stderr=subprocess.STDOUT)
        window = d.wait_window(SETUP_TITLE)
        d.focus(window)
        time.sleep(0.5)
        d.keys(*["Tab"] * TABS_TO_DICTIONARY, "space")
        self.check.equal("caption after the change", d.caption(window), SETUP_TITLE + "*")
        self.shot(window, "setup-dictionary-off")
        d.keys(*["Tab"] * TABS_TO_SAVE, "space")
        dialog = d.wait_window(SAVE_TITLE)
        d.focus(dialog)
        time.sleep(0.5)
        d.type_text(self.folder + "\n")
        drv.wait_file(self.file("KRAG4.DLM"))
        drv.wait_until("the caption to lose its mark", lambda: d.caption(window) == SETUP_TITLE)
        self.setup.terminate()
        self.setup.wait(10)

    def start_lesson(self):
        # The lesson's driver finds menus and controls on a bare server.
        self.window_manager.terminate()
        self.window_manager.wait(10)
        self.lesson = drv.Lesson(self.display, self.args.dulem, self.folder)

    def __exit__(self, kind, error, trace):
        for process in (self.setup, self.window_manager):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        if self.lesson is None:
            self.display.close()
            return
        super().__exit__(kind, error, trace)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--setup", "--dulem", "--tool", "--source", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    with SetupRun(args) as run:
        run.prepare()
        shown = subprocess.run([args.tool, "show", run.file("KRAG4.DLM")], capture_output=True,
                               text=True, check=True).stdout
        run.check.true("switch 4 saved off", "\n4 = 0 " in shown)
        run.start_lesson()
        d, lesson_app = run.display, run.lesson
        lesson = run.lesson_window()
        lesson_app.menu(lesson, e2e.TASKS)
        tasks = d.wait_window(drv.TASKS_TITLE)
        run.check.equal("dictionary closed: one line in the definition field",
                        run.text_rows(tasks, e2e.DEFINITION_FIELD), 1)
        run.shot(tasks, "tasks-dictionary-refused")
    return run.finish()


if __name__ == "__main__":
    sys.exit(main())
