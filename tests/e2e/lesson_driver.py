# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real lesson program the way a person does: a private X server,
mouse clicks and key presses through the XTEST extension (xdotool), window
captions, screenshots (ImageMagick `import`) and the files left in the lesson
folder. Standard library only.

The X server runs bare or under a window manager (openbox), which frames,
places and focuses the windows as a classroom desktop does; WaylandDisplay
runs a Wayland compositor (weston, with Xwayland) on a private X server of
its own. Captions are read from WM_NAME. Menus have no keyboard accelerators:
a menu title is found on a screenshot of the menu bar and clicked, and the
entries of an opened menu are walked with the arrow keys.
"""

import os
import shutil
import subprocess
import tempfile
import time

DESIGN_DPI_TWIPS = 15  # twips a pixel at 96 dpi, the dpi of our X server
LESSON_CLIENT_TWIPS = (11880, 8190)
MESSAGE_TITLE = "Електронен урок"
LESSON_TITLE_START = "Дулем - урочно съдържание."
TASKS_TITLE = "Дулем - задачи + речник"
LEVELS_TITLE = "Тип и сложност на задачи"
FOCUS_TITLE = "Изберете желана стойност за размер на шрифта"
PICTURE_TITLE = "Пълен размер на графиката"
EDITOR_TITLE = "Формиране на цвят/избор на шрифт"

WAIT = float(os.environ.get("DULEM_E2E_WAIT", "60"))  # seconds; generous for a loaded machine


class DriverError(AssertionError):
    pass


def wait_until(what, probe, timeout=WAIT, interval=0.15):
    """Polls probe() until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise DriverError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def start_xvfb(width, height):
    """A private Xvfb server: (process, display name)."""
    read_end, write_end = os.pipe()
    process = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
         "-dpi", "96", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        process.kill()
        raise DriverError("Xvfb did not start")
    return process, ":" + number


def clean_env(**settings):
    """The environment of a test's programs: no desktop session of the caller leaks in."""
    env = dict(os.environ, **settings)
    for key in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "XDG_SESSION_TYPE"):
        if key not in settings:
            env.pop(key, None)
    return env


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Display:
    """A private Xvfb server, so that tests neither see nor disturb each other;
    with window_manager="openbox" or "xfwm4", a window manager runs on it."""

    def __init__(self, width=1280, height=1024, window_manager=None):
        self.process, self.name = start_xvfb(width, height)
        self.env = clean_env(DISPLAY=self.name)
        self.helpers = []
        self.window_manager = window_manager
        # A Bulgarian keyboard group beside the US one: xdotool then types
        # Cyrillic from the keymap instead of remapping a spare key for every
        # letter, which drops letters now and then.
        self.run("setxkbmap", "-layout", "us,bg")
        commands = {"openbox": ["openbox", "--sm-disable"],
                    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"]}
        if window_manager in commands:
            self.helpers.append(subprocess.Popen(
                commands[window_manager], env=self.env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            wait_until("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                       self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False))
        elif window_manager is not None:
            raise DriverError(f"unknown window manager {window_manager}")

    def run(self, *args, check=True):
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise DriverError(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def xdotool(self, *args, check=True):
        return self.run("xdotool", *[str(a) for a in args], check=check)

    def close(self):
        for helper in reversed(self.helpers):
            stop_process(helper)
        stop_process(self.process)

    # -- windows -------------------------------------------------------
    def windows(self):
        """Visible windows as {id: caption}."""
        ids = self.xdotool("search", "--onlyvisible", "--name", "", check=False).split()
        found = {}
        for wid in ids:
            name = self.xdotool("getwindowname", wid, check=False).rstrip("\n")
            if name:
                found[int(wid)] = name
        return found

    def top_windows(self):
        """Ids of the visible top-level windows, pop-up menus included."""
        return set(self.xdotool("search", "--onlyvisible", "--maxdepth", "1", "--name", "",
                                check=False).split())

    def find(self, caption=None, starts_with=None):
        for wid, name in self.windows().items():
            if name == caption or (starts_with is not None and name.startswith(starts_with)):
                return wid
        return None

    def wait_window(self, caption=None, starts_with=None, timeout=WAIT):
        return wait_until(f"window {caption or starts_with!r}",
                          lambda: self.find(caption, starts_with), timeout)

    def wait_gone(self, wid, timeout=WAIT):
        wait_until(f"window {wid} to close", lambda: wid not in self.windows(), timeout)

    def caption(self, wid):
        return self.xdotool("getwindowname", wid).rstrip("\n")

    def geometry(self, wid):
        """(x, y, width, height) of a window's client area on the screen (xwininfo
        gives the absolute place also inside a window manager's frame)."""
        values = {}
        for line in self.run("xwininfo", "-id", str(wid)).splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    # -- input ---------------------------------------------------------
    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", int(x), int(y))
        self.xdotool("click", button)

    def focus(self, wid):
        x, y, w, h = self.geometry(wid)
        self.xdotool("mousemove", "--sync", x + w // 2, y + h // 2)
        if self.window_manager:
            self.xdotool("windowactivate", "--sync", wid, check=False)
        else:
            self.xdotool("windowfocus", "--sync", wid, check=False)

    def frame(self, wid):
        """The window manager's frame around a client window (the client itself
        when none frames it)."""
        tree = self.run("xwininfo", "-children", "-id", str(wid), check=False)
        for line in tree.splitlines():
            if line.strip().startswith("Parent window id:"):
                if "(the root window)" in line:
                    return wid
                return self.frame(int(line.split(":")[1].split()[0], 16))
        return wid

    def transient_for(self, wid):
        """The window id that wid is transient for, or None."""
        out = self.run("xprop", "-id", str(wid), "WM_TRANSIENT_FOR", check=False)
        if "window id #" not in out:
            return None
        return int(out.rsplit("#", 1)[1].strip(), 16)

    def maximise(self, wid):
        """Maximises a window through the window manager, as its frame's button does."""
        self.run("wmctrl", "-i", "-r", hex(wid), "-b", "add,maximized_vert,maximized_horz")

    def restore(self, wid):
        """Takes a window out of its maximised state, as its frame's button does."""
        self.run("wmctrl", "-i", "-r", hex(wid), "-b", "remove,maximized_vert,maximized_horz")

    def selection(self, which):
        """The text that the X selection `which` (primary, clipboard) holds now."""
        result = subprocess.run(["xclip", "-o", "-selection", which], env=self.env,
                                capture_output=True, timeout=10)
        return result.stdout.decode("utf-8", "replace") if result.returncode == 0 else ""

    def set_selection(self, which, text):
        """Another program takes the selection with text (xclip keeps serving it)."""
        self.helpers.append(subprocess.Popen(
            ["xclip", "-i", "-quiet", "-selection", which], env=self.env,
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.helpers[-1].stdin.write(text.encode("utf-8"))
        self.helpers[-1].stdin.close()

    def keys(self, *names):
        self.xdotool("key", "--delay", 60, *names)

    def type_text(self, text):
        """Types text line by line; a line break is the Return key."""
        for i, line in enumerate(text.split("\n")):
            if i:
                self.keys("Return")
            if line:
                self.xdotool("type", "--delay", 40, line)

    # -- screenshots ---------------------------------------------------
    def screenshot(self, wid, path):
        self.run("import", "-window", str(wid), path)

    def grab(self, wid):
        """The window's pixels."""
        data = subprocess.run(["import", "-window", str(wid), "-depth", "8", "ppm:-"],
                              env=self.env, capture_output=True, check=True).stdout
        return Image.from_ppm(data)


class WaylandDisplay(Display):
    """A Wayland compositor (weston) on a private X server of its own, with
    Xwayland, as a Wayland desktop session offers it. The programs it runs see
    WAYLAND_DISPLAY, the Xwayland DISPLAY and XDG_SESSION_TYPE=wayland; which
    of the two they use is their own choice. Weston's X11 backend gives the
    compositor a seat (keyboard and pointer); its headless backend has none.
    Keys go in through the outer server, reach the compositor's focused window
    and come out as the keys of a Wayland seat; windows are found on Xwayland.
    """

    def __init__(self, width=1280, height=1024, work="."):
        self.process, self.outer_name = start_xvfb(width + 20, height + 20)
        self.outer_env = clean_env(DISPLAY=self.outer_name)
        self.helpers = []
        self.window_manager = "weston"
        self.runtime = tempfile.mkdtemp(prefix="wayland-", dir=work)
        os.chmod(self.runtime, 0o700)
        log = os.path.join(self.runtime, "weston.log")
        socket = "wayland-lesson"
        self.helpers.append(subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland",
             f"--socket={socket}", f"--width={width}", f"--height={height}", "--idle-time=0",
             f"--log={log}"], env=dict(self.outer_env, XDG_RUNTIME_DIR=self.runtime),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        def xwayland_display():
            if os.path.exists(log):
                with open(log, errors="replace") as f:
                    for line in f:
                        if "xserver listening on display" in line:
                            return line.rsplit(" ", 1)[1].strip()
            return None
        try:
            self.name = wait_until("the compositor's Xwayland", xwayland_display)
        except DriverError:
            self.close()
            raise
        self.env = clean_env(DISPLAY=self.name, WAYLAND_DISPLAY=socket,
                             XDG_RUNTIME_DIR=self.runtime, XDG_SESSION_TYPE="wayland")
        self.log_path = log

    def keys(self, *names):
        # Over the compositor's window, the outer server's keyboard reaches it.
        subprocess.run(["xdotool", "mousemove", "--sync", "40", "200"], env=self.outer_env,
                       check=False, capture_output=True)
        subprocess.run(["xdotool", "key", "--delay", "120", *names], env=self.outer_env,
                       check=True, capture_output=True)

    def focus(self, wid):
        pass  # the compositor focuses a new window itself

    def screenshot(self, wid, path):
        """The compositor's whole output, frames and all."""
        subprocess.run(["import", "-window", "root", path], env=self.outer_env, check=True)

    def close(self):
        super().close()
        shutil.rmtree(self.runtime, ignore_errors=True)


class Image:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @staticmethod
    def from_ppm(data):
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise DriverError("unexpected screenshot format")
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, data[pos + 1:pos + 1 + 3 * width * height])

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def count(self, rect, predicate):
        x0, y0, x1, y1 = rect
        return sum(1 for y in range(max(y0, 0), min(y1, self.height))
                   for x in range(max(x0, 0), min(x1, self.width)) if predicate(self.pixel(x, y)))

    def dark_columns(self, rect, threshold=200):
        x0, y0, x1, y1 = rect
        return [x for x in range(x0, min(x1, self.width))
                if any(sum(self.pixel(x, y)) < 3 * threshold for y in range(y0, y1))]

    def text_rows(self, rect, contrast=96):
        """Bands of rows (y0, y1) inside rect holding text: pixels far from the
        rect's commonest colour, its background."""
        x0, y0, x1, y1 = rect
        x1, y1 = min(x1, self.width), min(y1, self.height)
        counts = {}
        for y in range(y0, y1, 2):
            for x in range(x0, x1, 2):
                p = self.pixel(x, y)
                counts[p] = counts.get(p, 0) + 1
        if not counts:
            return []
        back = max(counts, key=counts.get)
        bands, start = [], None
        for y in range(y0, y1):
            ink = any(sum(abs(a - b) for a, b in zip(self.pixel(x, y), back)) > contrast
                      for x in range(x0, x1))
            if ink and start is None:
                start = y
            elif not ink and start is not None:
                bands.append((start, y))
                start = None
        if start is not None:
            bands.append((start, y1))
        return bands


def colour_near(target, tolerance=24):
    return lambda p: all(abs(a - b) <= tolerance for a, b in zip(p, target))


class Lesson:
    """The program running in a lesson folder on a private display."""

    def __init__(self, display, binary, folder):
        self.display = display
        self.folder = folder
        self.log = open(os.path.join(folder, "..", os.path.basename(folder) + ".log"), "w")
        self.process = subprocess.Popen([binary], cwd=folder, env=display.env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self._menu_height = None

    def exit_code(self, timeout=WAIT):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise DriverError("the program did not end")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()

    # -- geometry ------------------------------------------------------
    def menu_height(self, lesson_window):
        """Height of the menu bar: the lesson window opens at its design client size."""
        if self._menu_height is None:
            height = self.display.geometry(lesson_window)[3]
            self._menu_height = height - round(LESSON_CLIENT_TWIPS[1] / DESIGN_DPI_TWIPS)
        return self._menu_height

    def control_point(self, wid, rect_twips, design_twips, fx=0.5, fy=0.5):
        """Screen point inside a control laid out in proportion to its window's
        client area (rect and design size in twips)."""
        x, y, w, h = self.display.geometry(wid)
        top = self._menu_height or 0
        client_w, client_h = w, h - top
        left, upper, width, height = rect_twips
        return (x + (left + fx * width) * client_w / design_twips[0],
                y + top + (upper + fy * height) * client_h / design_twips[1])

    def control_rect(self, wid, rect_twips, design_twips, inset=4):
        """A control's rectangle in window coordinates, inset past its frame."""
        _, _, w, h = self.display.geometry(wid)
        top = self._menu_height or 0
        sx, sy = w / design_twips[0], (h - top) / design_twips[1]
        left, upper, width, height = rect_twips
        return (int(left * sx) + inset, top + int(upper * sy) + inset,
                int((left + width) * sx) - inset - 16,  # past a vertical scroll bar
                top + int((upper + height) * sy) - inset)

    # -- menus ---------------------------------------------------------
    def menu_titles(self, wid):
        """Centres (x in window coordinates) of the menu bar's titles, left to right."""
        image = self.display.grab(wid)
        band = (0, 3, image.width, max(self._menu_height - 3, 4))
        columns = image.dark_columns(band, threshold=215)
        groups = []
        for x in columns:
            if groups and x - groups[-1][1] <= 7:  # blanks inside a title are narrower
                groups[-1][1] = x
            else:
                groups.append([x, x])
        return [(a + b) // 2 for a, b in groups]

    def menu(self, wid, title_index, *entry_steps, expect_titles=None):
        """Clicks menu title number title_index; with entry_steps, walks the opened
        menu with the arrow keys (Down skips closed and hidden entries) and chooses."""
        titles = self.menu_titles(wid)
        if expect_titles is not None and len(titles) != expect_titles:
            raise DriverError(f"menu bar shows {len(titles)} titles, expected {expect_titles}")
        x, y, _, _ = self.display.geometry(wid)
        before = self.display.top_windows()
        self.display.click(x + titles[title_index], y + self._menu_height // 2)
        if entry_steps:
            # Keys reach the menu once its pop-up is mapped and grabs the keyboard.
            wait_until("the menu to open", lambda: self.display.top_windows() - before)
            time.sleep(0.2)
            self.display.keys(*entry_steps, "Return")

    # -- message boxes -------------------------------------------------
    def answer_message(self, yes):
        """Answers the lesson's message box: "Да" (Shift+Tab from the preselected
        "Не", then Space) or the preselected button (Return)."""
        box = self.display.wait_window(MESSAGE_TITLE)
        self.display.focus(box)
        if yes:
            self.display.keys("shift+Tab", "space")
        else:
            self.display.keys("Return")
        self.display.wait_gone(box)
        return box


def scratch_folder(base, name):
    """A fresh lesson folder under base (the build tree: a fixed drive, where
    the program saves; /tmp may be a RAM disk, where it does not)."""
    os.makedirs(base, exist_ok=True)
    folder = tempfile.mkdtemp(prefix=name + "-", dir=base)
    return folder


def write_config(tool, settings_text, folder, name="KRAG4.DLM"):
    settings = os.path.join(folder, "..", os.path.basename(folder) + ".toml")
    with open(settings, "w", encoding="utf-8") as f:
        f.write(settings_text)
    subprocess.run([tool, "write", settings, os.path.join(folder, name)], check=True,
                   capture_output=True)


def wait_file(path, expected=None, timeout=WAIT):
    """Waits until the file exists (and holds expected, when given); returns its bytes."""
    def probe():
        if not os.path.exists(path):
            return False
        with open(path, "rb") as f:
            return expected is None or f.read() == expected

    try:
        wait_until(f"file {os.path.basename(path)}", probe, timeout)
    except DriverError:
        actual = open(path, "rb").read() if os.path.exists(path) else None
        raise DriverError(f"{os.path.basename(path)}: actual {actual!r}, expected {expected!r}")
    with open(path, "rb") as f:
        return f.read()


def remove_tree(path):
    shutil.rmtree(path, ignore_errors=True)
