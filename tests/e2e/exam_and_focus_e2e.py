#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole-program runs of what a locked exam task and the focus window keep.

Usage: exam_and_focus_e2e.py SCENARIO --dulem BIN --tool BIN --source DIR --work DIR
SCENARIO is one of:

exam_locked_again: the exam setup, tasks 2 and 3 with 4 s each. Task 2 runs
out (refused), then task 3, so the answer stays locked when task 2 is chosen
again; then "+ N задачи" shows it once more, and the focus window is opened
on the solution field. Each time the solution field, and the focus window,
hold the refusal's one line, never the author's solution.

exam_time_kept: the exam setup (switch 28 on), task 2 with 12 s and task 3
with 60 s. Task 2 is left after about 7 s for task 3 and chosen again: it
goes on with the seconds it had left, so its time runs out (the refusal fills
the solution field) about 5 s later, not 12 s.

focus_answer: the classroom setup. Text typed into the answer, then more
typed into the focus window opened on it, is what "Запис само решение"
saves and what the answers record holds at the exit.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lesson_driver as drv  # noqa: E402
import lesson_e2e as e2e  # noqa: E402

# The focus text's top on the focus window's design client area (twips).
FOCUS_TEXT_TOP = 600


def solution_rows(run, tasks):
    return run.text_rows(tasks, e2e.SOLUTION_FIELD)


def choose_next_task(run, tasks, key):
    """Moves the task list by one row and agrees to the change; waits until
    the new task's time has run out and its solution field has filled."""
    run.display.keys(key)
    run.lesson.answer_message(yes=True)
    drv.wait_until("the solution field to fill", lambda: solution_rows(run, tasks) > 0)


def focus_text_rows(run, focus):
    """Text rows of the focus text, clear of its scroll bar and the window's
    margin below it."""
    _, _, w, h = run.display.geometry(focus)
    top = FOCUS_TEXT_TOP // drv.DESIGN_DPI_TWIPS + 4
    return len(run.display.grab(focus).text_rows((12, top, int(w * 0.85), int(h * 0.85))))


def exam_locked_again(args):
    text = e2e.settings(args.source, "exam", task_times={2: (1, 4), 3: (1, 4)})
    with e2e.Run(args, "exam_locked_again", text) as run:
        c = run.check
        d, lesson_app = run.display, run.lesson
        lesson = run.lesson_window()
        tasks = run.open_tasks_screen(lesson)

        run.click_row(tasks, e2e.TASK_LIST, 0)
        choose_next_task(run, tasks, "Down")  # task 2 runs out: refused
        choose_next_task(run, tasks, "Down")  # task 3 runs out: refused
        d.keys("Up")  # task 2 again, the answer still locked
        lesson_app.answer_message(yes=True)
        time.sleep(1.5)
        c.equal("task 2 chosen again: the refusal alone", solution_rows(run, tasks), 1)
        run.shot(tasks, "exam-task-2-again")

        lesson_app.menu(tasks, e2e.EXTRA)  # lists every task and shows task 2 again
        time.sleep(1.5)
        c.equal("after the extra tasks: the refusal alone", solution_rows(run, tasks), 1)

        run.click(tasks, e2e.SOLUTION_FIELD)
        lesson_app.menu(tasks, e2e.TASK_FOCUS)
        focus = d.wait_window(drv.FOCUS_TITLE)
        time.sleep(0.5)
        c.equal("focus window on the solution: the refusal alone", focus_text_rows(run, focus), 1)
        run.shot(focus, "exam-focus-on-solution")
    return run.finish()


def exam_time_kept(args):
    text = e2e.settings(args.source, "exam", task_times={2: (12, 12), 3: (60, 60)})
    with e2e.Run(args, "exam_time_kept", text) as run:
        c = run.check
        d, lesson_app = run.display, run.lesson
        lesson = run.lesson_window()
        tasks = run.open_tasks_screen(lesson)

        run.click_row(tasks, e2e.TASK_LIST, 0)
        d.keys("Down")  # task 2: its 12 s start
        lesson_app.answer_message(yes=True)
        started = time.monotonic()
        time.sleep(7)
        d.keys("Down")  # task 3, task 2 left with about 5 s
        lesson_app.answer_message(yes=True)
        time.sleep(2)
        c.equal("task 3 counting: nothing in the solution field", solution_rows(run, tasks), 0)
        d.keys("Up")  # task 2 again
        lesson_app.answer_message(yes=True)
        back = time.monotonic()
        drv.wait_until("task 2's time to run out", lambda: solution_rows(run, tasks) > 0,
                       timeout=20)
        left = time.monotonic() - back
        c.true("task 2 went on with the seconds it had left", left < 9,
               f"{left:.1f} s after it was chosen again ({back - started:.1f} s after its start)")
        c.true("task 2 did not lose the seconds it had", left > 2.5, f"{left:.1f} s")
        run.shot(tasks, "exam-task-2-time-kept")
    return run.finish()


def focus_answer(args):
    text = e2e.settings(args.source, "classroom", task_times={1: (200, 600)})
    with e2e.Run(args, "focus_answer", text) as run:
        c = run.check
        d, lesson_app = run.display, run.lesson
        lesson = run.lesson_window()
        tasks = run.open_tasks_screen(lesson)
        d.wait_gone(lesson)

        run.click(tasks, e2e.ANSWER_FIELD)
        d.type_text("abc")
        lesson_app.menu(tasks, e2e.TASK_FOCUS)
        focus = d.wait_window(drv.FOCUS_TITLE)
        # Clear of the tasks screen's menus, which the run uses next.
        d.xdotool("windowmove", "--sync", focus, 460, 540)
        x, y, w, h = d.geometry(focus)
        d.click(x + w // 2, y + int(h * 0.8))  # below the text: the cursor at its end
        d.type_text(" и още")
        time.sleep(0.5)
        run.shot(focus, "focus-editing-the-answer")

        answer = "abc и още"
        run.save(tasks, 2, "KRAG4_01.TXT", answer.encode(e2e.ENC))
        run.shot(tasks, "tasks-after-focus-edit")
        lesson_app.menu(tasks, e2e.BACK)
        lesson = run.lesson_window()
        lesson_app.menu(lesson, e2e.EXIT)
        lesson_app.answer_message(yes=True)
        c.equal("exit code", lesson_app.exit_code(), 0)
        expected = e2e.CRLF.join(["Има въведен текст по следните задачи:", "Задача  1", answer])
        with open(run.file("otgowori@klas"), "rb") as f:
            c.equal("answers file", f.read(), (expected + e2e.CRLF).encode(e2e.ENC))
    return run.finish()


if __name__ == "__main__":
    sys.exit(e2e.run_scenario({"exam_locked_again": exam_locked_again,
                               "exam_time_kept": exam_time_kept, "focus_answer": focus_answer}))
