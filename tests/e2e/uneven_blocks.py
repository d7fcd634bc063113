# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""How many SCALE x SCALE blocks of a shot (from X Y, in the file's pixels) are not of one
colour: 0 where each of the program's pixels became a whole block.

    uneven_blocks.py SHOT SCALE [X Y W H]
"""
import sys

import ppm

w, h, px = ppm.read(sys.argv[1])
s = int(sys.argv[2])
x0, y0, bw, bh = (int(v) for v in sys.argv[3:7]) if len(sys.argv) > 3 else (0, 0, w, h)
uneven = 0
for by in range(y0, y0 + bh - s + 1, s):
    for bx in range(x0, x0 + bw - s + 1, s):
        first = px[3 * (by * w + bx):3 * (by * w + bx) + 3]
        if any(px[3 * ((by + dy) * w + bx):3 * ((by + dy) * w + bx + s)] != first * s
               for dy in range(s)):
            uneven += 1
print(uneven)
