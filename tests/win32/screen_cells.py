# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""What the Windows build's saver shows, counted in cells of a shot of the screen.

    screen_cells.py disc-and-stars SHOT.ppm
        the 32 x 32 cells the disc lights well, and those a star lights a few pixels of,
        away from the disc
    screen_cells.py lit-quarters SHOT.ppm
        the lit 16 x 16 cells in each quarter of the screen
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import ppm  # noqa: E402


def lit_cells(w, h, px, side):
    """How many pixels of each cell are lit, by cell."""
    cells = {}
    for y in range(h):
        row = px[3 * w * y:3 * w * (y + 1)]
        for x in range(w):
            if max(row[3 * x:3 * x + 3]) > 40:
                key = (x // side, y // side)
                cells[key] = cells.get(key, 0) + 1
    return cells


w, h, px = ppm.read(sys.argv[2])
if sys.argv[1] == "disc-and-stars":
    cells = lit_cells(w, h, px, 32)
    disc = {k for k, n in cells.items() if n > 300}
    near = {(a + i, b + j) for a, b in disc for i in (-1, 0, 1) for j in (-1, 0, 1)}
    stars = [k for k, n in cells.items() if n < 60 and k not in near]
    print(len(disc), len(stars))
else:
    lit = [set(), set(), set(), set()]
    for y in range(h):
        for x in range(w):
            if max(px[3 * (w * y + x):3 * (w * y + x) + 3]) > 40:
                lit[(2 if y >= h // 2 else 0) + (1 if x >= w // 2 else 0)].add((x // 16, y // 16))
    print(*[len(q) for q in lit])
