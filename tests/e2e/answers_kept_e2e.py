#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole-program runs: the answers a class types are kept however the lesson ends.

Usage: answers_kept_e2e.py SCENARIO --dulem BIN --tool BIN --source DIR --work DIR
SCENARIO is one of:
  end_requests  SIGTERM, then SIGHUP after a restart, then the X server going
                away after another: each time the answer typed a moment before
                is in the answers file byte for byte, and each restart keeps the
                earlier run's file under a dated name.
  killed        kill -9 a few seconds after typing keeps what was typed before
                the pause; a restart in the same folder (its lock left behind)
                starts, and leaving it by "Изход" keeps the earlier file.
  second_copy   a second copy started in the same folder says so and ends; the
                first goes on.
  wayland_ends  natively on Wayland (not through Xwayland), the compositor
                ending a moment after typing leaves the whole answer in the
                answers file and no hidden unfinished file.
  junk_lock     junk at the lock's name (an empty file, words, a link to a file
                outside) does not stop the lesson, and the link's file is left
                as it was.
"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lesson_driver as drv  # noqa: E402
import lesson_e2e as e2e  # noqa: E402

ANSWERS = "otgowori@klas"
HEADING = "Има въведен текст по следните задачи:"


def record(answer=None):
    """The answers file of a run whose only answer is task 1's."""
    lines = [HEADING] + (["Задача  1", answer.replace("\n", e2e.CRLF)] if answer else [])
    return (e2e.CRLF.join(lines) + e2e.CRLF).encode(e2e.ENC)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def kept_copies(folder):
    return sorted(name for name in os.listdir(folder) if name.startswith(ANSWERS + "."))


class KeptRun(e2e.Run):
    def restart(self):
        """The lesson again, in the same folder on the same display."""
        self.lesson.stop()
        self.lesson = drv.Lesson(self.display, self.args.dulem, self.folder)

    def type_answer(self, text):
        """Opens the tasks screen (task 1 is shown) and types into the answer field."""
        lesson = self.lesson_window()
        tasks = self.open_tasks_screen(lesson)
        self.click(tasks, e2e.ANSWER_FIELD)
        self.display.type_text(text)
        return tasks


def end_requests(args):
    with KeptRun(args, "end_requests", e2e.settings(args.source, "classroom")) as run:
        c = run.check
        answers = run.file(ANSWERS)
        earlier = None
        for n, (how, answer) in enumerate([
                ("SIGTERM", "Отговор: f(n) = n * f(n - 1)\nlong long f(int n);"),
                ("SIGHUP", "рекурсия с дъно n == 0"),
                ("X server gone", "return n ? n * f(n - 1) : 1;")]):
            if n:
                run.restart()
            run.type_answer(answer)
            # Before the pause after which the answers are written anyway; the
            # moment lets the program take the last keys typed.
            time.sleep(0.5)
            if how == "X server gone":
                run.display.close()
            else:
                run.lesson.process.send_signal(getattr(signal, how))
            code = run.lesson.exit_code()
            c.equal(f"{how}: exit code", code, 1 if how == "X server gone" else 0)
            c.equal(f"{how}: answers file", read(answers), record(answer))
            copies = kept_copies(run.folder)
            c.equal(f"{how}: earlier runs kept", len(copies), n)
            if earlier is not None and copies:
                c.equal(f"{how}: the earlier run's file kept",
                        [read(run.file(name)) for name in copies if read(run.file(name)) == earlier],
                        [earlier])
            earlier = record(answer)
            c.true(f"{how}: no lock or unfinished file left",
                   not [name for name in os.listdir(run.folder) if name.startswith(".")
                        or name.endswith(".lock")], str(os.listdir(run.folder)))
    return run.finish()


def killed(args):
    with KeptRun(args, "killed", e2e.settings(args.source, "classroom")) as run:
        c = run.check
        answers = run.file(ANSWERS)
        typed = "Задача за факториел: n! = n * (n - 1)!"
        run.type_answer(typed)
        drv.wait_file(answers, record(typed))
        run.display.type_text(" и още")  # typed, then killed before the pause ends
        run.lesson.process.send_signal(signal.SIGKILL)
        run.lesson.exit_code()
        c.equal("after kill -9: answers file", read(answers), record(typed))

        # The lock of the killed run is left behind and must not stop the next.
        run.restart()
        lesson = run.lesson_window()
        run.lesson.menu(lesson, e2e.EXIT)
        run.lesson.answer_message(yes=True)
        c.equal("exit code", run.lesson.exit_code(), 0)
        c.equal("answers file of the new run", read(answers), record())
        copies = kept_copies(run.folder)
        c.equal("earlier run kept", [read(run.file(name)) for name in copies], [record(typed)])
        c.equal("files in the lesson folder", sorted(os.listdir(run.folder)),
                sorted(["KRAG4.DLM", ANSWERS] + copies))
    return run.finish()


def second_copy(args):
    with KeptRun(args, "second_copy", e2e.settings(args.source, "classroom")) as run:
        c = run.check
        first = run.lesson_window()
        second = drv.Lesson(run.display, args.dulem, run.folder)
        try:
            box = run.display.wait_window(drv.MESSAGE_TITLE)
            run.shot(box, "second-copy")
            run.lesson.answer_message(yes=False)
            c.equal("second copy: exit code", second.exit_code(), 1)
        finally:
            second.stop()
        c.true("first copy still runs", run.lesson.process.poll() is None)
        c.equal("lesson windows", [name for name in run.display.windows().values()
                                   if name.startswith(drv.LESSON_TITLE_START)],
                [run.display.caption(first)])
        run.lesson.menu(first, e2e.EXIT)
        run.lesson.answer_message(yes=True)
        c.equal("first copy: exit code", run.lesson.exit_code(), 0)
    return run.finish()


class NativeWaylandRun(KeptRun):
    def make_display(self):
        display = drv.WaylandDisplay(1280, 1024, work=self.args.work)
        display.env = dict(display.env, QT_QPA_PLATFORM="wayland")
        return display


def wayland_ends(args):
    with NativeWaylandRun(args, "wayland_ends", e2e.settings(args.source, "classroom")) as run:
        c, d = run.check, run.display
        answers = run.file(ANSWERS)
        # No window of a native Wayland client is seen from X: the keys go in
        # through the compositor, which focuses each new window itself.
        time.sleep(3)
        d.keys("alt")
        d.keys("Right", "Right", "Right", "Return")  # "Задачи/Речник"
        time.sleep(2)
        d.keys(*["Tab"] * 6)  # from the condition to the answer field
        typed = "return n ? n * f(n - 1) : 1;"
        subprocess.run(["xdotool", "type", "--delay", "60", typed], env=d.outer_env, check=True)
        time.sleep(0.3)
        d.helpers[0].kill()  # the compositor ends
        c.equal("exit code", run.lesson.exit_code(), 1)
        c.equal("answers file", read(answers), record(typed))
        c.equal("files in the lesson folder", sorted(os.listdir(run.folder)),
                ["KRAG4.DLM", ANSWERS])
    return run.finish()


def junk_lock(args):
    """Whatever lies at the old lock file's name starts no refusal, and the
    lesson leaves it as it was."""
    with KeptRun(args, "junk_lock", e2e.settings(args.source, "classroom")) as run:
        c = run.check
        run.lesson.stop()
        lock = run.file("KRAG4.DLM.lock")
        outside = run.folder + "-outside.txt"
        with open(outside, "w") as f:
            f.write("the teacher's file")
        for what, plant in (("a folder", lambda: os.mkdir(lock)),
                            ("words", lambda: open(lock, "w").write("4242\ndulem\n")),
                            ("a link", lambda: os.symlink(outside, lock))):
            plant()
            run.lesson = drv.Lesson(run.display, args.dulem, run.folder)
            lesson = run.lesson_window()
            run.lesson.menu(lesson, e2e.EXIT)
            run.lesson.answer_message(yes=True)
            c.equal(f"{what}: exit code", run.lesson.exit_code(), 0)
            c.true(f"{what}: left as it was", os.path.lexists(lock))
            if os.path.isdir(lock) and not os.path.islink(lock):
                os.rmdir(lock)
            else:
                os.remove(lock)
        with open(outside) as f:
            c.equal("the linked file", f.read(), "the teacher's file")
    return run.finish()


if __name__ == "__main__":
    sys.exit(e2e.run_scenario({"end_requests": end_requests, "killed": killed,
                               "second_copy": second_copy, "wayland_ends": wayland_ends,
                               "junk_lock": junk_lock}))
