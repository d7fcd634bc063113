#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""Writes the Windows build's main icon: the program's own 32 x 32 icon, mainicon.ico,
as its first image, followed by the sizes Windows asks for beside it: 16 x 16 (the same
icon halved), 48 x 48 and 256 x 256 (the theme icons, as PNG images). Explorer, the
taskbar and the Screen Saver Settings each take the size they show. Standard library
only; the output is the same on every run.

    python3 resources/icons/make_windows_icon.py OUTPUT.ico
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN_ICON = os.path.join(HERE, "mainicon.ico")
THEME = os.path.join(HERE, "hicolor", "{0}x{0}", "apps", "kestrava.png")
PNG_SIZES = [48, 256]


def only_image(ico):
    """The directory entry and the bytes of a one-image icon file."""
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    if reserved != 0 or kind != 1 or count != 1:
        sys.exit("mainicon.ico: not a one-image icon")
    entry = ico[6:22]
    size, offset = struct.unpack_from("<II", entry, 8)
    return entry, ico[offset:offset + size]


def pixels_of(image):
    """The 32 x 32, 4-bit image with its mask as rows of (b, g, r, a), top row first."""
    header, width, height, _, bits = struct.unpack_from("<IiiHH", image, 0)
    if width != 32 or height != 64 or bits != 4:
        sys.exit("mainicon.ico: not a 32 x 32, 16-colour image")
    palette = [image[header + 4 * i:header + 4 * i + 3] for i in range(16)]
    colours = header + 64
    mask = colours + 32 * 16
    rows = []
    for y in range(32):
        source = 31 - y  # bottom-up
        row = []
        for x in range(32):
            byte = image[colours + source * 16 + x // 2]
            index = byte >> 4 if x % 2 == 0 else byte & 15
            clear = image[mask + source * 4 + x // 8] >> (7 - x % 8) & 1
            b, g, r = palette[index]
            row.append((b, g, r, 0 if clear else 255))
        rows.append(row)
    return rows


def halved(rows):
    """Each 2 x 2 block as one pixel: the average of its opaque pixels' colours, as
    opaque as the share of them."""
    out = []
    for y in range(0, 32, 2):
        row = []
        for x in range(0, 32, 2):
            block = [rows[y + dy][x + dx] for dy in (0, 1) for dx in (0, 1)]
            opaque = [p for p in block if p[3]]
            if not opaque:
                row.append((0, 0, 0, 0))
                continue
            average = [sum(p[c] for p in opaque) // len(opaque) for c in range(3)]
            row.append((average[0], average[1], average[2], 255 * len(opaque) // 4))
        out.append(row)
    return out


def icon_image(rows):
    """A 32-bit icon image (a DIB of twice the height, colours with alpha, then the mask)."""
    size = len(rows)
    colours = b"".join(bytes(p) for row in reversed(rows) for p in row)
    stride = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        line = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(line)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colours) + len(mask),
                         0, 0, 0, 0)
    return header + colours + mask


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(MAIN_ICON, "rb") as f:
        main_entry, main_image = only_image(f.read())
    images = [(main_entry, main_image)]
    small = icon_image(halved(pixels_of(main_image)))
    images.append((struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, 32, len(small), 0), small))
    for size in PNG_SIZES:
        with open(THEME.format(size), "rb") as f:
            png = f.read()
        side = size if size < 256 else 0  # 0 stands for 256
        images.append((struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), 0), png))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for entry, image in images:
        out += entry[:12] + struct.pack("<I", offset)
        offset += len(image)
    for _, image in images:
        out += image
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
