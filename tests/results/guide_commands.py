#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the commands of the guide's chapter "След урока" as written.

Usage: guide_commands.py <guide> <folder of dulem-results> <fixture class>

A scratch home gets ~/отговори/9а with a few computers of the fixture class
(one of them as a renamed copy, КОМПЮТЪР.txt) and each command of the
chapter's code blocks runs there with bash; each must succeed and leave the
report it promises. The installed task tests are those of the source tree.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

GUIDE, TOOL_DIR, FIXTURE = (pathlib.Path(a) for a in sys.argv[1:4])
NO_SANDBOX = 3  # dulem-results's exit code when it refuses to run programs
SKIPPED = 77

text = GUIDE.read_text(encoding="utf-8")
chapter = text[text.index("## След урока"):]
following = chapter.find("\n## ", 1)
chapter = chapter if following < 0 else chapter[:following]
SOURCE_CONTENT = GUIDE.resolve().parent.parent / "content"
commands = [line.replace("/usr/share/dulem/", f"{SOURCE_CONTENT}/")
            for block in re.findall(r"```\n(.*?)```", chapter, re.S)
            for line in block.splitlines() if line.strip()]
if not commands:
    sys.exit("no command in the chapter")

failures = []
with tempfile.TemporaryDirectory() as home:
    answers = pathlib.Path(home, "отговори", "9а")
    for computer in ("01-верен", "02-компилация", "08-utf8"):
        shutil.copytree(FIXTURE / computer, answers / computer)
    shutil.copy(FIXTURE / "03-грешен" / "otgowori@klas", answers / "pc07.txt")
    env = dict(os.environ, HOME=home, PATH=f"{TOOL_DIR}:{os.environ['PATH']}")
    for command in commands:
        result = subprocess.run(["bash", "-c", command], cwd=home, env=env,
                                capture_output=True, text=True, timeout=300)
        if result.returncode == NO_SANDBOX:
            print(f"skipped, no sandbox can be made here: {result.stderr}")
            sys.exit(SKIPPED)
        if result.returncode != 0:
            failures.append(f"{command}: exit {result.returncode}\n{result.stderr}")
            continue
        for made in ("9а.html", "9а.csv"):
            if not pathlib.Path(home, made).is_file():
                failures.append(f"{command}: no {made}")
        table = pathlib.Path(home, "9а.csv").read_text(encoding="utf-8-sig")
        if not all(f'"{name}";' in table for name in ("01-верен", "02-компилация", "08-utf8", "pc07")):
            failures.append(f"{command}: a computer is missing from\n{table}")
        print(f"ok: {command}")
for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
