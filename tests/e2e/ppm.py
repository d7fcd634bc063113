# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""The binary PPM files the tests' shots are (P6, 8 bits a channel)."""


def read(path):
    """The width, the height and the RGB bytes, row by row from the top."""
    parts = open(path, "rb").read().split(maxsplit=4)
    assert parts[0] == b"P6" and parts[3] == b"255", f"{path} is not an 8-bit PPM"
    return int(parts[1]), int(parts[2]), parts[4]


def pixel(px, w, x, y):
    i = 3 * (y * w + x)
    return px[i:i + 3]
