#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The packages as a school installs them, unpacked into a scratch root:
each holds what it should (no teacher's tool on a student-only computer),
the programs carry Debian's hardening, the teacher's programs answer --help,
and a new account with an empty home starts the lesson from the launcher
with the system's default setup applied.

Usage: install_test.py PACKAGE_FOLDER (with the .deb files CPack made)."""

import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "e2e"))
import lesson_driver as drv  # noqa: E402

LESSON_PROGRAMS = {"dulem", "dulem-lesson"}
TEACHER_PROGRAMS = {"dulem-config", "dulem-setup", "dulem-results"}


class Checks:
    def __init__(self):
        self.failures = []

    def that(self, what, ok, detail=""):
        print(("ok    " if ok else "FAIL  ") + what + (f": {detail}" if detail and not ok else ""))
        if not ok:
            self.failures.append(what)


def package_files(deb):
    listing = subprocess.run(["dpkg-deb", "--fsys-tarfile", str(deb)], capture_output=True,
                             check=True).stdout
    names = subprocess.run(["tar", "-t"], input=listing, capture_output=True,
                           check=True).stdout.decode()
    return {name.removeprefix(".") for name in names.split()}


def programs_in(files):
    return {p.rsplit("/", 1)[1] for p in files if p.startswith("/usr/bin/") and p != "/usr/bin/"}


def check_contents(c, lesson_deb, teacher_deb):
    lesson, teacher = package_files(lesson_deb), package_files(teacher_deb)
    c.that("dulem has the lesson and its launcher only", programs_in(lesson) == LESSON_PROGRAMS,
           sorted(programs_in(lesson)))
    c.that("dulem-teacher has the teacher's programs only", programs_in(teacher) == TEACHER_PROGRAMS,
           sorted(programs_in(teacher)))
    c.that("the setup window's menu entry is the teacher's",
           not any("setup" in p for p in lesson if "/applications/" in p) and
           any("setup" in p for p in teacher if "/applications/" in p))
    c.that("the system's default is in dulem",
           {"/etc/dulem/KRAG4.DLM", "/etc/dulem/lesson.conf"} <= lesson)
    c.that("the task tests are data of dulem-teacher",
           "/usr/share/dulem/task_tests/task_01.json" in teacher)
    # „Провери“ in the lesson and the class report both run answers through it.
    c.that("the sandbox's runner is in dulem", "/usr/libexec/dulem/dulem-runner" in lesson)
    recommends = subprocess.run(["dpkg-deb", "-f", str(lesson_deb), "Recommends"],
                                capture_output=True, text=True, check=True).stdout.strip()
    c.that("dulem recommends the compiler and the sandbox", recommends == "bubblewrap, g++",
           recommends)
    for deb, files in ((lesson_deb, lesson), (teacher_deb, teacher)):
        name = deb.name.split("_")[0]
        c.that(f"{name} has its copyright and changelog",
               {f"/usr/share/doc/{name}/copyright",
                f"/usr/share/doc/{name}/changelog.gz"} <= files)


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], capture_output=True, text=True,
                          check=True).stdout


def check_hardening(c, program):
    """What Debian's hardening flags leave in a program: a position-independent
    executable, read-only relocations bound at start, the stack protector and
    glibc's checked functions (which the compiler uses only where a size is
    known, so not every program has them)."""
    name = program.name
    c.that(f"{name} is position-independent", "Type:                              DYN"
           in readelf("-h", str(program)))
    c.that(f"{name} has read-only relocations", "GNU_RELRO" in readelf("-l", str(program)))
    dynamic = readelf("-d", str(program))
    c.that(f"{name} binds at start", "BIND_NOW" in dynamic or " NOW" in dynamic)
    symbols = readelf("--dyn-syms", str(program))
    c.that(f"{name} has the stack protector", "__stack_chk_fail" in symbols)
    return "_chk@" in symbols.replace("__stack_chk_fail@", "")


def answers_help(c, program):
    env = drv.clean_env(LANG="C")
    env.pop("DISPLAY", None)
    result = subprocess.run([str(program), "--help"], env=env, capture_output=True, text=True,
                            timeout=60)
    c.that(f"{program.name} --help without a display", result.returncode == 0 and
           result.stdout.strip() != "", f"exit {result.returncode}: {result.stderr[:200]}")
    return result.stdout


def check_new_account(c, root):
    """A new account: an empty home, the lesson started from the launcher as
    the menu does; the system's default goes into ~/Дулем and the lesson
    reads it (its caption carries the configuration's date, not the
    shipped one, and no message box comes)."""
    system_config = root / "etc" / "dulem" / "KRAG4.DLM"
    display = drv.Display()
    lesson = None
    with tempfile.TemporaryDirectory() as home:
        try:
            env = dict(display.env, HOME=home)
            env.pop("DULEM_LESSON_DIR", None)
            lesson = subprocess.Popen([str(root / "usr" / "bin" / "dulem-lesson")], cwd=home,
                                      env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      text=True)
            window = display.wait_window(starts_with=drv.LESSON_TITLE_START)
            caption = display.caption(window)
            copied = pathlib.Path(home, "Дулем", "KRAG4.DLM")
            c.that("the new account got the system's setup", copied.is_file() and
                   copied.read_bytes() == system_config.read_bytes())
            c.that("the lesson runs with it", not caption.endswith(" от 2009/10/28") and
                   display.find(drv.MESSAGE_TITLE) is None, caption)
        finally:
            if lesson:
                drv.stop_process(lesson)
                said = lesson.stdout.read()
                lesson.stdout.close()
                c.that("the launcher said it put the setup in", str(system_config) in said, said)
            display.close()


def main():
    folder = pathlib.Path(sys.argv[1])
    lesson_deb, = folder.glob("dulem_*.deb")
    teacher_deb, = folder.glob("dulem-teacher_*.deb")
    c = Checks()
    check_contents(c, lesson_deb, teacher_deb)
    with tempfile.TemporaryDirectory() as scratch:
        root = pathlib.Path(scratch)
        for deb in (lesson_deb, teacher_deb):
            subprocess.run(["dpkg", "-x", str(deb), str(root)], check=True)
        programs = [root / "usr" / "bin" / name for name in sorted(TEACHER_PROGRAMS | {"dulem"})]
        programs.append(root / "usr" / "libexec" / "dulem" / "dulem-runner")
        checked = [check_hardening(c, program) for program in programs]
        c.that("glibc's checked functions are in use", any(checked))
        for name in sorted(TEACHER_PROGRAMS | LESSON_PROGRAMS):
            shown = answers_help(c, root / "usr" / "bin" / name)
            if name == "dulem-results":
                c.that("dulem-results reads the installed task tests by default",
                       str(root / "usr" / "share" / "dulem" / "task_tests") in shown)
        check_new_account(c, root)
    if c.failures:
        print(f"{len(c.failures)} failed", file=sys.stderr)
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main())
