# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""The program's surface, read from its memory (/proc/PID/mem), where it shares it with
the X server.

    surface.py compare PID SHOT.rgb WIDTH HEIGHT RATIO
        the pixels in which the window's shot (raw RGB) and the surface scaled by the
        ratio, nearest neighbour, differ, and how many colours the shot shows
    surface.py zeros PID
        the percentage of the surface's words that are still zero
"""
import math
import sys


def mappings(pid, names):
    """The start and end of each mapping of the process from one of the files named."""
    for line in open(f"/proc/{pid}/maps"):
        f = line.split()
        if len(f) >= 6 and f[5] in names:
            yield tuple(int(v, 16) for v in f[0].split("-"))


def read(pid, start, size):
    with open(f"/proc/{pid}/mem", "rb") as mem:
        mem.seek(start)
        return mem.read(size)


def compare(pid, shot, w, h, ratio):
    # The surface, in logical pixels: a window's own pixels divided by the ratio, rounded up.
    sw, sh = math.ceil(w / ratio - 1e-6), math.ceil(h / ratio - 1e-6)
    size = sw * sh * 4
    found = [start for start, end in mappings(pid, ("/memfd:kestrava-surface", "/SYSV00000000"))
             if size <= end - start < size + 4096]
    if len(found) != 1:
        print(f"surfaces {len(found)} of {sw}x{sh}")
        return
    surface = read(pid, found[0], size)
    screen = open(shot, "rb").read()
    columns = [math.floor(x / ratio) for x in range(w)]
    differ = 0
    for y in range(h):
        sy = math.floor(y / ratio)
        row = surface[sy * sw * 4:(sy + 1) * sw * 4] if sy < sh else b""
        # The surface's words are 0xFFRRGGBB, stored B G R A; the shot is R G B.
        want = b"".join(row[4 * c + 2:4 * c + 3] + row[4 * c + 1:4 * c + 2] + row[4 * c:4 * c + 1]
                        if c < sw and row else b"\0\0\0" for c in columns)
        got = screen[y * w * 3:(y + 1) * w * 3]
        if want != got:
            differ += sum(1 for x in range(w) if want[3 * x:3 * x + 3] != got[3 * x:3 * x + 3])
    colours = len({screen[i:i + 3] for i in range(0, len(screen), 3)})
    print(differ, colours)


def zeros(pid):
    for start, end in mappings(pid, ("/memfd:kestrava-surface",)):
        words = read(pid, start, end - start)
        zero = sum(1 for i in range(0, len(words), 4) if words[i:i + 4] == b"\0\0\0\0")
        print(100 * zero // (len(words) // 4))
        return


if sys.argv[1] == "compare":
    compare(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), float(sys.argv[6]))
else:
    zeros(sys.argv[2])
