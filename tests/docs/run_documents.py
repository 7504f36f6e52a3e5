#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the teacher's steps of the README and every command of the teacher's
guide, taken from their ```sh blocks, in order, on a fresh home folder with
the built tool first on PATH, so that a step that fails for a teacher fails
here. Only the installed paths are mapped onto the source tree."""

import argparse
import os
import pathlib
import re
import socket
import subprocess
import sys
import tempfile

README_SECTION = "## How a teacher prepares a class"
GUIDE = "docs/ръководство-за-учителя.md"
ROOM_CHAPTER = "## Цялата стая от компютъра на учителя"
ROOM_SECTION = "### Стаята през OpenSSH"


def sh_blocks(markdown):
    blocks = re.findall(r"^( *)```sh\n(.*?)^ *```$", markdown, re.S | re.M)
    return [re.sub(f"^{indent}", "", body, flags=re.M) for indent, body in blocks]


def without_room(guide):
    """The room's chapter and the administrator's room section need a room
    of computers; room_guide.py runs them."""
    for heading in (ROOM_CHAPTER, ROOM_SECTION):
        start = guide.index(heading)
        level = len(heading.split(" ")[0])
        # Up to the next heading of the same level or higher.
        after = start + len(heading)
        ends = [m.start() for m in re.finditer(r"^#{2,%d} " % level, guide[after:], re.M)]
        guide = guide[:start] + (guide[after + ends[0]:] if ends else "")
    return guide


def teacher_section(readme):
    start = readme.index(README_SECTION)
    end = readme.find("\n## ", start + len(README_SECTION))
    return readme[start:] if end < 0 else readme[start:end]


def mapped(block, source, home):
    """The installed setups live in the source tree here; a stick and the
    system's folders are folders of the scratch home, which the launcher
    there takes for its own tree, so the administrator's steps run without
    root."""
    block = block.replace("/usr/share/dulem/config/", f"{source}/content/config/")
    block = re.sub(r"\bsudo ", "", block)
    for folder in ("/media/", "/etc/", "/var/lib/"):
        block = block.replace(folder, f"{home}{folder}")
    return block


def seed_answers(lesson):
    """What a class leaves in the lesson folder before it is collected."""
    lesson.mkdir(parents=True, exist_ok=True)
    (lesson / "otgowori@klas").write_bytes(
        "Има въведен текст по следните задачи:\r\nЗадача  1\r\nint f(int n)\r\n".encode("cp1251"))
    (lesson / "KRAG4_01.TXT").write_bytes(b"int f(int n) { return n; }\r\n")


def install_launcher(built_launcher, tool_dir, home):
    """The launcher as packaged, beside a stand-in lesson that notes the
    folder it was started in instead of opening a window, with the built
    collector in libexec. Its system folder is then etc/dulem of the
    scratch home."""
    bin_dir = home / "bin"
    bin_dir.mkdir()
    libexec = home / "libexec" / "dulem"
    libexec.mkdir(parents=True)
    (libexec / "dulem-collect").symlink_to(tool_dir / "dulem-collect")
    launcher = bin_dir / "dulem-lesson"
    launcher.write_bytes(built_launcher.read_bytes())
    stand_in = bin_dir / "dulem"
    stand_in.write_text('#!/bin/sh\npwd > "$HOME/lesson-started-in"\n')
    for script in (launcher, stand_in):
        script.chmod(0o755)
    return bin_dir


def new_account_gets_system_setup(home, env):
    """After the administrator's steps, an account with an empty home starts
    the lesson in the folder lesson.conf names, with the system's setup."""
    system = home / "etc" / "dulem" / "KRAG4.DLM"
    new_home = home / "new-account"
    new_home.mkdir()
    subprocess.run(["dulem-lesson"], cwd=new_home, env=dict(env, HOME=str(new_home)),
                   capture_output=True, timeout=60, check=True)
    folder = pathlib.Path((new_home / "lesson-started-in").read_text().strip())
    given = folder / "KRAG4.DLM"
    return given.is_file() and given.read_bytes() == system.read_bytes()


def run_blocks(name, blocks, source, tool_dir, built_launcher):
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        home = pathlib.Path(scratch)
        (home / "media" / "флашка").mkdir(parents=True)
        bin_dir = install_launcher(built_launcher, tool_dir, home)
        env = {"HOME": str(home), "PATH": f"{bin_dir}:{tool_dir}:/usr/bin:/bin",
               "LANG": "C.UTF-8"}
        if not blocks:
            failures.append(f"{name}: no ```sh block found")
        for block in blocks:
            if "apt-get" in block:
                # Installing on this machine: packaging/install_test.py runs
                # these on a scratch root.
                continue
            if "collect" in block:
                seed_answers(home / "Дулем")
            result = subprocess.run(["bash", "-euo", "pipefail", "-c", mapped(block, source, home)],
                                    cwd=home, env=env, capture_output=True, text=True, timeout=60)
            print(f"== {name}\n{block}{result.stdout}{result.stderr}")
            if result.returncode != 0:
                failures.append(f"{name}: exit {result.returncode} from\n{block}")
        started = home / "lesson-started-in"
        if any(re.search(r"dulem-lesson(?! --collect)", b) for b in blocks):
            if not started.is_file() or not started.read_text().strip().startswith(str(home)):
                failures.append(f"{name}: dulem-lesson started no lesson in the folder given")
        if (home / "etc" / "dulem" / "KRAG4.DLM").is_file() and \
                not new_account_gets_system_setup(home, env):
            failures.append(f"{name}: a new account did not get the system's setup")
        config = home / "Дулем" / "KRAG4.DLM"
        if not config.is_file() or config.stat().st_size != 600:
            failures.append(f"{name}: the steps left no 600-byte {config}")
        for collected in (home / "media").rglob("otgowori@klas"):
            print(f"collected: {collected.relative_to(home)}")
        if any("collect" in b for b in blocks):
            host = socket.gethostname()
            if not list((home / "media").rglob(f"{host}/otgowori@klas")):
                failures.append(f"{name}: collect left no answers under a folder named {host}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--tool-dir", required=True)
    parser.add_argument("--launcher", required=True)
    args = parser.parse_args()
    source = pathlib.Path(args.source).resolve()
    tool_dir = pathlib.Path(args.tool_dir).resolve()
    launcher = pathlib.Path(args.launcher).resolve()
    readme = (source / "README.md").read_text(encoding="utf-8")
    guide = (source / GUIDE).read_text(encoding="utf-8")
    failures = run_blocks("README", sh_blocks(teacher_section(readme)), source, tool_dir,
                          launcher)
    failures += run_blocks("guide", sh_blocks(without_room(guide)), source, tool_dir, launcher)
    for f in failures:
        print("FAILED:", f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
