#!/usr/bin/python3
"""Draws the lesson's pictures into content/pictures/.

Needs Pillow (Debian: python3-pil) and the DejaVu fonts (fonts-dejavu-core).
Run from anywhere: /usr/bin/python3 content/draw_pictures.py
The pictures are drawn at 96 dots per inch: one pixel is 15 twips.
"""

import pathlib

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


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    return ImageFont.truetype(str(FONT_DIR / name), size)


class Canvas:
    def __init__(self, width, height, title=None):
        self.image = Image.new("RGB", (width, height), PAPER)
        self.draw = ImageDraw.Draw(self.image)
        self.width, self.height = width, height
        self.draw.rectangle([0, 0, width - 1, height - 1], outline=MUTED)
        if title:
            self.text(width / 2, 12, title, size=12, bold=True)

    def text(self, x, y, s, size=11, bold=False, color=INK, anchor="mm"):
        self.draw.text((x, y), s, font=font(size, bold), fill=color, anchor=anchor)

    def box(self, x, y, w, h, label, fill=FILL, size=11, outline=LINE, color=INK):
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


def draw_tree(c, root, top, level_height, node_w, node_h, fill_of, size=10):
    positions = []
    tree_layout(root, 0, 4, c.width - 4, positions, level_height, top)
    for label, x, y, _, kids in positions:
        for k in kids:
            _, kx, ky, _, _ = positions[k]
            c.draw.line([x, y + node_h / 2, kx, ky - node_h / 2], fill=LINE)
    for label, x, y, _, kids in positions:
        c.box(x, y, node_w, node_h, label, fill=fill_of(label, kids), size=size)


def fact_calls():
    c = Canvas(250, 275, "Извиквания при fact(4)")
    results = {4: 24, 3: 6, 2: 2, 1: 1, 0: 1}
    for i, n in enumerate(range(4, -1, -1)):
        y = 50 + i * 46
        c.box(70, y, 80, 26, f"fact({n})", fill=BASE if n == 0 else FILL)
        if n > 0:
            c.arrow(70, y + 13, 70, y + 33)
            c.text(128, y + 23, f"{n} * fact({n - 1})", size=9, anchor="lm")
        c.text(205, y, f"връща {results[n]}", size=10, color=GREEN)
    c.text(125, 262, "дъно: fact(0) = 1", size=10, color=RED)
    c.save("Grafika_G_1")


def stack_frames():
    c = Canvas(470, 230, "Стекови рамки при fact(3): растеж и освобождаване")
    snapshots = [[3], [3, 2], [3, 2, 1], [3, 2, 1, 0], [3, 2, 1], [3, 2], [3], []]
    returned = [None, None, None, None, "fact(0)=1", "fact(1)=1", "fact(2)=2", "fact(3)=6"]
    for i, frames in enumerate(snapshots):
        x = 35 + i * 57
        c.draw.line([x - 26, 190, x + 26, 190], fill=INK, width=2)
        for level, n in enumerate(frames):
            c.box(x, 175 - level * 28, 50, 24, f"n={n}", fill=BASE if n == 0 else FILL, size=10)
        if returned[i]:
            c.text(x, 205, returned[i], size=8, color=GREEN)
    c.text(120, 40, "извикване: рамката се добавя", size=10, color=INK)
    c.text(350, 40, "връщане: рамката се премахва", size=10, color=GREEN)
    c.arrow(12, 60, 220, 60)
    c.arrow(240, 60, 458, 60, color=GREEN)
    c.text(235, 221, "стекът расте нагоре; последната рамка се освобождава първа", size=8)
    c.save("Grafika_G_2")


def fib_tree(n):
    if n < 2:
        return (f"fib({n})", [])
    return (f"fib({n})", [fib_tree(n - 1), fib_tree(n - 2)])


def fib_naive():
    c = Canvas(620, 300, "Дърво на извикванията при fib(5): 15 извиквания")
    draw_tree(c, fib_tree(5), 50, 52, 52, 22,
              lambda label, kids: BASE if label == "fib(2)" else FILL)
    c.box(60, 282, 30, 14, "", fill=BASE)
    c.text(82, 282, "fib(2) се пресмята три пъти", size=10, anchor="lm")
    c.save("Grafika_G_3")


def hanoi_state(c, x0, y0, w, rods, disk_unit, rod_h, labels=True):
    rod_x = [x0 + w * (k + 0.5) / 3 for k in range(3)]
    c.draw.line([x0, y0, x0 + w, y0], fill=INK, width=2)
    for k, x in enumerate(rod_x):
        c.draw.line([x, y0, x, y0 - rod_h], fill=INK, width=2)
        if labels:
            c.text(x, y0 + 9, str(k + 1), size=10)
        for level, disk in enumerate(rods[k]):
            half = disk * disk_unit
            top = y0 - 1 - (level + 1) * 8
            c.draw.rectangle([x - half, top, x + half, top + 7], fill=BASE, outline=RED)


def hanoi_start():
    c = Canvas(200, 120, "Ханойски кули, n = 3")
    hanoi_state(c, 10, 95, 180, [[3, 2, 1], [], []], 8, 60)
    c.save("Grafika_G_4")


def hanoi_moves():
    c = Canvas(520, 300, "Ханойски кули: 7 хода при n = 3 (от стълб 1 на стълб 3)")
    rods = [[3, 2, 1], [], []]
    moves = [(1, 3), (1, 2), (3, 2), (1, 3), (2, 1), (2, 3), (1, 3)]
    states = [("начало", [list(r) for r in rods])]
    for a, b in moves:
        rods[b - 1].append(rods[a - 1].pop())
        states.append((f"{a} -> {b}", [list(r) for r in rods]))
    for i, (label, state) in enumerate(states):
        col, row = i % 4, i // 4
        x0, y0 = 10 + col * 127, 130 + row * 135
        hanoi_state(c, x0, y0, 117, state, 5, 55, labels=False)
        c.text(x0 + 58, y0 + 12, f"{i}. {label}" if i else label, size=10, bold=True)
    c.save("Grafika_G_5")


def euclid():
    c = Canvas(210, 150, "НОД(252, 105) по Евклид")
    rows = [(252, 105), (105, 42), (42, 21), (21, 0)]
    c.text(40, 35, "a", bold=True)
    c.text(100, 35, "b", bold=True)
    c.text(165, 35, "a % b", bold=True)
    for i, (a, b) in enumerate(rows):
        y = 58 + i * 22
        c.text(40, y, str(a))
        c.text(100, y, str(b))
        c.text(165, y, str(a % b) if b else "дъно", color=RED if not b else INK)
    c.text(105, 142, "НОД = 21", size=11, bold=True, color=GREEN)
    c.save("Grafika_G_6")


def minimum():
    a = [5, 3, 8, -2, 7, -2]
    c = Canvas(370, 250, "Най-малък елемент: minIndex(a, k)")
    cell = 34
    for i, v in enumerate(a):
        x = 70 + i * cell
        c.box(x, 45, cell - 2, 24, str(v), fill=BASE if i == 3 else FILL)
        c.text(x, 64, str(i), size=8)
    best = 0
    for k in range(1, len(a) + 1):
        if a[k - 1] < a[best]:
            best = k - 1
        y = 70 + k * 24
        c.draw.rectangle([53, y - 9, 53 + k * cell - 2, y + 9], outline=LINE)
        c.text(14, y, f"k={k}", size=9, anchor="lm")
        c.text(268, y, f"мин. {a[best]} (i={best})", size=9, anchor="lm")
    c.text(185, 238, "при равни стойности остава първият индекс", size=9, color=RED)
    c.save("Grafika_G_7")


def direct_indirect():
    c = Canvas(210, 130, "Пряка и косвена рекурсия")
    c.box(50, 75, 50, 26, "f")
    c.draw.arc([55, 40, 95, 80], start=200, end=160, fill=LINE, width=1)
    c.arrow(78, 75, 75, 70)
    c.text(50, 115, "пряка: f -> f", size=9)
    c.box(140, 55, 36, 24, "A")
    c.box(140, 100, 36, 24, "B")
    c.arrow(150, 67, 150, 88)
    c.arrow(130, 88, 130, 67)
    c.text(155, 122, "косвена: A -> B -> A", size=9)
    c.save("Grafika_G_8")


def palindrome():
    word = "level"
    c = Canvas(210, 130, "Палиндром: level")
    for i, ch in enumerate(word):
        c.box(45 + i * 30, 85, 26, 26, ch, fill=BASE if i == 2 else FILL, size=13)
    for depth in range(2):
        left, right = 45 + depth * 30, 45 + (4 - depth) * 30
        top = 40 + depth * 14
        c.draw.line([left, 72, left, top, right, top, right, 72], fill=GREEN)
        c.text((left + right) / 2, top - 7, "равни", size=8, color=GREEN)
    c.text(105, 118, "средата: 1 символ - дъно", size=9, color=RED)
    c.save("Grafika_G_9")


def for_loop():
    c = Canvas(190, 165, "Цикъл for")
    c.box(70, 35, 100, 20, "инициализация", size=9)
    c.draw.polygon([(70, 55), (115, 75), (70, 95), (25, 75)], fill=BASE, outline=LINE)
    c.text(70, 75, "условие?", size=9)
    c.box(70, 115, 100, 20, "тяло", size=9)
    c.box(70, 147, 100, 20, "промяна (i++)", size=9)
    c.arrow(70, 45, 70, 55)
    c.arrow(70, 95, 70, 105)
    c.arrow(70, 125, 70, 137)
    c.draw.line([20, 147, 8, 147, 8, 75], fill=LINE)
    c.arrow(8, 75, 25, 75)
    c.arrow(115, 75, 175, 75)
    c.text(145, 66, "лъжа", size=8, color=RED)
    c.text(82, 100, "истина", size=8, color=GREEN, anchor="lm")
    c.text(150, 90, "край", size=9)
    c.save("Grafika_G_10")


def stack_overflow():
    c = Canvas(200, 260, "Препълване на стека")
    c.draw.rectangle([40, 95, 140, 245], outline=INK, width=2)
    c.text(90, 252, "стек (ограничен размер)", size=8)
    labels = ["f(n)", "f(n-1)", "f(n-2)", "f(n-3)", "...", "f(n-k)", "f(n-k-1)", "f(n-k-2)"]
    for i, label in enumerate(labels):
        y = 232 - i * 25
        outside = y < 100
        c.box(90, y, 90, 22, label, fill=(255, 200, 200) if outside else FILL, size=9,
              outline=RED if outside else LINE)
    c.text(168, 60, "няма", size=9, color=RED)
    c.text(168, 74, "място!", size=9, color=RED)
    c.save("Grafika_G_11")


def binary_search():
    a = [1, 3, 5, 7, 9, 11, 13]
    c = Canvas(330, 175, "Двоично търсене на x = 11")
    steps = [(0, 6, 3), (4, 6, 5)]
    cell = 38
    for row, (left, right, mid) in enumerate(steps):
        y = 55 + row * 55
        for i, v in enumerate(a):
            inside = left <= i <= right
            c.box(50 + i * cell, y, cell - 3, 24, str(v),
                  fill=(BASE if i == mid else FILL) if inside else (240, 240, 240),
                  color=INK if inside else MUTED)
        c.text(50 + mid * cell, y - 19, "mid", size=8, color=RED)
        c.text(50 + left * cell, y + 19, "left", size=8)
        c.text(50 + right * cell, y + 19, "right", size=8)
    c.text(165, 160, "a[3] = 7 < 11: дясна половина;  a[5] = 11: индекс 5", size=9, color=GREEN)
    c.save("Grafika_G_12")


def permutation_tree():
    def subtree(prefix, rest):
        label = "".join(map(str, prefix)) if prefix else "start"
        if not rest:
            return (label, [])
        return (label, [subtree(prefix + [x], [y for y in rest if y != x]) for x in rest])
    c = Canvas(520, 270, "Дърво на пермутациите на 1, 2, 3")
    draw_tree(c, subtree([], [1, 2, 3]), 45, 62, 46, 22,
              lambda label, kids: BASE if not kids else FILL, size=10)
    c.text(260, 258, "на ниво k се поставя k-тото число; листата са 6-те пермутации", size=9)
    c.save("Grafika_G_13")


def queens():
    solution = [1, 5, 8, 6, 3, 7, 2, 4]
    size, cell = 8, 30
    c = Canvas(264, 290, "8 царици: едно от 92-те решения")
    x0, y0 = 12, 30
    for r in range(size):
        for col in range(size):
            dark = (r + col) % 2 == 1
            c.draw.rectangle([x0 + col * cell, y0 + r * cell, x0 + (col + 1) * cell,
                              y0 + (r + 1) * cell], fill=(181, 136, 99) if dark else (240, 217, 181))
        q = solution[r] - 1
        c.text(x0 + q * cell + cell / 2, y0 + r * cell + cell / 2, "\u265b", size=22, color=INK)
    c.draw.rectangle([x0, y0, x0 + size * cell, y0 + size * cell], outline=INK)
    c.text(132, 280, "стълбове: 1 5 8 6 3 7 2 4", size=10)
    c.save("Grafika_G_14")


def binary_digits():
    c = Canvas(200, 170, "Двоичен запис на 37")
    n, y = 37, 38
    while n > 0:
        c.text(60, y, f"{n} : 2 = {n // 2}", size=10, anchor="rm")
        c.text(110, y, f"ост. {n % 2}", size=10, color=RED)
        n //= 2
        y += 18
    c.arrow(150, y - 18, 150, 38, color=RED)
    c.text(100, 156, "37 = 100101 (двоично)", size=11, bold=True, color=GREEN)
    c.save("Grafika_G_15")


def fast_power():
    c = Canvas(260, 200, "Бързо степенуване: 3^13")
    rows = ["3^13 = 3 . 3^12", "3^12 = (3^6)^2", "3^6 = (3^3)^2", "3^3 = 3 . 3^2",
            "3^2 = (3^1)^2", "3^1 = 3 . 3^0", "3^0 = 1"]
    for i, row in enumerate(rows):
        c.text(30 + i * 8, 38 + i * 21, row, size=10, anchor="lm", color=RED if i == 6 else INK)
    c.text(130, 190, "6 умножения вместо 12 при умножение подред", size=9, color=GREEN)
    c.save("Grafika_G_16")


def digit_sum():
    c = Canvas(190, 150, "Сума на цифрите на 1987")
    rows = ["s(1987) = 7 + s(198)", "s(198) = 8 + s(19)", "s(19) = 9 + s(1)", "s(1) = 1"]
    for i, row in enumerate(rows):
        c.text(15 + i * 6, 40 + i * 22, row, size=10, anchor="lm", color=RED if i == 3 else INK)
    c.text(95, 135, "7 + 8 + 9 + 1 = 25", size=11, bold=True, color=GREEN)
    c.save("Grafika_G_17")


def fib_memo():
    c = Canvas(360, 252, "fib(5) с мемоизация: 9 извиквания")
    computed = {"fib(5)", "fib(4)", "fib(3)", "fib(2)"}

    def tree(n, first):
        label = f"fib({n})"
        if n < 2 or not first:
            return (label, [])
        return (label, [tree(n - 1, True), tree(n - 2, False)])

    draw_tree(c, tree(5, True), 45, 40, 52, 22,
              lambda label, kids: FILL if label in computed and kids else (240, 240, 240))
    c.box(40, 238, 30, 14, "", fill=(240, 240, 240))
    c.text(62, 238, "стойността е готова (в memo) или е дъно", size=9, anchor="lm")
    c.save("Grafika_G_18")


def iteration_vs_recursion():
    c = Canvas(216, 150, "Рекурсия и итерация")
    for i in range(4):
        c.box(55, 125 - i * 24, 70, 20, f"sum({i + 1})" if i < 3 else "sum(4)", size=9)
    c.text(55, 142, "4 рамки в стека", size=8)
    c.box(160, 75, 80, 40, "s += i", size=10)
    c.draw.arc([135, 40, 185, 70], start=180, end=0, fill=LINE)
    c.arrow(184, 56, 185, 58)
    c.text(160, 120, "1 рамка, цикъл", size=8)
    c.save("Grafika_G_19")


def sponsor():
    c = Canvas(300, 200)
    c.draw.rectangle([10, 10, 289, 189], outline=LINE, width=3)
    c.draw.rectangle([20, 20, 279, 179], outline=MUTED, width=1)
    c.text(150, 80, "Място за", size=16, bold=True)
    c.text(150, 105, "картината на спонсора", size=16, bold=True)
    c.text(150, 145, "300 x 200 точки", size=11, color=LINE)
    c.save("Grafika_W_2")


def main():
    OUT.mkdir(exist_ok=True)
    for draw in (fact_calls, stack_frames, fib_naive, hanoi_start, hanoi_moves, euclid, minimum,
                 direct_indirect, palindrome, for_loop, stack_overflow, binary_search,
                 permutation_tree, queens, binary_digits, fast_power, digit_sum, fib_memo,
                 iteration_vs_recursion, sponsor):
        draw()


if __name__ == "__main__":
    main()
