#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws the desktop icons: the game, the editor and the question file type.

    apps/org.trimarka.qz                   the game: a board tile, blue crosses
                                           and red noughts
    apps/org.trimarka.qz.editor            the editor: a page with a blue
                                           question mark and a yellow pencil
    mimetypes/application-x-trimarka-quiz  a question file: a page with a
                                           folded corner bearing a cross and
                                           a nought

Each icon is drawn anew for every size on that size's pixel grid, with less
detail where the size is small, so that it stays sharp and readable at 16
pixels. Writes hicolor/scalable/<kind>/<name>.svg (the 256-pixel drawing) and
hicolor/<N>x<N>/<kind>/<name>.png for each size, rendered with rsvg-convert
(Debian package librsvg2-bin). Usage: make_icons.py [output folder], by
default data/icons beside this folder.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SCALABLE_SIZE = 256

BLUE = "#1537c8"  # the crosses, as in the game's pictures
RED = "#d8141c"  # the noughts
NAVY = "#1a2560"
PAPER = "#ffffff"
TILE = "#f4f1e6"
PAGE_EDGE = "#6d7480"
GRID = "#9aa0ae"
QUESTION = "#1f5fd0"
PENCIL = "#f2c12e"
PENCIL_EDGE = "#9a6a10"
WOOD = "#e8c896"
LEAD = "#333333"
LINES = "#b8bec9"


def px(value):
    """A coordinate on the pixel grid, in the SVG's text."""
    return f"{round(value * 2) / 2:g}"


class Svg:
    def __init__(self, size):
        self.size = size
        self.parts = []

    def add(self, text):
        self.parts.append(text)

    def text(self):
        body = "\n  ".join(self.parts)
        return (
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.size}" height="{self.size}"'
            f' viewBox="0 0 {self.size} {self.size}">\n  {body}\n</svg>\n'
        )


def stroke_width(size, per_16):
    """A line width in whole pixels: per_16 pixels at 16, growing with size."""
    return max(1, round(size * per_16 / 16))


def centred(position, width):
    """A line of odd width runs through pixel centres, an even one on edges."""
    return round(position) + (0.5 if width % 2 else 0.0)


def cross(svg, cx, cy, half, width, colour=BLUE):
    """Round ends from 32 pixels on; below, square ones keep the strokes apart
    from what lies next to them."""
    a, b = cx - half, cx + half
    c, d = cy - half, cy + half
    cap = "round" if svg.size >= 32 else "butt"
    svg.add(
        f'<path d="M{px(a)} {px(c)}L{px(b)} {px(d)}M{px(b)} {px(c)}L{px(a)} {px(d)}"'
        f' stroke="{colour}" stroke-width="{width}" stroke-linecap="{cap}" fill="none"/>'
    )


def nought(svg, cx, cy, radius, width, colour=RED):
    svg.add(
        f'<circle cx="{px(cx)}" cy="{px(cy)}" r="{px(radius)}" stroke="{colour}"'
        f' stroke-width="{width}" fill="none"/>'
    )


def game_icon(size):
    """The board: a rounded tile; below 32 pixels a cross and a nought alone,
    from 32 on the grid with the crosses' winning diagonal."""
    svg = Svg(size)
    edge = stroke_width(size, 1)
    margin = (round(size / 16) if size >= 32 else 0) + edge / 2
    inner = size - 2 * margin
    radius = size * 0.16
    svg.add(
        f'<rect x="{px(margin)}" y="{px(margin)}" width="{px(inner)}" height="{px(inner)}"'
        f' rx="{px(radius)}" fill="{TILE}" stroke="{NAVY}" stroke-width="{edge}"/>'
    )
    if size < 32:
        u = size / 16
        mark = stroke_width(size, 2)
        cross(svg, 5 * u, 5 * u, 2.5 * u, mark)
        nought(svg, 11 * u, 11 * u, 2.5 * u, mark)
        return svg.text()

    first = margin + edge / 2 + inner * 0.06
    cell = (size - 2 * first) / 3
    grid = stroke_width(size, 0.75)
    for k in (1, 2):
        at = centred(first + k * cell, grid)
        svg.add(
            f'<path d="M{px(at)} {px(first)}V{px(size - first)}M{px(first)} {px(at)}'
            f'H{px(size - first)}" stroke="{GRID}" stroke-width="{grid}" stroke-linecap="round"/>'
        )
    mark = max(2, round(cell * 0.17))

    def centre(column, row):
        return first + (column + 0.5) * cell, first + (row + 0.5) * cell

    for column, row in ((0, 0), (1, 1), (2, 2)):
        cross(svg, *centre(column, row), cell * 0.28, mark)
    for column, row in ((2, 0), (0, 2)):
        nought(svg, *centre(column, row), cell * 0.29, mark)
    return svg.text()


def page(svg, size, left, right, fold):
    """A white page between the pixel edges left and right, full height less a
    margin; fold > 0 turns its top-right corner down. Returns the page's outer
    edges."""
    edge = stroke_width(size, 1)
    outer_top = round(size / 16) if size >= 32 else 0
    l, r = round(left) + edge / 2, round(right) - edge / 2
    top, bottom = outer_top + edge / 2, size - outer_top - edge / 2
    if fold:
        f = round(fold)
        outline = f"M{px(l)} {px(top)}H{px(r - f)}L{px(r)} {px(top + f)}V{px(bottom)}H{px(l)}Z"
        corner = f"M{px(r - f)} {px(top)}V{px(top + f)}H{px(r)}"
        svg.add(f'<path d="{outline}" fill="{PAPER}" stroke="{PAGE_EDGE}" stroke-width="{edge}"'
                ' stroke-linejoin="round"/>')
        svg.add(f'<path d="{corner}" fill="#dde1e8" stroke="{PAGE_EDGE}" stroke-width="{edge}"'
                ' stroke-linejoin="round"/>')
    else:
        svg.add(
            f'<rect x="{px(l)}" y="{px(top)}" width="{px(r - l)}" height="{px(bottom - top)}"'
            f' rx="{px(size / 40)}" fill="{PAPER}" stroke="{PAGE_EDGE}" stroke-width="{edge}"/>'
        )
    return round(left), outer_top, round(right), size - outer_top


# A question mark on the pixel grid, for the small sizes.
SMALL_QUESTION_MARK = (
    ".####.",
    "##..##",
    "....##",
    "...##.",
    "..##..",
    "..##..",
    "......",
    "..##..",
    "..##..",
)


def small_question_mark(svg, left, top, unit):
    cells = []
    for row, line in enumerate(SMALL_QUESTION_MARK):
        for column, mark in enumerate(line):
            if mark == "#":
                cells.append(f"M{px(left + column * unit)} {px(top + row * unit)}"
                             f"h{px(unit)}v{px(unit)}h{px(-unit)}Z")
    svg.add(f'<path d="{"".join(cells)}" fill="{QUESTION}"/>')


def question_mark(svg, cx, top, height, width):
    """A bold question mark, drawn as strokes so that no font is needed."""
    r = height * 0.27
    hook_y = top + r + width / 2
    stem_top = hook_y + r * 0.95
    stem_bottom = top + height * 0.70
    svg.add(
        f'<path d="M{px(cx - r)} {px(hook_y)}A{px(r)} {px(r)} 0 1 1 {px(cx + r * 0.55)} '
        f'{px(hook_y + r * 0.83)}Q{px(cx)} {px(hook_y + r * 1.1)} {px(cx)} {px(stem_top)}'
        f'V{px(stem_bottom)}" stroke="{QUESTION}" stroke-width="{px(width)}" fill="none"'
        ' stroke-linecap="butt" stroke-linejoin="round"/>'
    )
    dot = width * 1.0
    svg.add(
        f'<rect x="{px(cx - width / 2)}" y="{px(top + height - dot)}" width="{px(width)}"'
        f' height="{px(dot)}" fill="{QUESTION}"/>'
    )


def pencil(svg, size, tip_x, tip_y, length, thickness):
    """A yellow pencil pointing down-left, its tip at (tip_x, tip_y)."""
    t = thickness
    point = t * 1.2
    svg.add(f'<g transform="translate({px(tip_x)} {px(tip_y)}) rotate(-45)">')
    if size < 32:
        svg.add(f'<rect x="{px(point)}" y="{-t / 2:g}" width="{length - point:g}" height="{t:g}"'
                f' fill="{PENCIL}" stroke="{PENCIL_EDGE}" stroke-width="1"/>')
        svg.add(f'<path d="M0 0L{point:g} {-t / 2:g}V{t / 2:g}Z" fill="{LEAD}"/>')
    else:
        edge = stroke_width(size, 0.6)
        svg.add(f'<rect x="{point:g}" y="{-t / 2:g}" width="{length - point:g}" height="{t:g}"'
                f' rx="{t * 0.15:g}" fill="{PENCIL}" stroke="{PENCIL_EDGE}" stroke-width="{edge}"/>')
        svg.add(f'<path d="M{length - t * 0.9:g} {-t / 2:g}h{t * 0.9:g}v{t:g}h{-t * 0.9:g}Z"'
                f' fill="#e58ca0" stroke="{PENCIL_EDGE}" stroke-width="{edge}"/>')
        svg.add(f'<path d="M0 0L{point:g} {-t / 2:g}V{t / 2:g}Z" fill="{WOOD}"'
                f' stroke="{PENCIL_EDGE}" stroke-width="{edge}" stroke-linejoin="round"/>')
        svg.add(f'<path d="M0 0L{point * 0.4:g} {-t * 0.2:g}V{t * 0.2:g}Z" fill="{LEAD}"/>')
        svg.add(f'<path d="M{point:g} 0H{length - t * 0.9:g}" stroke="{PENCIL_EDGE}"'
                f' stroke-width="{edge}" opacity="0.35"/>')
    svg.add("</g>")


def editor_icon(size):
    """A page with a blue question mark and a pencil writing on it; from 48
    pixels on, three answer lines under the question."""
    svg = Svg(size)
    left, top, _, _ = page(svg, size, size * 0.06, size * 0.82, 0)
    if size < 20:
        small_question_mark(svg, 3, 2, 1)
        pencil(svg, size, size * 0.55, size * 0.97, size * 0.62, size * 0.19)
        return svg.text()
    width = size * 0.10
    question_mark(svg, size * 0.40, top + size * 0.07, size * 0.50, width)
    if size >= 48:
        line = stroke_width(size, 0.9)
        for k in range(3):
            y = centred(top + size * (0.67 + 0.09 * k), line)
            svg.add(f'<path d="M{px(left + size * 0.10)} {px(y)}H{px(left + size * 0.30)}"'
                    f' stroke="{LINES}" stroke-width="{line}" stroke-linecap="round"/>')
    pencil(svg, size, size * 0.47, size * 0.93, size * 0.66, size * 0.16)
    return svg.text()


def file_icon(size):
    """A page with a folded corner; a cross above a nought below 32 pixels,
    from 32 on a small board with a cross and a nought on it."""
    svg = Svg(size)
    left, top, right, _ = page(svg, size, size * 0.12, size * 0.88, size * 0.25)
    mark = stroke_width(size, 2) if size < 32 else max(2, round(size * 0.055))
    if size < 32:
        u = size / 16
        cross(svg, 5.5 * u, 5.5 * u, 2 * u, mark)
        nought(svg, 9.5 * u, 11.5 * u, 2 * u, mark)
        return svg.text()
    grid = stroke_width(size, 0.6)
    x0, x1 = left + size * 0.09, right - size * 0.09
    y0 = top + size * 0.30
    cell = (x1 - x0) / 3
    for k in (1, 2):
        at = centred(x0 + k * cell, grid)
        svg.add(f'<path d="M{px(at)} {px(y0)}v{px(3 * cell)}" stroke="{GRID}"'
                f' stroke-width="{grid}" stroke-linecap="round"/>')
        at = centred(y0 + k * cell, grid)
        svg.add(f'<path d="M{px(x0)} {px(at)}H{px(x1)}" stroke="{GRID}"'
                f' stroke-width="{grid}" stroke-linecap="round"/>')
    cross(svg, x0 + 0.5 * cell, y0 + 0.5 * cell, cell * 0.28, mark)
    cross(svg, x0 + 1.5 * cell, y0 + 1.5 * cell, cell * 0.28, mark)
    nought(svg, x0 + 2.5 * cell, y0 + 0.5 * cell, cell * 0.3, mark)
    nought(svg, x0 + 0.5 * cell, y0 + 2.5 * cell, cell * 0.3, mark)
    # The question on the page's head.
    line = stroke_width(size, 0.9)
    for k, length in enumerate((0.40, 0.28)):
        y = centred(top + size * (0.09 + 0.08 * k), line)
        svg.add(f'<path d="M{px(left + size * 0.09)} {px(y)}h{px(size * length)}"'
                f' stroke="{LINES}" stroke-width="{line}" stroke-linecap="round"/>')
    return svg.text()


ICONS = (
    ("apps", "org.trimarka.qz", game_icon),
    ("apps", "org.trimarka.qz.editor", editor_icon),
    ("mimetypes", "application-x-trimarka-quiz", file_icon),
)


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "icons"
    hicolor = out / "hicolor"
    with tempfile.TemporaryDirectory() as work:
        for kind, name, draw in ICONS:
            scalable = hicolor / "scalable" / kind / f"{name}.svg"
            scalable.parent.mkdir(parents=True, exist_ok=True)
            scalable.write_text(draw(SCALABLE_SIZE), encoding="utf-8")
            for size in SIZES:
                drawing = Path(work) / f"{name}-{size}.svg"
                drawing.write_text(draw(size), encoding="utf-8")
                png = hicolor / f"{size}x{size}" / kind / f"{name}.png"
                png.parent.mkdir(parents=True, exist_ok=True)
                subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(png),
                                str(drawing)], check=True)
    print(f"icons written under {hicolor}")


if __name__ == "__main__":
    main()
