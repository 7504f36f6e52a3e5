#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compiles every program the lesson shows, warnings counting as errors.

Usage: check_programs.py <content dir> <C++ compiler>

An author's solution is the lines of a task from its first solution line
(Redowe_L(2), entry n) to the end of the task.  A sample program in a text
runs from a line starting with "#include" to the first line "}" after its
"int main" line.  Task lines must also have a Windows-1251 form: they are
saved and descrambled in that code page.  Whether the solutions are right is
checked against content/task_tests/ by authors_solutions_test.
"""

import json
import pathlib
import subprocess
import sys
import tempfile
import tomllib

CONTENT = pathlib.Path(sys.argv[1])
CXX = sys.argv[2]
TEMP = tempfile.TemporaryDirectory(prefix="lesson_programs_")
WORK = pathlib.Path(TEMP.name)
FAILURES = []


def load_list(name):
    return json.loads((CONTENT / "lists" / f"{name}.json").read_text(encoding="utf-8"))


def fail(what, message):
    FAILURES.append(f"{what}: {message}")


def compile_program(name, source):
    src = WORK / f"{name}.cpp"
    exe = WORK / name
    src.write_text(source, encoding="utf-8")
    result = subprocess.run(
        [CXX, "-std=c++17", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", str(exe), str(src)],
        capture_output=True, text=True)
    if result.returncode != 0:
        fail(name, "does not compile\n" + result.stderr)


def check_solutions():
    first_solution_line = load_list("Redowe_L_2")
    task_count = len(load_list("Uslowie_L_0")) - 1
    for n in range(1, task_count + 1):
        path = CONTENT / "lists" / f"Uslowie_L_{n}.json"
        if not path.exists():
            continue
        lines = load_list(f"Uslowie_L_{n}")
        for j, line in enumerate(lines):
            try:
                line.encode("cp1251")
            except UnicodeEncodeError as error:
                fail(f"task {n} line {j}", f"no Windows-1251 form: {error}")
        solution = lines[int(first_solution_line[n]):]
        if not solution:
            fail(f"task {n}", "has a condition but no author's solution")
            continue
        compile_program(f"task_{n:02d}", "\n".join(solution) + "\n")


def sample_programs(text):
    """Yields every complete program of a text, as described at the top."""
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        if not lines[i].startswith("#include"):
            i += 1
            continue
        start, seen_main = i, False
        while i < len(lines):
            seen_main = seen_main or lines[i].startswith("int main")
            if seen_main and lines[i] == "}":
                yield "\n".join(lines[start:i + 1]) + "\n"
                break
            i += 1
        i += 1


def check_samples():
    count = 0
    for path in sorted((CONTENT / "texts").glob("*.txt")):
        for k, program in enumerate(sample_programs(path.read_text(encoding="utf-8"))):
            compile_program(f"{path.stem}_{k}", program)
            count += 1
    if count == 0:
        fail("texts", "no sample program found")
    print(f"compiled {count} sample programs")


def tasks_with_content():
    count = len(load_list("Uslowie_L_0")) - 1
    return {n for n in range(1, count + 1)
            if (CONTENT / "lists" / f"Uslowie_L_{n}.json").exists() and load_list(f"Uslowie_L_{n}")}


def check_setups():
    """A shipped setup counts only tasks with content, so that "+ N задачи"
    adds real tasks, and lists at least one; an exercise or an exam may list
    every task it counts."""
    have = tasks_with_content()
    for path in sorted((CONTENT / "config").glob("*.toml")):
        tasks = tomllib.loads(path.read_text(encoding="utf-8"))["tasks"]
        empty = sorted(set(range(1, tasks["count"] + 1)) - have)
        if empty:
            fail(path.name, f"counts tasks without content: {empty}")
        if not 0 < tasks["listed"] <= tasks["count"]:
            fail(path.name, f"lists {tasks['listed']} of {tasks['count']} tasks at first")


check_solutions()
check_samples()
check_setups()
for failure in FAILURES:
    print("FAIL", failure)
TEMP.cleanup()
sys.exit(1 if FAILURES else 0)
