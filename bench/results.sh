#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time per answer checked by dulem-results (compiled and run in the sandbox
# on its task's tests) against compiling and running the author's solution
# alone on the same tests, without a sandbox; and a class's whole run on
# both cores. The answers are the authors' solutions, so every test runs.
# Usage: bench/results.sh [build-dir] [students]   (defaults: build, 4)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="$(realpath "${1:-build}")"
students="${2:-4}"
cmake --build "$build" --target dulem-results >/dev/null
tool="$build/tools/results/dulem-results"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A class of identical computers, each with every author's solution, and the
# solutions with their tests as plain files for the bare run.
python3 - "$work" "$students" <<'PY'
import json, pathlib, sys
work, students = pathlib.Path(sys.argv[1]), int(sys.argv[2])
lists = pathlib.Path("content/lists")
first = json.loads((lists / "Redowe_L_2.json").read_text(encoding="utf-8"))
text = "Има въведен текст по следните задачи:\n"
bare = work / "bare"
bare.mkdir()
for n in range(1, len(json.loads((lists / "Uslowie_L_0.json").read_text(encoding="utf-8")))):
    task_list = lists / f"Uslowie_L_{n}.json"
    tests = pathlib.Path(f"content/task_tests/task_{n:02d}.json")
    if not task_list.exists() or not tests.exists():
        continue
    solution = json.loads(task_list.read_text(encoding="utf-8"))[int(first[n]):]
    cases = json.loads(tests.read_text(encoding="utf-8")).get("cases", [])
    if not solution or not cases:
        continue
    text += f"Задача  {n}\n" + "\n".join(solution) + "\n"
    (bare / f"{n:02d}.cpp").write_text("\n".join(solution) + "\n", encoding="utf-8")
    for k, case in enumerate(cases):
        (bare / f"{n:02d}.in{k}").write_text(case["stdin"], encoding="utf-8")
data = text.replace("\n", "\r\n").encode("cp1251")
for s in range(1, students + 1):
    (work / "class" / f"pc{s:02d}").mkdir(parents=True)
    (work / "class" / f"pc{s:02d}" / "otgowori@klas").write_bytes(data)
(work / "one").mkdir()
(work / "one" / "otgowori@klas").write_bytes(data)
PY

now() { date +%s.%N; }
calc() { awk "BEGIN { print $1 }"; }
answers=$(ls "$work"/bare/*.cpp | wc -l)

start=$(now)
for src in "$work"/bare/*.cpp; do
  exe="${src%.cpp}"
  g++ -std=c++17 -O0 -o "$exe" "$src"
  for input in "$exe".in*; do "$exe" <"$input" >/dev/null; done
done
bare=$(calc "$(now) - $start")

start=$(now)
"$tool" --jobs 1 --out "$work/out1" "$work/one" >/dev/null 2>&1
one=$(calc "$(now) - $start")

start=$(now)
"$tool" --out "$work/out2" "$work/class" >/dev/null 2>&1
class=$(calc "$(now) - $start")
total=$((answers * students))

printf 'answers per computer: %d; computers: %d; cores: %d\n' "$answers" "$students" "$(nproc)"
printf 'author alone, per answer (compile + run, no sandbox): %.2f s\n' "$(calc "$bare / $answers")"
printf 'dulem-results --jobs 1, per answer (sandboxed):       %.2f s\n' "$(calc "$one / $answers")"
printf 'dulem-results, class of %d answers on all cores:     %.1f s (%.2f s per answer)\n' \
  "$total" "$class" "$(calc "$class / $total")"
printf 'estimate for 30 computers x 15 answers:               %.1f min\n' \
  "$(calc "$class / $total * 450 / 60")"
