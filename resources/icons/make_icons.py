#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""Writes the four minimized icons and the program's icon next to this script.

Each file is an .ico of one 32 x 32, 16-colour image with a transparency mask:
a blue disc on a transparent ground, at the left, top, right or bottom edge, so
that shown in turn the disc circles the icon clockwise. mainicon.ico is the
first of them. Standard library only; the output is the same on every run.

    python3 resources/icons/make_icons.py
"""

import os
import struct

SIZE = 32
DISC_BOX = 17  # the disc's bounding box; its middle pixel is (8, 8)
DISC_RADIUS_SQUARED = 70  # gives rows 5, 9, 11, 13, 15, 15, 17 x 5, ... : 221 pixels
BLUE = 12
GROUND = 0

# The 16-colour palette of the classic desktop, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# Top-left pixel (column, row) of the disc's box in icons 1..4.
DISC_PLACES = [(0, 7), (7, 0), (15, 8), (8, 15)]


def in_disc(x, y, left, top):
    dx = x - left - DISC_BOX // 2
    dy = y - top - DISC_BOX // 2
    return dx * dx + dy * dy <= DISC_RADIUS_SQUARED


def icon_image(left, top):
    """The 744-byte image: header, palette, colour bits, mask, rows bottom-up."""
    colour_rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):
        disc = [in_disc(x, y, left, top) for x in range(SIZE)]
        nibbles = [BLUE if d else GROUND for d in disc]
        colour_rows.append(bytes(nibbles[i] << 4 | nibbles[i + 1] for i in range(0, SIZE, 2)))
        mask = 0
        for d in disc:
            mask = mask << 1 | (0 if d else 1)  # 1: the desktop shows through
        mask_rows.append(mask.to_bytes(SIZE // 8, "big"))
    colour = b"".join(colour_rows)
    mask = b"".join(mask_rows)
    # Height counts the colour image and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    image = header + palette + colour + mask
    assert len(image) == 744
    return image


def icon_file(image):
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    data = directory + entry + image
    assert len(data) == 766
    return data


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    files = {f"icon{i}.ico": icon_file(icon_image(*place))
             for i, place in enumerate(DISC_PLACES, start=1)}
    files["mainicon.ico"] = files["icon1.ico"]
    for name, data in files.items():
        with open(os.path.join(here, name), "wb") as f:
            f.write(data)
        print(f"wrote {name} ({len(data)} bytes)")


if __name__ == "__main__":
    main()
