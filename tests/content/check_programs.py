#!/usr/bin/env python3
"""Compiles every program the lesson shows and runs the authors' solutions.

Usage: check_programs.py <content dir> <C++ compiler>

An author's solution is the lines of a task from its first solution line
(Redowe_L(2), entry n) to the end of the task.  A sample program in a text
runs from a line starting with "#include" to the first line "}" after its
"int main" line.  Every task with content has an author's solution, and each
is run on inputs taken from its task's condition and its output is checked.
Task lines must also have a Windows-1251 form: they are saved and
descrambled in that code page.  The shipped setups (config/*.toml) count only
tasks that have content.
"""

import itertools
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
        return None
    return exe


def run(exe, stdin):
    result = subprocess.run([str(exe)], input=stdin, capture_output=True, text=True, timeout=20)
    return result.stdout


def lines_of(output):
    return [line.strip() for line in output.splitlines() if line.strip()]


def expect_lines(*expected):
    """The output holds each expected line (prompts before them are ignored)."""
    def check(output):
        got = lines_of(output)
        missing = [e for e in expected if not any(g == e or g.endswith(" " + e) for g in got)]
        return f"expected lines {missing} in {got}" if missing else None
    return check


def hanoi_moves_legal(n):
    def check(output):
        rods = {1: list(range(n, 0, -1)), 2: [], 3: []}
        got = lines_of(output)
        moves = [line for line in got if "->" in line]
        for move in moves:
            src, dst = (int(x) for x in move.split("->"))
            if not rods[src] or (rods[dst] and rods[dst][-1] < rods[src][-1]):
                return f"illegal move {move}"
            rods[dst].append(rods[src].pop())
        if rods[3] != list(range(n, 0, -1)):
            return f"disks not all on rod 3: {rods}"
        if len(moves) != 2**n - 1 or got[-1] != f"Брой ходове: {2**n - 1}":
            return f"{len(moves)} moves, last line {got[-1]!r}"
        return None
    return check


def all_permutations(n):
    def check(output):
        expected = [" ".join(map(str, p)) for p in itertools.permutations(range(1, n + 1))]
        expected.append(f"Брой пермутации: {len(expected)}")
        got = lines_of(output)
        return None if got == expected else f"got {got[:8]}..."
    return check


def fib(n):
    a, b = 0, 1
    for _ in range(n):
        a, b = b, a + b
    return a


# Inputs drawn from each task's condition, with the result the condition asks for.
CASES = {
    1: [("5\n", expect_lines("5! = 120")), ("0\n", expect_lines("0! = 1")),
        ("20\n", expect_lines("20! = 2432902008176640000")), ("21\n", expect_lines("Невалидно n"))],
    2: [("1\n", hanoi_moves_legal(1)), ("4\n", hanoi_moves_legal(4)), ("10\n", hanoi_moves_legal(10))],
    3: [("6\n5 3 8 -2 7 -2\n", expect_lines("Най-малък елемент: -2", "Индекс: 3")),
        ("1\n42\n", expect_lines("Най-малък елемент: 42", "Индекс: 0"))],
    4: [("1\n", all_permutations(1)), ("4\n", all_permutations(4))],
    5: [("252 105\n", expect_lines("НОД = 21", "НОК = 1260")),
        ("1000000000 999999999\n", expect_lines("НОД = 1", "НОК = 999999999000000000"))],
    6: [("1987\n", expect_lines("Сума на цифрите: 25")), ("0\n", expect_lines("Сума на цифрите: 0")),
        ("2000000000\n", expect_lines("Сума на цифрите: 2"))],
    7: [("3 13\n", expect_lines(f"3^13 = {3**13}")), ("2 62\n", expect_lines(f"2^62 = {2**62}")),
        ("-3 3\n", expect_lines("-3^3 = -27")), ("5 0\n", expect_lines("5^0 = 1"))],
    8: [("level\n", expect_lines("да")), ("recursion\n", expect_lines("не")),
        ("abba\n", expect_lines("да")), ("a\n", expect_lines("да"))],
    9: [("37\n", expect_lines("100101")), ("0\n", expect_lines("0")),
        ("1000000000\n", expect_lines(format(1000000000, "b")))],
    10: [("7\n1 3 5 7 9 11 13\n11\n", expect_lines("Индекс: 5")),
         ("7\n1 3 5 7 9 11 13\n1\n", expect_lines("Индекс: 0")),
         ("7\n1 3 5 7 9 11 13\n13\n", expect_lines("Индекс: 6")),
         ("7\n1 3 5 7 9 11 13\n4\n", expect_lines("Няма такъв елемент"))],
    11: [("", expect_lines("3 2 1 1 2 3"))],
    12: [("90\n", expect_lines(f"F(90) = {fib(90)}", "Брой извиквания: 179")),
         ("10\n", expect_lines("F(10) = 55", "Брой извиквания: 19")),
         ("0\n", expect_lines("F(0) = 0", "Брой извиквания: 1"))],
    13: [("", expect_lines("fib(5) = 5", "fib(2) се извиква 3 пъти", "Всички извиквания: 15"))],
    14: [("8\n", expect_lines("Брой решения: 92")), ("6\n", expect_lines("Брой решения: 4")),
         ("2\n", expect_lines("Брой решения: 0")), ("1\n", expect_lines("Брой решения: 1"))],
    15: [("0\n", expect_lines("0 е четно")), ("7\n", expect_lines("7 е нечетно")),
         ("10000\n", expect_lines("10000 е четно")), ("-1\n", expect_lines("Невалидно n"))],
}


def check_solutions():
    first_solution_line = load_list("Redowe_L_2")
    task_count = len(load_list("Uslowie_L_0")) - 1
    with_solution = set()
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
        with_solution.add(n)
        exe = compile_program(f"task_{n:02d}", "\n".join(solution) + "\n")
        if exe is None:
            continue
        for stdin, check in CASES.get(n, []):
            problem = check(run(exe, stdin))
            if problem:
                fail(f"task {n} on input {stdin!r}", problem)
    untested = with_solution - set(CASES)
    if untested:
        fail("tasks", f"solutions without a checked run: {sorted(untested)}")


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
    """A shipped setup counts only tasks with content and lists fewer, so that
    "+ N задачи" adds real tasks."""
    have = tasks_with_content()
    for path in sorted((CONTENT / "config").glob("*.toml")):
        tasks = tomllib.loads(path.read_text(encoding="utf-8"))["tasks"]
        empty = sorted(set(range(1, tasks["count"] + 1)) - have)
        if empty:
            fail(path.name, f"counts tasks without content: {empty}")
        if not 0 < tasks["listed"] < tasks["count"]:
            fail(path.name, f"lists {tasks['listed']} of {tasks['count']} tasks at first")


check_solutions()
check_samples()
check_setups()
for failure in FAILURES:
    print("FAIL", failure)
TEMP.cleanup()
sys.exit(1 if FAILURES else 0)
