#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""No author's solution can be read as plain text in the built programs.

Usage: solutions_hidden.py <content dir> <program>...

Every distinctive line of every author's solution (a line of code or comment
of 20 characters or more, apart from includes and "using namespace", which
every program has) is looked for in the bytes of each program; finding one
fails.
"""

import json
import pathlib
import sys

CONTENT = pathlib.Path(sys.argv[1])
lists = CONTENT / "lists"
first_solution_line = json.loads((lists / "Redowe_L_2.json").read_text(encoding="utf-8"))

lines = []
for path in sorted(lists.glob("Uslowie_L_*.json")):
    n = int(path.stem.rsplit("_", 1)[1])
    if n == 0 or n >= len(first_solution_line) or not first_solution_line[n].strip():
        continue
    task = json.loads(path.read_text(encoding="utf-8"))
    for line in task[int(first_solution_line[n]):]:
        text = line.strip()
        if len(text) >= 20 and not text.startswith(("#include", "using namespace")):
            lines.append((n, text))
if not lines:
    sys.exit("no solution lines found")

failures = []
for program in sys.argv[2:]:
    data = pathlib.Path(program).read_bytes()
    for n, text in lines:
        if text.encode("utf-8") in data:
            failures.append(f"{program}: task {n}: {text}")
for failure in failures:
    print("readable:", failure)
print(f"{len(lines)} solution lines looked for in {len(sys.argv) - 2} programs")
sys.exit(1 if failures else 0)
