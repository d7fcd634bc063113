# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""Whether a shot is dark outside a rectangle, or the same there as another shot: exits 1
when a pixel outside it is lit, or, given a second shot, differs between the two.

    outside.py SHOT X Y W H [OTHER_SHOT]
"""
import sys

import ppm

w, h, px = ppm.read(sys.argv[1])
x0, y0, rw, rh = map(int, sys.argv[2:6])
other = ppm.read(sys.argv[6])[2] if len(sys.argv) > 6 else None
for y in range(h):
    for x in range(w):
        if x0 <= x < x0 + rw and y0 <= y < y0 + rh:
            continue
        here = ppm.pixel(px, w, x, y)
        if (other is None and any(here)) or (other is not None and here != ppm.pixel(other, w, x, y)):
            sys.exit(1)
