#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole-program runs of „Провери“: a student checks a program in the lesson.

Usage: check_e2e.py SCENARIO --dulem BIN --tool BIN --source DIR --work DIR
SCENARIO is one of:

classroom: the classroom setup, under openbox with the accessibility bus
  (the report is read through it). The author's solution of task 1 typed and
  checked with F5 passes its example and recurses; a missing ";" is told by
  its line; an endless program ends at the limit while the task's clock goes
  on counting; a loop for task 3 is told „без рекурсия“. Nothing new is
  written in the lesson folder, and the answers record holds the answers.
exam: the exam setup: the menu bar has no „Провери“ and F5 shows nothing.
no_compiler: the classroom setup with no g++ on the PATH: the entry is
  closed, and says why.

Skipped (exit 77) where the bus, Debian's AT-SPI bindings or a sandbox are
missing.
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import accessibility_e2e as bus  # noqa: E402
import lesson_driver as drv  # noqa: E402
import lesson_e2e as e2e  # noqa: E402

REPORT = "Какво показа „Провери“ за програмата ви"
CHECK_ENTRY = "Провери"
CLOCK = "Оставащо време"
REPORT_FIELD = e2e.SOLUTION_FIELD  # the report stands in the solution field's place

SMALLEST_BY_LOOP = """#include <iostream>
using namespace std;
int main()
{
    int n, a[100];
    cin >> n;
    for (int i = 0; i < n; i++) cin >> a[i];
    int k = 0;
    for (int i = 1; i < n; i++) if (a[i] < a[k]) k = i;
    cout << a[k] << " " << k << endl;
}"""

# Two ways a ";" goes missing, told on different lines.
MISSING_SEMICOLONS = [("""#include <iostream>
int main()
{
    int n;
    std::cin >> n
    return 0;
}""", "Ред 5: expected ‘;’ before ‘return’"), ("""#include <iostream>
int main()
{
    int n
    std::cin >> n;
}""", "Ред 5: expected initializer before ‘std’")]

ENDLESS = "int main() { for (;;) {} }"

# A function that forgets its return compiles, and prints garbage.
NO_RETURN = """#include <iostream>
using namespace std;
int fact(int n)
{
    if (n > 1) return n * fact(n - 1);
}
int main()
{
    int n;
    cin >> n;
    cout << fact(n) << endl;
}"""


def author_code(source, n):
    """The author's solution of task n without its comment lines: the code a
    student would type."""
    lines = e2e.author_solution(source, n).split(e2e.CRLF)
    return "\n".join(line for line in lines if line.strip() and not line.strip().startswith("//"))


def replace_answer(run, tasks, text):
    run.click(tasks, e2e.ANSWER_FIELD)
    run.display.keys("ctrl+a", "BackSpace")
    run.display.type_text(text)


def report_after_check(run, before=None):
    """Presses F5 and waits for the report that follows „Проверява се…“."""
    d = run.display
    d.keys("F5")
    return drv.wait_until("the check's report", lambda: (
        (text := d.probe_quietly("text", REPORT)) and text != "Проверява се…" and text != before
        and text), timeout=60)


def seconds_left(d):
    return int(d.probe("described", CLOCK)["name"])


def classroom(args):
    text = e2e.settings(args.source, "classroom", task_times={1: (600, 900), 3: (600, 900)})
    with bus.BusRun(args, "check_classroom", text) as run:
        c, d = run.check, run.display
        lesson = run.lesson_window()
        tasks = run.open_tasks_screen(lesson)
        d.wait_gone(lesson)

        replace_answer(run, tasks, author_code(args.source, 1))
        drv.wait_until("the entry to open", lambda: d.probe_quietly("enabled", CHECK_ENTRY),
                       timeout=60)
        report = report_after_check(run)
        c.true("task 1 by the author: the example passes", "Примерът минава." in report, report)
        c.true("task 1 by the author: recursive", "Програмата е рекурсивна." in report, report)
        c.true("task 1: the example's input is shown", "Пример, вход: 5" in report, report)
        c.true("the report is on the screen", run.text_rows(tasks, REPORT_FIELD) >= 5)
        run.shot(tasks, "check-passed")

        for source, told in MISSING_SEMICOLONS:
            replace_answer(run, tasks, source)
            report = report_after_check(run, report)
            c.true("a missing ';' is told by its line",
                   report.startswith("Програмата не се компилира.\n" + told), report)
            c.true("and by its usual cause", "липсва „;“" in report, report)

        replace_answer(run, tasks, NO_RETURN)
        report = report_after_check(run, report)
        c.true("a missing return is told after the compile",
               "Програмата се компилира." in report and "Внимание, ред 6: control reaches end of "
               "non-void function\nЧеста причина: функцията може да стигне края си без return"
               in report, report)
        run.shot(tasks, "check-warning")

        replace_answer(run, tasks, ENDLESS)
        d.keys("F5")
        drv.wait_until("the check to start",
                       lambda: d.probe_quietly("text", REPORT) == "Проверява се…")
        first = seconds_left(d)
        time.sleep(2.5)
        c.true("the clock goes on while an endless program runs", seconds_left(d) <= first - 2,
               f"{first} then {seconds_left(d)}")
        report = drv.wait_until("the endless program's end", lambda: (
            (t := d.probe("text", REPORT)) != "Проверява се…" and t), timeout=60)
        c.true("an endless program ends at the limit",
               "превиши времето на процесора" in report or "не завърши навреме" in report, report)

        run.click_row(tasks, e2e.TASK_LIST, 2)  # task 3
        run.lesson.answer_message(yes=True)
        replace_answer(run, tasks, SMALLEST_BY_LOOP)
        report = report_after_check(run)
        c.true("task 3 by a loop: the example passes", "Примерът минава." in report, report)
        c.true("task 3 by a loop: told it does not recurse", "без рекурсия" in report, report)
        run.shot(tasks, "check-no-recursion")

        # The answers record is the lesson's own, written as the answers are typed;
        # an autosave in flight is a hidden file beside it for a moment.
        listing = drv.wait_until("no save in flight", lambda: (
            (names := sorted(os.listdir(run.folder)))
            and not any(name.startswith(".otgowori@klas.") for name in names) and names))
        c.equal("files in the lesson folder after the checks", listing,
                ["KRAG4.DLM", "otgowori@klas"])
    return run.finish()


def exam(args):
    with e2e.Run(args, "check_exam", e2e.settings(args.source, "exam")) as run:
        c, d = run.check, run.display
        lesson = run.lesson_window()
        tasks = run.open_tasks_screen(lesson)
        time.sleep(3)  # past the moment the checker would have been offered
        c.equal("menu titles", len(run.lesson.menu_titles(tasks)), len(e2e.TASKS_MENUS))
        run.click(tasks, e2e.ANSWER_FIELD)
        d.type_text(ENDLESS)
        d.keys("F5")
        time.sleep(2)
        c.equal("nothing over the solution field", run.text_rows(tasks, REPORT_FIELD), 0)
    return run.finish()


class NoCompilerRun(bus.BusRun):
    """The lesson with a PATH of every program but the compiler."""

    def make_display(self):
        display = super().make_display()
        self.bin = tempfile.mkdtemp(prefix="no-compiler-")
        for folder in ("/usr/local/bin", "/usr/bin", "/bin"):
            for name in os.listdir(folder) if os.path.isdir(folder) else []:
                target = os.path.join(self.bin, name)
                if "g++" not in name and not os.path.exists(target):
                    os.symlink(os.path.join(folder, name), target)
        display.env = dict(display.env, PATH=self.bin)
        return display

    def __exit__(self, kind, error, trace):
        super().__exit__(kind, error, trace)
        shutil.rmtree(self.bin, ignore_errors=True)


def no_compiler(args):
    with NoCompilerRun(args, "check_no_compiler", e2e.settings(args.source, "classroom")) as run:
        c, d = run.check, run.display
        lesson = run.lesson_window()
        tasks = run.open_tasks_screen(lesson)
        time.sleep(3)  # past the moment the checker looked for the compiler
        enabled = drv.wait_until("the entry on the bus", lambda: (
            (state := d.probe_quietly("enabled", CHECK_ENTRY)) is not None and [state]))
        c.equal("the entry is closed", enabled, [False])
        # Its tooltip, where the pointer rests on it, says why.
        x, y, _, _ = d.geometry(tasks)
        d.xdotool("mousemove", x + run.lesson.menu_titles(tasks)[-1],
                  y + run.lesson._menu_height // 2)
        why = drv.wait_until("the entry's tooltip", lambda: d.probe_quietly(
            "starting", "„Провери“ не работи"), timeout=20)
        c.equal("the entry says why it is closed", why["name"],
                "„Провери“ не работи на този компютър: няма компилатор g++ (пакет g++).")
        # The whole screen: the tooltip is a window of its own.
        d.screenshot("root", os.path.join(run.shots, "check-no-compiler.png"))
    return run.finish()


if __name__ == "__main__":
    why = bus.bus_missing() or (None if shutil.which("bwrap") else "no bwrap")
    if why:
        print(f"skipped: {why}")
        sys.exit(bus.SKIPPED)
    sys.exit(e2e.run_scenario({"classroom": classroom, "exam": exam, "no_compiler": no_compiler}))
