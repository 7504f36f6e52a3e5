#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the lesson's pictures into content/pictures/.

Needs Pillow (Debian: python3-pil) and the DejaVu fonts (fonts-dejavu-core).
Run from anywhere: /usr/bin/python3 content/draw_pictures.py [folder]
(into content/pictures/ unless another folder is named).
The pictures are drawn at 96 dots per inch: one pixel is 15 twips.  Every
lesson picture is shown at its own size in the tasks screen's picture field
(3300 x 2580 twips at the design size, less its frame), so each fits in
MAX_WIDTH x MAX_HEIGHT pixels and no text is smaller than MIN_TEXT pixels,
which stays readable on a projector.  Drawing stops with an error when a
picture or a text breaks these limits.
"""

import pathlib
import sys

from PIL import Image, ImageDraw, ImageFont

OUT = pathlib.Path(__file__).resolve().parent / "pictures"
FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")

INK = (20, 40, 90)
LINE = (60, 80, 140)
FILL = (220, 232, 250)
BASE = (255, 236, 200)      # base cases and results
MUTED = (200, 200, 200)
RED = (190, 30, 30)
GREEN = (30, 130, 60)
PAPER = (255, 255, 255)
GREY = (235, 235, 235)

MAX_WIDTH, MAX_HEIGHT = 216, 168

# The inputs a condition's picture shows, by task: an example of the picture's
# own, never one of the task's tests (task_tests/); a test checks this.
SHOWN_INPUTS = {2: 4, 3: [6, 4, 9, -1, 5, -1], 5: [48, 18], 6: 2504, 8: ["radar", "robot"], 9: 13,
                10: 23, 12: 4, 14: 5}
MIN_TEXT = 12


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    return ImageFont.truetype(str(FONT_DIR / name), size)


class Canvas:
    def __init__(self, width, height, title=None, limit=True):
        if limit and (width > MAX_WIDTH or height > MAX_HEIGHT):
            raise ValueError(f"{width}x{height} is larger than the picture field")
        self.image = Image.new("RGB", (width, height), PAPER)
        self.draw = ImageDraw.Draw(self.image)
        self.width, self.height = width, height
        self.draw.rectangle([0, 0, width - 1, height - 1], outline=MUTED)
        if title:
            self.text(width / 2, 11, title, bold=True)

    def text(self, x, y, s, size=MIN_TEXT, bold=False, color=INK, anchor="mm"):
        if size < MIN_TEXT:
            raise ValueError(f"text {s!r} at {size} px is too small")
        left, top, right, bottom = self.draw.textbbox((x, y), s, font=font(size, bold), anchor=anchor)
        if left < 1 or top < 1 or right > self.width - 1 or bottom > self.height - 1:
            raise ValueError(f"text {s!r} runs out of the picture")
        self.draw.text((x, y), s, font=font(size, bold), fill=color, anchor=anchor)

    def box(self, x, y, w, h, label, fill=FILL, size=MIN_TEXT, outline=LINE, color=INK):
        """A box centred at (x, y)."""
        self.draw.rounded_rectangle([x - w / 2, y - h / 2, x + w / 2, y + h / 2], radius=4,
                                    fill=fill, outline=outline, width=1)
        self.text(x, y, label, size=size, color=color)

    def arrow(self, x1, y1, x2, y2, color=LINE, width=1):
        self.draw.line([x1, y1, x2, y2], fill=color, width=width)
        dx, dy = x2 - x1, y2 - y1
        length = max((dx * dx + dy * dy) ** 0.5, 1)
        ux, uy = dx / length, dy / length
        left = (x2 - 7 * ux + 3.5 * uy, y2 - 7 * uy - 3.5 * ux)
        right = (x2 - 7 * ux - 3.5 * uy, y2 - 7 * uy + 3.5 * ux)
        self.draw.polygon([(x2, y2), left, right], fill=color)

    def save(self, name):
        self.image.save(OUT / f"{name}.png", optimize=True)


def leaves(node):
    return 1 if not node[1] else sum(leaves(child) for child in node[1])


def tree_layout(node, depth, x0, x1, positions, level_height, top):
    """Places a tree given as (label, children) in [x0, x1]; every leaf gets the same width."""
    label, children = node
    index = len(positions)
    positions.append(None)
    kids = []
    x = x0
    for child in children:
        width = (x1 - x0) * leaves(child) / leaves(node)
        kids.append(tree_layout(child, depth + 1, x, x + width, positions, level_height, top))
        x += width
    positions[index] = (label, (x0 + x1) / 2, top + depth * level_height, depth, kids)
    return index


def draw_tree(c, root, top, level_height, node_w, node_h, fill_of, size=MIN_TEXT):
    positions = []
    tree_layout(root, 0, 4, c.width - 4, positions, level_height, top)
    for label, x, y, _, kids in positions:
        for k in kids:
            _, kx, ky, _, _ = positions[k]
            c.draw.line([x, y + node_h / 2, kx, ky - node_h / 2], fill=LINE)
    for label, x, y, _, kids in positions:
        c.box(x, y, node_w, node_h, label, fill=fill_of(label, kids), size=size)


def fact_calls():
    # The idea on another sum: down to the base, then back up; not task 1's own function.
    c = Canvas(216, 168, "Идеята: sum(3) = 3 + 2 + 1")
    for i, n in enumerate(range(3, -1, -1)):
        y = 36 + i * 25
        c.box(34, y, 58, 19, f"sum({n})", fill=BASE if n == 0 else FILL)
        if n > 0:
            c.arrow(34, y + 10, 34, y + 15)
            c.text(68, y, f"= {n} + sum({n - 1})", anchor="lm")
        else:
            c.text(68, y, "= 0  (дъно)", color=RED, anchor="lm")
        c.text(212, y, f"→ {n * (n + 1) // 2}", color=GREEN, anchor="rm")
    c.text(108, 136, "надолу: извиквания", color=LINE)
    c.text(108, 154, "нагоре: връщане", color=GREEN)
    c.save("Grafika_G_1")


def factorial(n):
    return 1 if n == 0 else n * factorial(n - 1)


def stack_frames():
    c = Canvas(216, 168, "Стекът при fact(3)")
    c.text(108, 28, "последната рамка излиза първа")
    frames = ["main", "fact(3)", "fact(2)", "fact(1)", "fact(0)"]
    for level, label in enumerate(frames):
        y = 150 - level * 24
        fill = GREY if level == 0 else BASE if label == "fact(0)" else FILL
        c.box(52, y, 84, 20, label, fill=fill)
        if level:
            n = 4 - level
            c.text(102, y, f"n = {n}, връща {factorial(n)}", color=GREEN, anchor="lm")
    c.draw.line([6, 162, 98, 162], fill=INK, width=2)
    c.save("Grafika_G_2")


def fib_tree(n):
    if n < 2:
        return (f"fib({n})", [])
    return (f"fib({n})", [fib_tree(n - 1), fib_tree(n - 2)])


def fib_naive():
    n = SHOWN_INPUTS[12]
    c = Canvas(216, 168, f"Извиквания при fib({n})")
    draw_tree(c, fib_tree(n), 34, 30, 36, 18,
              lambda label, kids: BASE if label == "fib(2)" else FILL)
    c.box(24, 154, 20, 12, "", fill=BASE)
    c.text(40, 154, "fib(2): два пъти", anchor="lm")
    c.save("Grafika_G_3")


def hanoi_state(c, x0, y0, w, rods, disk_unit, rod_h, disk_h=7, labels=True, disk_base=1.5):
    rod_x = [x0 + w * (k + 0.5) / 3 for k in range(3)]
    c.draw.line([x0, y0, x0 + w, y0], fill=INK, width=2)
    for k, x in enumerate(rod_x):
        c.draw.line([x, y0, x, y0 - rod_h], fill=INK, width=2)
        if labels:
            c.text(x, y0 + 10, str(k + 1))
        for level, disk in enumerate(rods[k]):
            half = disk_base + disk * disk_unit
            top = y0 - 1 - (level + 1) * (disk_h + 1)
            c.draw.rectangle([x - half, top, x + half, top + disk_h], fill=BASE, outline=RED)


def hanoi_start():
    n = SHOWN_INPUTS[2]
    c = Canvas(200, 130, f"Ханойски кули, n = {n}")
    hanoi_state(c, 10, 104, 180, [list(range(n, 0, -1)), [], []], 6.5, 64, disk_h=9)
    c.save("Grafika_G_4")


def hanoi_moves():
    c = Canvas(216, 168, "Ханойски кули: 7 хода")
    rods = [[3, 2, 1], [], []]
    moves = [(1, 3), (1, 2), (3, 2), (1, 3), (2, 1), (2, 3), (1, 3)]
    states = [("начало", [list(r) for r in rods])]
    for a, b in moves:
        rods[b - 1].append(rods[a - 1].pop())
        states.append((f"{a}\u2192{b}", [list(r) for r in rods]))
    for i, (label, state) in enumerate(states):
        col, row = i % 4, i // 4
        x0, top = 3 + col * 53, 30 + row * 70
        c.text(x0 + 25, top, label, bold=i > 0)
        # Pegs 16.7 px apart and the largest disk 13.2 px wide: neighbours never touch.
        hanoi_state(c, x0, top + 52, 50, state, 1.8, 36, disk_h=6, labels=False, disk_base=1.2)
    c.save("Grafika_G_5")


def euclid():
    a, b = SHOWN_INPUTS[5]
    c = Canvas(210, 150, f"НОД({a}, {b}) по Евклид")
    rows = [(a, b)]
    while rows[-1][1]:
        rows.append((rows[-1][1], rows[-1][0] % rows[-1][1]))
    c.text(40, 34, "a", bold=True)
    c.text(100, 34, "b", bold=True)
    c.text(165, 34, "a % b", bold=True)
    for i, (x, z) in enumerate(rows):
        y = 56 + i * 20
        c.text(40, y, str(x))
        c.text(100, y, str(z))
        c.text(165, y, str(x % z) if z else "дъно", color=RED if not z else INK)
    c.text(105, 138, f"НОД({a}, {b}) = {rows[-1][0]}", bold=True, color=GREEN)
    c.save("Grafika_G_6")


def array_minimum():
    a = SHOWN_INPUTS[3]
    c = Canvas(216, 130, "Най-малък елемент на масив")
    cell = 32
    for i, v in enumerate(a):
        x = 28 + i * cell
        c.box(x, 46, cell - 3, 24, str(v), size=12)
        c.text(x, 70, str(i), color=LINE)
    c.text(6, 70, "i:", color=LINE, anchor="lm")
    c.text(108, 96, "Кой е най-малкият елемент?")
    c.text(108, 114, "Кой е индексът му?")
    c.save("Grafika_G_7")


def direct_indirect():
    c = Canvas(210, 150, "Пряка и косвена рекурсия")
    c.box(50, 75, 50, 26, "f", size=13)
    # The loop leaves the box at its top right and comes back at its top left.
    c.draw.line([62, 62, 62, 38, 38, 38, 38, 54], fill=LINE)
    c.arrow(38, 50, 38, 61)
    c.text(50, 118, "пряка:")
    c.text(50, 136, "f \u2192 f")
    c.box(150, 48, 36, 22, "A", size=13)
    c.box(150, 92, 36, 22, "B", size=13)
    c.arrow(160, 59, 160, 80)
    c.arrow(140, 80, 140, 60)
    c.text(150, 118, "косвена:")
    c.text(150, 136, "A \u2192 B \u2192 A")
    c.save("Grafika_G_8")


def palindrome():
    c = Canvas(210, 130, "Палиндром")
    for row, word in enumerate(SHOWN_INPUTS[8]):
        verdict, color = ("да", GREEN) if word == word[::-1] else ("не", RED)
        y = 42 + row * 42
        for i, ch in enumerate(word):
            c.box(30 + i * 28, y, 24, 24, ch, size=13)
        c.text(178, y, verdict, size=13, bold=True, color=color)
    c.text(105, 118, "еднаква ли е и отзад напред?")
    c.save("Grafika_G_9")


def for_loop():
    c = Canvas(190, 168, "Цикъл for")
    c.box(70, 34, 110, 20, "инициализация")
    c.draw.polygon([(70, 52), (118, 72), (70, 92), (22, 72)], fill=BASE, outline=LINE)
    c.text(70, 72, "условие?")
    c.box(70, 114, 110, 20, "тяло")
    c.box(70, 148, 110, 20, "промяна (i++)")
    c.arrow(70, 44, 70, 52)
    c.arrow(70, 92, 70, 104)
    c.arrow(70, 124, 70, 138)
    c.draw.line([15, 148, 6, 148, 6, 72], fill=LINE)
    c.arrow(6, 72, 22, 72)
    c.arrow(118, 72, 184, 72)
    c.text(152, 62, "лъжа", color=RED)
    c.text(76, 98, "истина", color=GREEN, anchor="lm")
    c.text(156, 86, "край")
    c.save("Grafika_G_10")


def stack_overflow():
    c = Canvas(216, 168, "Препълване на стека")
    c.draw.rectangle([20, 50, 120, 164], outline=INK, width=2)
    labels = ["f(n)", "f(n-1)", "f(n-2)", "...", "f(n-k)", "f(n-k-1)"]
    for i, label in enumerate(labels):
        y = 152 - i * 21
        outside = y < 55
        c.box(70, y, 86, 18, label, fill=(255, 200, 200) if outside else FILL,
              outline=RED if outside else LINE)
    c.text(170, 38, "няма", color=RED, bold=True)
    c.text(170, 52, "място!", color=RED, bold=True)
    c.text(170, 112, "стекът е")
    c.text(170, 126, "ограничен")
    c.save("Grafika_G_11")


def binary_search():
    # One halving step on an array of its own: the idea, not the search to its end.
    c = Canvas(216, 168, f"Двоично търсене: x = {SHOWN_INPUTS[10]}")
    c.text(108, 32, "сравняваме със средния")
    search_row(c, 56, 0, 6, 3)
    c.text(21 + 3 * 29, 78, "mid", color=RED)
    c.text(108, 100, f"16 < {SHOWN_INPUTS[10]}: x е вдясно")
    search_row(c, 124, 4, 6, -1)
    c.text(108, 152, "и пак с половината", color=LINE)
    c.save("Grafika_G_12")


def permutation_tree():
    def subtree(prefix, rest):
        label = "".join(map(str, prefix)) if prefix else "{ }"
        if not rest:
            return (label, [])
        return (label, [subtree(prefix + [x], [y for y in rest if y != x]) for x in rest])
    c = Canvas(216, 168, "Пермутации на 1, 2, 3")
    draw_tree(c, subtree([], [1, 2, 3]), 34, 34, 30, 18,
              lambda label, kids: BASE if not kids else FILL)
    c.text(108, 158, "ниво k: поставя се k-тото число")
    c.save("Grafika_G_13")


def queens():
    size = SHOWN_INPUTS[14]
    solution = [1, 3, 5, 2, 4]
    cell = 25
    c = Canvas(216, 168, f"{size} царици на дъска {size} x {size}")
    x0, y0 = 4, 28
    for r in range(size):
        for col in range(size):
            dark = (r + col) % 2 == 1
            c.draw.rectangle([x0 + col * cell, y0 + r * cell, x0 + (col + 1) * cell,
                              y0 + (r + 1) * cell], fill=(181, 136, 99) if dark else (240, 217, 181))
        q = solution[r] - 1
        c.text(x0 + q * cell + cell / 2, y0 + r * cell + cell / 2, "\u265b", size=18, color=INK)
    c.draw.rectangle([x0, y0, x0 + size * cell, y0 + size * cell], outline=INK)
    for i, line in enumerate(["никои две", "не са на", "един ред,", "стълб или", "диагонал"]):
        c.text(172, 54 + i * 18, line)
    c.save("Grafika_G_14")


def binary_digits():
    n, y = SHOWN_INPUTS[9], 36
    c = Canvas(200, 168, f"Двоичен запис на {n}")
    while n > 0:
        c.text(86, y, f"{n} : 2 = {n // 2}", anchor="rm")
        c.text(128, y, f"ост. {n % 2}", color=RED)
        n //= 2
        y += 22
    c.arrow(174, y - 22, 174, 36, color=RED)
    c.text(100, 148, f"{SHOWN_INPUTS[9]} = {SHOWN_INPUTS[9]:b} (двоично)", bold=True, color=GREEN)
    c.save("Grafika_G_15")


def fast_power():
    c = Canvas(216, 168, "Бързо степенуване: 3^13")
    rows = ["3^13 = 3 . 3^12", "3^12 = (3^6)^2", "3^6 = (3^3)^2", "3^3 = 3 . 3^2",
            "3^2 = (3^1)^2", "3^1 = 3 . 3^0", "3^0 = 1"]
    for i, row in enumerate(rows):
        c.text(12 + i * 8, 30 + i * 17, row, anchor="lm", color=RED if i == 6 else INK)
    c.text(108, 155, "6 умножения вместо 12", color=GREEN, bold=True)
    c.save("Grafika_G_16")


def digit_sum():
    c = Canvas(190, 130, "Сума на цифрите")
    digits = str(SHOWN_INPUTS[6])
    for i, ch in enumerate(digits):
        c.box(50 + i * 30, 48, 26, 28, ch, size=14)
    c.text(95, 86, " + ".join(digits) + " = ?")
    c.text(95, 112, "а за всяко n?", color=LINE)
    c.save("Grafika_G_17")


def fib_memo():
    c = Canvas(216, 168, "fib(5) с мемоизация")

    def tree(n, first):
        label = f"fib({n})"
        if n < 2 or not first:
            return (label, [])
        return (label, [tree(n - 1, True), tree(n - 2, False)])

    draw_tree(c, tree(5, True), 32, 23, 40, 17,
              lambda label, kids: FILL if kids else BASE)
    c.box(14, 143, 20, 12, "", fill=BASE)
    c.text(28, 143, "готова или дъно", anchor="lm")
    c.text(108, 158, "9 извиквания")
    c.save("Grafika_G_18")


def iteration_vs_recursion():
    c = Canvas(216, 168, "Рекурсия и итерация")
    frames = ["main", "f(3)", "f(2)", "f(1)", "f(0)"]
    for level, label in enumerate(frames):
        fill = GREY if level == 0 else BASE if label == "f(0)" else FILL
        c.box(50, 132 - level * 22, 70, 18, label, fill=fill)
    c.draw.line([12, 143, 88, 143], fill=INK, width=2)
    c.text(50, 158, "5 рамки")
    c.draw.line([104, 30, 104, 164], fill=MUTED)
    # One frame: main, with the loop running inside it.
    c.draw.rounded_rectangle([118, 66, 202, 141], radius=4, fill=GREY, outline=LINE)
    c.text(160, 78, "main")
    c.box(160, 110, 70, 22, "i = 3, 2, 1")
    c.draw.line([195, 104, 198, 104, 198, 90, 160, 90], fill=LINE)
    c.arrow(160, 90, 160, 98)
    c.draw.line([112, 143, 208, 143], fill=INK, width=2)
    c.text(160, 158, "1 рамка")
    c.save("Grafika_G_19")





SEARCHED = [2, 4, 8, 16, 23, 42, 57]


def search_row(c, y, left, right, mid, cell=29):
    for i, v in enumerate(SEARCHED):
        inside = left <= i <= right
        c.box(21 + i * cell, y, cell - 3, 22, str(v),
              fill=(BASE if i == mid else FILL) if inside else GREY,
              color=INK if inside else MUTED)


def minimum_solution():
    a = [4, 9, 2, 7, 2]
    c = Canvas(216, 168, "Най-малкият сред първите k")
    c.text(18, 32, "k", bold=True)
    c.text(52, 32, "нов", bold=True)
    c.text(142, 32, "мин. (индекс)", bold=True)
    best = 0
    for k in range(1, len(a) + 1):
        y = 32 + k * 22
        new = k - 1
        if a[new] < a[best]:
            best = new
        c.text(18, y, str(k))
        c.text(52, y, str(a[new]))
        c.text(142, y, f"{a[best]} ({best})", color=GREEN if k == len(a) else INK)
    c.text(108, 158, "при равни остава първият", color=RED)
    c.save("Grafika_G_20")


def binary_search_solution():
    c = Canvas(216, 168, "search(x, left, right)")
    calls = [("search(23, 0, 6)", "16 < 23"), ("search(23, 4, 6)", "42 > 23"),
             ("search(23, 4, 4)", "връща 4")]
    for i, (call, why) in enumerate(calls):
        y = 34 + i * 34
        c.box(60, y, 112, 20, call, fill=BASE if i == 2 else FILL)
        c.text(122, y, why, anchor="lm", color=GREEN if i == 2 else INK)
        if i < 2:
            c.arrow(60, y + 10, 60, y + 24)
    c.text(108, 136, "left > right: празно,", color=RED)
    c.text(108, 154, "връща -1", color=RED)
    c.save("Grafika_G_21")


def fib_call_tree():
    def tree(n):
        return (str(n), [] if n < 2 else [tree(n - 1), tree(n - 2)])
    c = Canvas(216, 168, "Извиквания fib(n), n = 5")
    draw_tree(c, tree(5), 32, 22, 20, 17,
              lambda label, kids: BASE if label == "2" else FILL)
    c.box(14, 143, 20, 12, "", fill=BASE)
    c.text(28, 143, "fib(2): 3 пъти", anchor="lm")
    c.text(108, 159, "всичко 15 извиквания")
    c.save("Grafika_G_22")


def small_board(c, x0, y0, cell, queens, attacked=()):
    for r in range(4):
        for col in range(4):
            dark = (r + col) % 2 == 1
            c.draw.rectangle([x0 + col * cell, y0 + r * cell, x0 + (col + 1) * cell,
                              y0 + (r + 1) * cell], fill=(181, 136, 99) if dark else (240, 217, 181))
    for r, col in attacked:
        c.text(x0 + col * cell + cell / 2, y0 + r * cell + cell / 2, "\u00d7", size=16, color=RED)
    for r, col in queens:
        c.text(x0 + col * cell + cell / 2, y0 + r * cell + cell / 2, "\u265b", size=16, color=INK)
    c.draw.rectangle([x0, y0, x0 + 4 * cell, y0 + 4 * cell], outline=INK)


def queens_backtracking():
    c = Canvas(216, 168, "4 царици: връщане назад")
    cell = 22
    small_board(c, 10, 30, cell, [(0, 0), (1, 2)], attacked=[(2, 0), (2, 1), (2, 2), (2, 3)])
    c.text(54, 132, "ред 3: няма")
    c.text(54, 150, "място → назад", color=RED)
    small_board(c, 118, 30, cell, [(0, 1), (1, 3), (2, 0), (3, 2)])
    c.text(162, 132, "решение", color=GREEN)
    c.text(162, 150, "2 4 1 3", color=GREEN)
    c.save("Grafika_G_23")


def about():
    # The picture of the page „За урока“: shown on the lesson screen, opened full size.
    c = Canvas(300, 200, limit=False)
    c.draw.rectangle([10, 10, 289, 189], outline=LINE, width=3)
    c.text(150, 34, "Дулем – урок „Рекурсия“", size=16, bold=True)
    c.text(150, 66, "направен от екипа на Дулем")
    c.text(150, 90, "свободен софтуер: GNU GPL v3+")
    c.text(150, 114, "използвайте, копирайте, променяйте")
    c.text(150, 146, "пакет за Debian 12: dulem", bold=True, color=GREEN)
    c.text(150, 168, "лицензът: /usr/share/doc/dulem/copyright", color=LINE)
    c.save("Grafika_W_2")


def main():
    global OUT
    if len(sys.argv) > 1:  # another folder, for the test that redraws and compares
        OUT = pathlib.Path(sys.argv[1])
    OUT.mkdir(exist_ok=True)
    for draw in (fact_calls, stack_frames, fib_naive, hanoi_start, hanoi_moves, euclid, array_minimum,
                 direct_indirect, palindrome, for_loop, stack_overflow, binary_search,
                 permutation_tree, queens, binary_digits, fast_power, digit_sum, fib_memo,
                 iteration_vs_recursion, minimum_solution, binary_search_solution,
                 fib_call_tree, queens_backtracking, about):
        draw()


if __name__ == "__main__":
    main()
