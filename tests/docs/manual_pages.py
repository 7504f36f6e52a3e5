#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every program answers --help and --version on standard output without a
display and exits with 0, and each of its manual pages (Bulgarian and
English) names exactly the options its --help names. The tools and the
launcher refuse an option they do not know (the lesson itself has no
command line to refuse it on)."""

import argparse
import os
import pathlib
import re
import subprocess
import sys

OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")
# Sections whose commands may be other programs'.
FOREIGN_SECTIONS = {"EXAMPLE", "ПРИМЕР", "SEE ALSO", "ВИЖТЕ СЪЩО"}


def page_options(page):
    text = page.read_text(encoding="utf-8").replace("\\-", "-")
    kept, section = [], ""
    for line in text.splitlines():
        if line.startswith(".SH "):
            section = line[4:].strip().strip('"')
        elif section not in FOREIGN_SECTIONS:
            kept.append(line)
    return set(OPTION.findall("\n".join(kept)))


def answer(program, option):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["LANG"] = env["LC_ALL"] = "C"
    return subprocess.run([program, option], env=env, capture_output=True, text=True,
                          timeout=60)


def check(name, program, pages, version):
    failures = []
    helped = answer(program, "--help")
    if helped.returncode != 0 or not helped.stdout.startswith(("Употреба", name)):
        failures.append(f"{name} --help: exit {helped.returncode}, stdout {helped.stdout[:80]!r},"
                        f" stderr {helped.stderr[:200]!r}")
    told = answer(program, "--version")
    if told.returncode != 0 or told.stdout != f"{name} {version}\n":
        failures.append(f"{name} --version: exit {told.returncode}, stdout {told.stdout!r}")
    if name != "dulem":
        refused = answer(program, "--no-such-option")
        if refused.returncode != 2 or refused.stdout:
            failures.append(f"{name} --no-such-option: exit {refused.returncode}, "
                            f"stdout {refused.stdout[:80]!r}")
    in_help = set(OPTION.findall(helped.stdout))
    for page in pages:
        in_page = page_options(page)
        if in_help - in_page:
            failures.append(f"{page}: leaves out {sorted(in_help - in_page)} of --help")
        if in_page - in_help:
            failures.append(f"{page}: names {sorted(in_page - in_help)}, which --help does not")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--man", required=True, help="folder of the pages (bg/, en/)")
    parser.add_argument("--version", required=True)
    parser.add_argument("programs", nargs="+", help="built programs, each named as installed")
    args = parser.parse_args()
    failures = []
    for program in args.programs:
        name = pathlib.Path(program).name
        pages = [pathlib.Path(args.man, language, f"{name}.1.in") for language in ("bg", "en")]
        failures += check(name, program, pages, args.version)
    for f in failures:
        print("FAILED:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
