# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""The star pixels inside a part of the first shot, leaving out the box of the picture
(all that is neither black nor a star's colour) in either shot, with the frame drawn
around it.

    stars_in_part.py SHOT OTHER_SHOT X Y W H
"""
import sys

import ppm

ax, ay, aw, ah = map(int, sys.argv[3:7])
STARS = {(255, 255, 255), (192, 192, 192)}
shots = [ppm.read(sys.argv[1]), ppm.read(sys.argv[2])]
boxes = []
for w, h, px in shots:
    xs, ys = [], []
    for i in range(w * h):
        c = (px[3 * i], px[3 * i + 1], px[3 * i + 2])
        if c != (0, 0, 0) and c not in STARS:
            xs.append(i % w)
            ys.append(i // w)
    if xs:
        boxes.append((min(xs) - 12, min(ys) - 12, max(xs) + 12, max(ys) + 12))
w, h, px = shots[0]
n = 0
for y in range(ay, ay + ah):
    for x in range(ax, ax + aw):
        if any(l <= x <= r and t <= y <= b for l, t, r, b in boxes):
            continue
        if tuple(ppm.pixel(px, w, x, y)) in STARS:
            n += 1
print(n)
