"""Lettering and frames: the 8 x 16 letter font, the 16 x 16 digits, the
title's text box and the clock box above the round's timer."""

import numpy as np

from canvas import blank, capsule_mask, disc_mask, edge, outline, paint, ring, shaded, stamp
from palette import c
from props import pomegranate

LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789.,!?:-+/[]"

# Glyphs of the letter font, five pixels wide; the first row is the cell's
# row 3, the x-height starts at row 6, the baseline is row 11 and descenders
# reach row 13.
_GLYPHS = {
    "a": ["", "", "", ".###.", "....#", ".####", "#...#", "#..##", ".##.#"],
    "b": ["#....", "#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#", "####."],
    "c": ["", "", "", ".###.", "#...#", "#....", "#....", "#...#", ".###."],
    "d": ["....#", "....#", "....#", ".####", "#...#", "#...#", "#...#", "#...#", ".####"],
    "e": ["", "", "", ".###.", "#...#", "#####", "#....", "#...#", ".###."],
    "f": ["..##.", ".#..#", ".#...", "####.", ".#...", ".#...", ".#...", ".#...", ".#..."],
    "g": ["", "", "", ".####", "#...#", "#...#", "#...#", "#..##", ".##.#", "....#", ".###."],
    "h": ["#....", "#....", "#....", "####.", "#...#", "#...#", "#...#", "#...#", "#...#"],
    "i": ["", "..#..", "", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "j": ["", "...#.", "", "..##.", "...#.", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "k": ["#....", "#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "m": ["", "", "", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "#.#.#"],
    "n": ["", "", "", "####.", "#...#", "#...#", "#...#", "#...#", "#...#"],
    "o": ["", "", "", ".###.", "#...#", "#...#", "#...#", "#...#", ".###."],
    "p": ["", "", "", "####.", "#...#", "#...#", "#...#", "#...#", "####.", "#....", "#...."],
    "q": ["", "", "", ".####", "#...#", "#...#", "#...#", "#...#", ".####", "....#", "....#"],
    "r": ["", "", "", "#.##.", "##..#", "#....", "#....", "#....", "#...."],
    "s": ["", "", "", ".####", "#....", ".###.", "....#", "....#", "####."],
    "t": ["", ".#...", ".#...", "####.", ".#...", ".#...", ".#...", ".#..#", "..##."],
    "u": ["", "", "", "#...#", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "v": ["", "", "", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "w": ["", "", "", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "x": ["", "", "", "#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#"],
    "y": ["", "", "", "#...#", "#...#", "#...#", "#...#", "#..##", ".##.#", "....#", ".###."],
    "z": ["", "", "", "#####", "...#.", "..#..", ".#...", "#....", "#####"],
    "0": [".###.", "#...#", "#..##", "#.#.#", "#.#.#", "##..#", "#...#", "#...#", ".###."],
    "1": ["..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "2": [".###.", "#...#", "....#", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "3": [".###.", "#...#", "....#", "....#", "..##.", "....#", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#."],
    "5": ["#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "....#", "...#.", "...#.", "..#..", "..#..", "..#..", "..#.."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", "#...#", ".####", "....#", "....#", "...#.", ".##.."],
    ".": ["", "", "", "", "", "", "", "", "..#.."],
    ",": ["", "", "", "", "", "", "", "", "..#..", ".#..."],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "", "..#.."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", "..#..", "..#..", "", "..#.."],
    ":": ["", "", "", "", "..#..", "", "", "", "..#.."],
    "-": ["", "", "", "", "", ".###.", "", "", ""],
    "+": ["", "", "", "..#..", "..#..", "#####", "..#..", "..#..", ""],
    "/": ["....#", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#...", "#...."],
}

FIRST_ROW = 3


def _glyph_cell(ch):
    img = blank(8, 16)
    for dy, row in enumerate(_GLYPHS[ch]):
        for dx, p in enumerate(row):
            if p == "#":
                y = FIRST_ROW + dy
                # light above, warm below: lettering that reads on dark and light ground
                img[y, 1 + dx] = c("white") if y < 9 else c("stone_pale")
    outline(img)
    return img


def fruit_symbol():
    """The score's fruit: one 16 x 16 pomegranate, split over "[" and "]"."""
    img = blank(16, 16)
    pomegranate(img, 8, 9.5, 5.2)
    outline(img)
    return img


def letter_glyphs():
    """Cells of the letter font, in the order of LETTERS."""
    cells = [_glyph_cell(ch) for ch in LETTERS[:-2]]
    fruit = fruit_symbol()
    cells.append(fruit[:, :8].copy())
    cells.append(fruit[:, 8:].copy())
    return cells


_DIGITS = {
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "..##.", ".#...", "#....", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
}


def digit_glyphs():
    """The clock's digits: the small shapes doubled, two-tone, outlined and
    with a drop shadow to the right."""
    cells = []
    for d in "0123456789":
        img = blank(16, 16)
        for dy, row in enumerate(_DIGITS[d]):
            for dx, p in enumerate(row):
                if p == "#":
                    y, x = 1 + 2 * dy, 3 + 2 * dx
                    img[y:y + 2, x:x + 2] = c("white") if dy < 3 else c("sun")
        body = img > 0
        outline(img)
        shadow = np.zeros_like(body)
        shadow[:, 1:] = (img > 0)[:, :-1]
        shadow[1:, :] |= (img > 0)[:-1, :]
        paint(img, shadow & (img == 0) & ~body, "ink_soft")
        cells.append(img)
    return cells


def _rounded(shape, x0, y0, x1, y1, r):
    """Rectangle with rounded corners, inclusive pixel bounds."""
    m = np.zeros(shape, dtype=bool)
    m[y0 + r:y1 - r + 1, x0:x1 + 1] = True
    m[y0:y1 + 1, x0 + r:x1 - r + 1] = True
    for cx, cy in [(x0 + r, y0 + r), (x1 - r, y0 + r), (x0 + r, y1 - r), (x1 - r, y1 - r)]:
        m |= disc_mask(shape, cx + 0.5, cy + 0.5, r + 0.5)
    return m


def text_box():
    """The title's 128 x 128 panel (drawn at three quarters opacity): a dark
    board in a gold frame, with a pomegranate sprig above the text."""
    img = blank(128, 128)
    outer = _rounded(img.shape, 1, 1, 126, 126, 6)
    paint(img, outer, "ink")
    frame = _rounded(img.shape, 2, 2, 125, 125, 5)
    paint(img, frame, "gold")
    paint(img, edge(frame, 1, 0) | edge(frame, 0, 1), "orange")
    inner = _rounded(img.shape, 5, 5, 122, 122, 3)
    paint(img, ring(inner) & frame, "brick_dark")
    paint(img, inner, "ink_soft")
    panel = _rounded(img.shape, 6, 6, 121, 121, 3)
    paint(img, panel, "plum")
    paint(img, edge(panel, 0, -1), "ink_soft")
    # corner studs
    for sx, sy in [(4, 4), (123, 4), (4, 123), (123, 123)]:
        paint(img, disc_mask(img.shape, sx + 0.5, sy + 0.5, 1.6), "sun")
    # a sprig with one fruit, centred above the first line of text
    sprig = blank(128, 128)
    for lx, ly, tx, ty in [(64, 9, 55, 6), (64, 9, 73, 6)]:
        leaf = capsule_mask(sprig.shape, lx, ly, tx, ty, 2.0, 1.0)
        shaded(sprig, leaf, "leaf_light", "leaf_pale", "leaf")
    pomegranate(sprig, 64, 12.5, 3.8)
    outline(sprig)
    stamp(img, sprig, 0, 0)
    # a thin rule under the sprig
    paint(img, capsule_mask(img.shape, 22, 15.5, 50, 15.5, 0.5) | capsule_mask(img.shape, 78, 15.5, 106, 15.5, 0.5), "gold")
    return img


def clock_box():
    """A 32 x 16 tab above the round's seconds, with a stopwatch."""
    img = blank(32, 16)
    tab = _rounded(img.shape, 1, 1, 30, 18, 4) & (np.mgrid[0:16, 0:32][0] < 16)
    paint(img, tab, "ink")
    inner = _rounded(img.shape, 2, 2, 29, 18, 3) & (np.mgrid[0:16, 0:32][0] < 16)
    shaded(img, inner, "plum", "fruit_dark", None)
    watch = disc_mask(img.shape, 16, 9.5, 4.6)
    paint(img, ring(watch), "ink")
    shaded(img, watch, "cream", "white", "stone")
    paint(img, capsule_mask(img.shape, 16, 2.5, 16, 3.5, 1.0), "gold")
    img[9, 16] = c("ink")
    img[7, 16] = c("ink")
    img[8, 16] = c("ink")
    img[9, 17] = c("fruit")
    img[9, 18] = c("fruit")
    for x in (7, 25):
        paint(img, disc_mask(img.shape, x + 0.5, 9.5, 1.5), "gold")
    return img
