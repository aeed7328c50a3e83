#!/usr/bin/env python3
"""Writes the game's three cell pictures as 24-bit BMP files.

    empty.bmp  40 x 40  a light neutral emblem, shown beside the cell's letter
    cross.bmp  96 x 96  a bold blue cross
    zero.bmp   96 x 96  a bold red nought

The game draws the colour of a picture's bottom-left pixel as transparent, so
each picture is drawn on a background of that one colour (BACKGROUND), with its
edges smoothed towards it. Usage: make_pictures.py [output folder]
"""

import math
import struct
import sys
from pathlib import Path

# The button face colour of a classic desktop: smoothed edges blend into it.
BACKGROUND = (240, 240, 240)
SUBSAMPLES = 4  # per axis, for smoothing


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def render(width, height, layers):
    """layers: list of (inside(x, y) -> bool, (r, g, b)), later ones on top.
    Returns rows top to bottom of (r, g, b) pixels."""
    rows = []
    step = 1.0 / SUBSAMPLES
    for y in range(height):
        row = []
        for x in range(width):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    px = x + (sx + 0.5) * step
                    py = y + (sy + 0.5) * step
                    colour = BACKGROUND
                    for inside, fill in layers:
                        if inside(px, py):
                            colour = fill
                    for c in range(3):
                        acc[c] += colour[c]
            n = SUBSAMPLES * SUBSAMPLES
            row.append(tuple(int(round(v / n)) for v in acc))
        rows.append(row)
    return rows


def write_bmp(path, rows):
    height = len(rows)
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # BMP stores the bottom row first
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        pixels += line
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels),
                              2835, 2835, 0, 0)
    Path(path).write_bytes(file_header + info_header + pixels)


def empty():
    # A pale ring with a small diamond: marks a free cell without competing
    # with its letter.
    size, c = 40, 20.0
    ring = lambda x, y: 12.5 <= math.hypot(x - c, y - c) <= 17.0
    diamond = lambda x, y: abs(x - c) + abs(y - c) <= 7.0
    return render(size, size, [(ring, (190, 196, 204)), (diamond, (205, 210, 218))])


def cross():
    size, margin, half_width = 96, 18.0, 9.5
    a, b = margin, size - margin
    outline = 2.0

    def stroke(extra):
        return lambda x, y: min(distance_to_segment(x, y, a, a, b, b),
                                distance_to_segment(x, y, a, b, b, a)) <= half_width + extra

    return render(size, size, [(stroke(outline), (0, 40, 140)), (stroke(0.0), (30, 90, 215))])


def zero():
    size, c = 96, 48.0
    outer, inner, outline = 38.0, 22.0, 2.0

    def ring(extra):
        return lambda x, y: inner - extra <= math.hypot(x - c, y - c) <= outer + extra

    return render(size, size, [(ring(0.0), (150, 15, 15)), (ring(-outline), (220, 40, 40))])


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    for name, draw in (("empty.bmp", empty), ("cross.bmp", cross), ("zero.bmp", zero)):
        write_bmp(out / name, draw())


if __name__ == "__main__":
    main()
