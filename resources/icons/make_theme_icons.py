#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""Writes the icons that the desktop's icon theme installs, hicolor/NxN/apps/kestrava.png.

Every size that panels, menus and software centres ask for (16 to 256) shows what
the saver shows: picture 1 cut to a disc, framed by a ring in the program's icon's
blue. (The program's own 16-colour icon, mainicon.ico, is mostly that blue disc, which
is all a panel would show of it at 16 to 32 pixels.) Edges are antialiased by 4 x 4
supersampling; the photo is scaled down by area averaging. Standard library only; the
output is the same on every run.

    python3 resources/icons/make_theme_icons.py [OUTPUT_DIR]

OUTPUT_DIR defaults to resources/icons/hicolor next to this script.
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURE = os.path.join(HERE, "..", "pictures", "picture1.bmp")

SIZES = [16, 24, 32, 48, 64, 128, 256]
BLUE = (0, 0, 255)  # the main icon's disc
DISC = 15 / 16  # the ring's outer diameter, of the icon's size
RING = 1 / 14  # the ring's width, of the icon's size
SUBSAMPLES = 4


def u16(data, at):
    return struct.unpack_from("<H", data, at)[0]


def u32(data, at):
    return struct.unpack_from("<I", data, at)[0]


def palette_at(data, at, count):
    return [(data[at + 4 * i + 2], data[at + 4 * i + 1], data[at + 4 * i]) for i in range(count)]


def read_picture():
    """The 8-bit BMP as rows of RGB from the top."""
    data = open(PICTURE, "rb").read()
    assert data[:2] == b"BM"
    offset, header = u32(data, 10), u32(data, 14)
    width, height = struct.unpack_from("<ii", data, 18)
    assert u16(data, 28) == 8 and u32(data, 30) == 0, "8-bit, uncompressed"
    colours = u32(data, 46) or 256
    palette = palette_at(data, 14 + header, colours)
    stride = (width + 3) & ~3
    rows = []
    for y in range(abs(height)):
        line = y if height < 0 else abs(height) - 1 - y
        start = offset + line * stride
        rows.append([palette[i] for i in data[start:start + width]])
    return rows


def area_weights(source, target):
    """For each target pixel, the source pixels it covers and how much of each."""
    scale = source / target
    weights = []
    for t in range(target):
        left, right = t * scale, (t + 1) * scale
        cover = []
        s = int(left)
        while s < right and s < source:
            w = min(right, s + 1) - max(left, s)
            if w > 1e-9:
                cover.append((s, w / scale))
            s += 1
        weights.append(cover)
    return weights


def scaled(rows, size):
    """The picture scaled down to size x size by area averaging."""
    cols = area_weights(len(rows[0]), size)
    lines = area_weights(len(rows), size)
    out = []
    for line in lines:
        row = []
        for col in cols:
            acc = [0.0, 0.0, 0.0]
            for sy, wy in line:
                src = rows[sy]
                for sx, wx in col:
                    w = wy * wx
                    r, g, b = src[sx]
                    acc[0] += r * w
                    acc[1] += g * w
                    acc[2] += b * w
            row.append(tuple(acc))
        out.append(row)
    return out


def icon(picture, size):
    """The ring and the disc-cut photo inside it, on a transparent ground."""
    outer = size * DISC / 2
    inner = outer - size * RING
    inner_left = size / 2 - inner
    photo_size = max(1, round(2 * inner))
    photo = scaled(picture, photo_size)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            in_photo = in_ring = 0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    dx = x + (sx + 0.5) / SUBSAMPLES - size / 2
                    dy = y + (sy + 0.5) / SUBSAMPLES - size / 2
                    r2 = dx * dx + dy * dy
                    if r2 <= inner * inner:
                        in_photo += 1
                    elif r2 <= outer * outer:
                        in_ring += 1
            covered = in_photo + in_ring
            if covered == 0:
                row.append((0, 0, 0, 0))
                continue
            px = min(photo_size - 1, max(0, int(x - inner_left)))
            py = min(photo_size - 1, max(0, int(y - inner_left)))
            p = photo[py][px]
            rgb = tuple(round((p[i] * in_photo + BLUE[i] * in_ring) / covered) for i in range(3))
            row.append(rgb + (round(255 * covered / SUBSAMPLES**2),))
        rows.append(row)
    return rows


def png(rows):
    """An 8-bit RGBA PNG with nothing but the image: no time, no text."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "hicolor")
    picture = read_picture()
    for size in SIZES:
        rows = icon(picture, size)
        folder = os.path.join(out_dir, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "kestrava.png")
        data = png(rows)
        with open(path, "wb") as f:
            f.write(data)
        print(f"wrote {os.path.relpath(path)} ({len(data)} bytes)")


if __name__ == "__main__":
    main()
