# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""What a screenshot of the animation shows: the box of the picture's pixels, how many
stars (8-connected patches of white or silver) lie clear of it, and how many pixels are
neither black, star nor picture. Prints "l t w h stars stray", or "none".

    frame_stats.py SHOT.ppm [X Y W H]   (a part of the shot only)
"""
import sys

import ppm

full_w, full_h, px = ppm.read(sys.argv[1])
x0, y0, w, h = (int(v) for v in sys.argv[2:6]) if len(sys.argv) > 2 else (0, 0, full_w, full_h)

STARS = {(255, 255, 255), (192, 192, 192)}
star, picture = set(), []
for y in range(y0, y0 + h):
    for x in range(x0, x0 + w):
        i = 3 * (y * full_w + x)
        c = (px[i], px[i + 1], px[i + 2])
        if c == (0, 0, 0):
            continue
        if c in STARS:
            star.add((x, y))
        else:
            picture.append((x, y))
if not picture:
    print("none")
    sys.exit()
l = min(x for x, _ in picture)
t = min(y for _, y in picture)
r = max(x for x, _ in picture)
b = max(y for _, y in picture)
# The frame drawn around the picture reaches 9 pixels beyond it.
inside = lambda x, y: l - 10 <= x <= r + 10 and t - 10 <= y <= b + 10
stray = sum(1 for x, y in picture if not inside(x, y))
patches = 0
for start in list(star):
    if start not in star:
        continue
    todo = [start]
    star.discard(start)
    touches_picture = False
    while todo:
        x, y = todo.pop()
        touches_picture = touches_picture or inside(x, y)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                n = (x + dx, y + dy)
                if n in star:
                    star.discard(n)
                    todo.append(n)
    patches += not touches_picture
print(l - x0, t - y0, r - l + 1, b - t + 1, patches, stray)
