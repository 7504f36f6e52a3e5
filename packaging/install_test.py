#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The packages as a school installs them, unpacked into a scratch root:
each holds what it should (no teacher's tool on a student-only computer),
the texts name what is installed, the programs carry Debian's hardening and
no path of the build, every program answers --help, a new account with an
empty home starts the lesson from the launcher with the system's default
setup applied and keeps its folder and answers to itself; and, run by root,
two student accounts go through the administrator's chapter of the guide:
the shared lesson folders, a classmate's folder made in advance, an exam and
the return to lessons, and an unattended upgrade.

Usage: install_test.py PACKAGE_FOLDER (with the .deb files CPack made)."""

import contextlib
import gzip
import os
import pathlib
import pwd
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "e2e"))
import lesson_driver as drv  # noqa: E402

SOURCE = pathlib.Path(__file__).resolve().parent.parent
GUIDE = SOURCE / "docs" / "ръководство-за-учителя.md"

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
    # Collecting on a student's computer, which has no teacher's tools.
    c.that("the collector is in dulem", "/usr/libexec/dulem/dulem-collect" in lesson)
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
    for option in ("--version", "--help"):
        result = subprocess.run([str(program), option], env=env, capture_output=True, text=True,
                                timeout=60)
        c.that(f"{program.name} {option} without a display, on standard output only",
               result.returncode == 0 and result.stdout.strip() != "" and result.stderr == "",
               f"exit {result.returncode}: {result.stderr[:200]!r}")
    return result.stdout


def check_new_account(c, root, home):
    """A new account: an empty home, the lesson started from the launcher as
    the menu does; the system's default goes into ~/Дулем and the lesson
    reads it (its caption carries the configuration's date, not the
    shipped one, and no message box comes). The folder is made for the
    account alone, and the answers the lesson writes at its exit too."""
    system_config = root / "etc" / "dulem" / "KRAG4.DLM"
    display = drv.Display()
    display.env["HOME"] = str(home)
    display.env.pop("DULEM_LESSON_DIR", None)
    lesson = None
    try:
        lesson = drv.Lesson(display, str(root / "usr" / "bin" / "dulem-lesson"), str(home))
        window = display.wait_window(starts_with=drv.LESSON_TITLE_START)
        caption = display.caption(window)
        folder = home / "Дулем"
        copied = folder / "KRAG4.DLM"
        c.that("the new account got the system's setup", copied.is_file() and
               copied.read_bytes() == system_config.read_bytes())
        c.that("the lesson runs with it", not caption.endswith(" от 2009/10/28") and
               display.find(drv.MESSAGE_TITLE) is None, caption)
        lesson.menu_height(window)
        lesson.menu(window, 0)  # „Изход“
        lesson.answer_message(yes=True)
        c.that("the lesson ends on „Изход“", lesson.exit_code() == 0)
        answers = folder / "otgowori@klas"
        c.that("a new lesson folder is the account's alone", mode(folder) == 0o700,
               oct(mode(folder)))
        c.that("the answers are the account's alone", answers.is_file() and
               mode(answers) == 0o600, oct(mode(answers)) if answers.exists() else "none")
    finally:
        if lesson:
            lesson.stop()
            said = (home / ".." / (home.name + ".log")).resolve().read_text()
            c.that("the launcher said it put the setup in", str(system_config) in said, said)
        display.close()


def mode(path):
    return path.stat().st_mode & 0o7777


def content(path):
    """The file's bytes, or None where there is no file."""
    return path.read_bytes() if path.is_file() else None


def check_no_build_path(c, root, package_folder):
    """Installed programs look for nothing where the build was: no path of
    the source or the build folder is in them."""
    build_paths = {str(SOURCE), str(package_folder.resolve().parent)}
    for program in sorted(root.glob("usr/bin/*")) + sorted(root.glob("usr/libexec/dulem/*")):
        text = subprocess.run(["strings", "-a", str(program)], capture_output=True, text=True,
                              errors="replace", check=True).stdout
        held = sorted({line for line in text.splitlines() for p in build_paths if p in line})
        c.that(f"{program.name} holds no build path", not held, held[:3])


def install_section(readme):
    start = readme.index("## Installing")
    return readme[start:readme.index("\n## ", start + 1)]


def check_texts(c, root, lesson_deb, teacher_deb):
    """What the packages install is what their texts say: the README names
    every program, system file and setup; the teacher's package description
    and the setup window's and tool's manual pages the setups shipped."""
    setups = sorted(p.name for p in (root / "usr" / "share" / "dulem" / "config").glob("*.toml"))
    how_many = {2: ("two", "двата"), 3: ("three", "трите"), 4: ("four", "четирите"),
                5: ("five", "петте")}[len(setups)]
    readme = install_section((root / "usr" / "share" / "doc" / "dulem" / "README.md")
                             .read_text(encoding="utf-8"))
    named = [p.name for p in root.glob("usr/bin/*")] + \
        [p.name for p in root.glob("usr/libexec/dulem/*")] + \
        ["/" + str(p.relative_to(root)) for p in root.glob("etc/dulem/*")] + setups
    missing = [name for name in named if name not in readme]
    c.that("the README's install section names every program, system file and setup",
           not missing, missing)
    description = subprocess.run(["dpkg-deb", "-f", str(teacher_deb), "Description"],
                                 capture_output=True, text=True, check=True).stdout
    c.that("dulem-teacher's description says how many setups", f"{how_many[0]} setups"
           in description, description)
    description = subprocess.run(["dpkg-deb", "-f", str(lesson_deb), "Description"],
                                 capture_output=True, text=True, check=True).stdout
    missing = [p.name for p in root.glob("usr/bin/*") if p.name in ("dulem", "dulem-lesson")
               and p.name not in description]
    c.that("dulem's description names its programs and the runner", not missing and
           "runner" in description and "collect" in description, description)
    for language, folder in (("en", "man/man1"), ("bg", "man/bg/man1")):
        pages = root / "usr" / "share" / folder
        config = gzip.decompress((pages / "dulem-config.1.gz").read_bytes()).decode()
        missing = [name for name in setups if name.replace("-", "\\-") not in config]
        c.that(f"dulem-config(1) {language} names every setup", not missing, missing)
        setup = gzip.decompress((pages / "dulem-setup.1.gz").read_bytes()).decode()
        word = how_many[0] if language == "en" else how_many[1]
        c.that(f"dulem-setup(1) {language} says how many setups", word in setup)


def guide_blocks():
    text = GUIDE.read_text(encoding="utf-8")
    return re.findall(r"^```sh\n(.*?)^```$", text, re.S | re.M)


def guide_block(*words):
    """The guide's one command block that holds all the words."""
    found = [b for b in guide_blocks() if all(w in b for w in words)]
    if len(found) != 1:
        raise SystemExit(f"the guide has {len(found)} blocks with {words}")
    return found[0]


class Room:
    """The administrator's chapter of the guide on the unpacked tree: its
    commands run as written, with /etc, /var/lib and /usr/share of the
    scratch root for the system's, by root in a home of its own; the
    students are accounts made for the test."""

    ACCOUNTS = ("dulemucenik1", "dulemucenik2")

    def __init__(self, root, work):
        self.root = root
        self.admin_home = work / "admin"
        self.admin_home.mkdir()
        self.env = {"HOME": str(self.admin_home), "LANG": "C.UTF-8",
                    "PATH": f"{root / 'usr' / 'bin'}:/usr/sbin:/usr/bin:/sbin:/bin"}
        self.display = dead_display()

    def admin(self, block):
        for folder in ("/usr/share/dulem/", "/etc/", "/var/lib/"):
            block = block.replace(folder, f"{self.root}{folder}")
        block = re.sub(r"\bsudo ", "", block)
        return subprocess.run(["bash", "-euo", "pipefail", "-c", block], cwd=self.admin_home,
                              env=self.env, capture_output=True, text=True, timeout=120)

    def as_student(self, account, *command):
        home = pwd.getpwnam(account).pw_dir
        return subprocess.run(
            ["runuser", "-u", account, "--", "env", "-i", f"HOME={home}", f"USER={account}",
             "LANG=C.UTF-8", "PATH=/usr/bin:/bin", f"DISPLAY={self.display}", *command],
            cwd="/", capture_output=True, text=True, timeout=120)

    def lesson(self, account):
        """The launcher as the menu starts it; the display is dead, so the lesson
        itself says so and ends once the launcher has done its part."""
        return self.as_student(account, str(self.root / "usr" / "bin" / "dulem-lesson"))

    def folder(self, account):
        return self.root / "var" / "lib" / "dulem" / account


def dead_display():
    """A display number no X server answers on."""
    number = 97
    while pathlib.Path(f"/tmp/.X11-unix/X{number}").exists() or \
            pathlib.Path(f"/tmp/.X{number}-lock").exists():
        number += 1
    return f":{number}"


@contextlib.contextmanager
def student_accounts(names):
    for name in names:
        subprocess.run(["useradd", "--create-home", "--shell", "/bin/bash", name], check=True)
    try:
        yield
    finally:
        for name in names:
            subprocess.run(["userdel", "--remove", name], capture_output=True)


def check_dead_display(c, said, code, what):
    lines = [line for line in said.splitlines() if not line.startswith("dulem-lesson: в ")]
    c.that(f"{what}: a dead display is one Bulgarian line and exit 1",
           code == 1 and len(lines) == 1 and "Графичният екран не отговаря" in lines[0],
           f"exit {code}: {said!r}")


def check_room(c, root, work):
    """Two student accounts through the guide's administrator's chapter."""
    room = Room(root, work)
    one, two = Room.ACCOUNTS
    system = root / "etc" / "dulem" / "KRAG4.DLM"
    steps = {"school": guide_block("classroom.toml", "~/училище/KRAG4.DLM", "install"),
             "shared": guide_block("1777", "/var/lib/dulem"),
             "exam": guide_block("exam.toml", "DULEM_SYSTEM_CONFIG=always"),
             "after": guide_block("sed -i", "DULEM_SYSTEM_CONFIG")}
    for name in ("school", "shared"):
        done = room.admin(steps[name])
        c.that(f"the guide's {name} step runs", done.returncode == 0, done.stderr)
    school = system.read_bytes()

    # A classmate makes the second student's folder before the first lesson.
    made = room.as_student(one, "mkdir", "-m", "777", str(room.folder(two)))
    c.that("a student can make a classmate's folder in the shared one", made.returncode == 0,
           made.stderr)
    refused = room.lesson(two)
    c.that("the lesson refuses a folder a classmate made, in one line naming it",
           refused.returncode == 1 and refused.stderr.count("\n") == 1 and
           str(room.folder(two)) in refused.stderr, refused.stderr)
    c.that("nothing of the student's goes into it", not any(room.folder(two).iterdir()))
    shutil.rmtree(room.folder(two))

    for account in (one, two):
        started = room.lesson(account)
        folder = room.folder(account)
        check_dead_display(c, started.stderr, started.returncode, account)
        c.that(f"{account}'s folder is made for the account alone",
               folder.is_dir() and folder.stat().st_uid == pwd.getpwnam(account).pw_uid and
               mode(folder) == 0o700, oct(mode(folder)) if folder.exists() else "none")
        c.that(f"{account} has the school's setup", content(folder / "KRAG4.DLM") == school)
        other = room.as_student(Room.ACCOUNTS[account == one], "ls", str(folder))
        c.that(f"another student cannot look into {account}'s folder", other.returncode != 0)

    done = room.admin(steps["exam"])
    c.that("the guide's exam steps run", done.returncode == 0, done.stderr)
    exam = system.read_bytes()
    for account in (one, two):
        room.lesson(account)
        c.that(f"{account} has the exam's setup in the exam",
               content(room.folder(account) / "KRAG4.DLM") == exam)
    done = room.admin(steps["after"])
    c.that("the guide's steps after the exam run", done.returncode == 0, done.stderr)
    for account in (one, two):
        room.lesson(account)
        c.that(f"{account} has the school's setup again after the exam",
               content(room.folder(account) / "KRAG4.DLM") == school)

    # Collected by each student, two accounts of one computer to one place.
    stick = work / "stick" / "9а"
    stick.mkdir(parents=True)
    stick.chmod(0o777)  # as a stick everyone may write on
    for account in (one, two):
        (room.folder(account) / "otgowori@klas").write_bytes(b"answers of " + account.encode())
        shutil.chown(room.folder(account) / "otgowori@klas", account)
        collected = room.as_student(account, str(root / "usr" / "bin" / "dulem-lesson"),
                                    "--collect", str(stick), "--name", f"pc-{account}")
        c.that(f"{account} collects with the student's package", collected.returncode == 0 and
               content(stick / f"pc-{account}" / "otgowori@klas") ==
               b"answers of " + account.encode(), collected.stdout + collected.stderr)


def check_lesson_without_display(c, root, work):
    """The lesson itself on a dead display, and on none."""
    folder = work / "no-display"
    folder.mkdir()
    for what, display in (("the lesson", dead_display()), ("the lesson without DISPLAY", None)):
        env = drv.clean_env(LANG="C.UTF-8", HOME=str(work))
        env.pop("DISPLAY", None)
        if display:
            env["DISPLAY"] = display
        ran = subprocess.run([str(root / "usr" / "bin" / "dulem")], cwd=folder, env=env,
                             capture_output=True, text=True, timeout=120)
        expected = "Графичният екран не отговаря" if display else "Няма графичен екран"
        c.that(f"{what}: one Bulgarian line and exit 1", ran.returncode == 1 and
               ran.stderr.count("\n") == 1 and expected in ran.stderr,
               f"exit {ran.returncode}: {ran.stderr!r}")


def check_unattended_upgrade(c, lesson_deb, work):
    """The guide's unattended upgrade, with its dpkg options, over a school
    setup the administrator changed, to a version whose setup changed too:
    it does not stop at the question, and keeps the administrator's file."""
    options = re.findall(r"Dpkg::Options::=(\S+)", guide_block("apt-get install", "confold"))
    root = work / "upgraded"
    admin = root / "var" / "lib" / "dpkg"
    for folder in ("info", "updates", "triggers"):
        (admin / folder).mkdir(parents=True)
    (admin / "status").touch()
    newer = work / "newer.deb"
    tree = work / "newer"
    subprocess.run(["dpkg-deb", "-R", str(lesson_deb), str(tree)], check=True)
    (tree / "etc" / "dulem" / "KRAG4.DLM").write_bytes(b"the setup of a newer version")
    control = (tree / "DEBIAN" / "control").read_text()
    (tree / "DEBIAN" / "control").write_text(
        re.sub(r"^Version: (.*)$", r"Version: \1+1", control, flags=re.M))
    subprocess.run(["dpkg-deb", "--root-owner-group", "-b", str(tree), str(newer)],
                   check=True, capture_output=True)
    dpkg = ["dpkg", f"--root={root}", "--force-depends", "--force-script-chrootless"]
    first = subprocess.run(dpkg + ["-i", str(lesson_deb)], capture_output=True, text=True)
    c.that("dpkg installs dulem into a scratch root", first.returncode == 0, first.stderr)
    changed = root / "etc" / "dulem" / "KRAG4.DLM"
    changed.write_bytes(b"the school's own setup")
    asked = subprocess.run(dpkg + ["-i", str(newer)], stdin=subprocess.DEVNULL,
                           capture_output=True, text=True, timeout=300)
    c.that("without the options the upgrade stops at the question", asked.returncode != 0 and
           "conffile prompt" in asked.stderr, asked.stderr[-400:])
    upgrade = subprocess.run(dpkg + options + ["-i", str(newer)], stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, timeout=300)
    c.that("the guide's unattended upgrade does not stop at the question",
           upgrade.returncode == 0, upgrade.stderr[-400:])
    c.that("it keeps the administrator's setup", changed.read_bytes() == b"the school's own setup")


def main():
    folder = pathlib.Path(sys.argv[1])
    lesson_deb, = folder.glob("dulem_*.deb")
    teacher_deb, = folder.glob("dulem-teacher_*.deb")
    c = Checks()
    check_contents(c, lesson_deb, teacher_deb)
    # On the disk beside the packages: the lesson saves nothing on a RAM disk,
    # which /tmp may be.
    with tempfile.TemporaryDirectory(dir=folder.resolve().parent) as scratch:
        work = pathlib.Path(scratch)
        work.chmod(0o755)
        root = work / "root"
        for deb in (lesson_deb, teacher_deb):
            subprocess.run(["dpkg", "-x", str(deb), str(root)], check=True)
        programs = [root / "usr" / "bin" / name for name in sorted(TEACHER_PROGRAMS | {"dulem"})]
        programs += sorted((root / "usr" / "libexec" / "dulem").iterdir())
        checked = [check_hardening(c, program) for program in programs]
        c.that("glibc's checked functions are in use", any(checked))
        check_no_build_path(c, root, folder)
        check_texts(c, root, lesson_deb, teacher_deb)
        for name in sorted(TEACHER_PROGRAMS | LESSON_PROGRAMS):
            shown = answers_help(c, root / "usr" / "bin" / name)
            if name == "dulem-results":
                c.that("dulem-results reads the installed task tests by default",
                       str(root / "usr" / "share" / "dulem" / "task_tests") in shown)
        check_lesson_without_display(c, root, work)
        home = work / "new-account"
        home.mkdir()
        check_new_account(c, root, home)
        if os.geteuid() == 0:
            with student_accounts(Room.ACCOUNTS):
                check_room(c, root, work)
            check_unattended_upgrade(c, lesson_deb, work)
        else:
            print("skip  the student accounts and the upgrade: they need root")
    if c.failures:
        print(f"{len(c.failures)} failed", file=sys.stderr)
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main())
