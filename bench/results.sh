#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A class checked by dulem-results against the floor of compiling its
# programs: a class of computers x tasks whose answers are the authors'
# solutions, some handed in as they are (copied: students copy, and short
# answers coincide), most with a line of the student's own (a distinct text),
# some left out. The floor is the number of distinct program answers times
# the median time of one bare `g++ -std=c++17 -O0` compile-and-link of a
# small <iostream> program, divided by the cores. It prints both and their
# ratio.
# Usage: bench/results.sh [build-dir] [computers]   (defaults: build, 30)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$(realpath "${1:-build}")"
computers="${2:-30}"
cmake --build "$build" --target dulem-results >/dev/null
tool="$build/tools/results/dulem-results"
# A program of the build tree finds the sandbox's runner through this.
export DULEM_RUNNER="$build/src/check/dulem-runner"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The class, and the number of distinct program answers in it.
distinct=$(python3 - "$work" "$computers" <<'PY'
import json, pathlib, random, sys
work, computers = pathlib.Path(sys.argv[1]), int(sys.argv[2])
lists = pathlib.Path("content/lists")
first = json.loads((lists / "Redowe_L_2.json").read_text(encoding="utf-8"))
solutions = {}
for n in range(1, 16):
    lines = json.loads((lists / f"Uslowie_L_{n}.json").read_text(encoding="utf-8"))
    solutions[n] = "\n".join(lines[int(first[n]):])
text_tasks = {n for n in solutions
              if json.loads(pathlib.Path(f"content/task_tests/task_{n:02d}.json")
                            .read_text(encoding="utf-8"))["answer"] == "text"}
chance = random.Random(2026)
programs = set()
for c in range(1, computers + 1):
    text = "Има въведен текст по следните задачи:\n"
    for n, solution in solutions.items():
        roll = chance.random()
        if roll < 0.1:
            continue  # not answered
        answer = solution if roll < 0.35 else f"// решение на pc{c:02d}\n{solution}"
        text += f"Задача  {n}\n{answer}\n"
        if n not in text_tasks:
            programs.add((n, answer))
    folder = work / "class" / f"pc{c:02d}"
    folder.mkdir(parents=True)
    (folder / "otgowori@klas").write_bytes(text.replace("\n", "\r\n").encode("cp1251"))
(work / "small.cpp").write_text(
    '#include <iostream>\nint main() { int n; std::cin >> n; std::cout << n * 2 << "\\n"; }\n')
print(len(programs))
PY
)

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }

# The floor: the median of seven bare compiles of a small program.
times=()
for _ in 1 2 3 4 5 6 7; do
  start=$(now)
  g++ -std=c++17 -O0 -o "$work/small" "$work/small.cpp"
  times+=("$(calc "$(now) - $start")")
done
median=$(printf '%s\n' "${times[@]}" | sort -g | sed -n 4p)
cores=$(nproc)
floor=$(calc "$distinct * $median / $cores")

start=$(now)
"$tool" --jobs "$cores" --out "$work/out" "$work/class" >/dev/null 2>&1
class=$(calc "$(now) - $start")

printf 'computers: %d; distinct program answers: %d; cores: %d\n' "$computers" "$distinct" "$cores"
printf 'one bare compile-and-link (median of 7):  %.3f s\n' "$median"
printf 'floor (distinct x compile / cores):       %.1f s\n' "$floor"
printf 'dulem-results, the whole class:           %.1f s\n' "$class"
printf 'ratio to the floor:                       %.2f\n' "$(calc "$class / $floor")"
