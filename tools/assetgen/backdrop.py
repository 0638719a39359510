"""The title backdrop, the lower half of tiles.png: a street at sunset.

It is 512 x 256 and drawn centred on the 384 x 224 screen, so only x 64 to
448 and y 16 to 240 are ever seen; the two text boxes cover x 96 to 224 and
288 to 416 between y 48 and 176, which leaves the sun in the gap between
them and the pavement below them for the two bouncing fruits.
"""

import numpy as np

from canvas import blank, capsule_mask, disc_mask, dither, edge, outline, paint, polygon_mask, rect_mask, stamp
from palette import c
from props import tree

W, H = 512, 256
HORIZON = 150
PAVEMENT = 190
STREET = 206


def _sky(img):
    ys, xs = np.mgrid[0:H, 0:W]
    bands = [(0, "sky_high"), (44, "sky_mid"), (96, "sky_low"), (132, "sky_glow")]
    for i, (y0, colour) in enumerate(bands):
        paint(img, ys >= y0, colour)
        if i > 0:
            # a dithered seam instead of a hard step between two bands
            prev = bands[i - 1][1]
            paint(img, dither((ys >= y0) & (ys < y0 + 6), 0) & ((ys - y0) % 3 != 2), prev)
            paint(img, dither((ys >= y0 - 6) & (ys < y0), 1) & ((y0 - ys) % 3 == 1), colour)


def _sun(img):
    sun = disc_mask(img.shape, 256, 120, 34)
    ys = np.mgrid[0:H, 0:W][0]
    paint(img, sun, "sun")
    paint(img, sun & (ys < 104), "cream")
    paint(img, sun & (ys > 126), "gold")
    # the stripes of a low sun
    for y0, thick in ((128, 2), (136, 3), (145, 4)):
        paint(img, sun & (ys >= y0) & (ys < y0 + thick), "sky_glow")
    glow = disc_mask(img.shape, 256, 120, 40) & ~sun
    paint(img, dither(glow, 0), "sky_glow")


def _clouds(img):
    for cx, cy, w in ((118, 30, 46), (330, 22, 58), (420, 40, 36), (206, 62, 30)):
        body = capsule_mask(img.shape, cx - w / 2, cy, cx + w / 2, cy, 3.5)
        body |= disc_mask(img.shape, cx - w / 6, cy - 3, w / 5, 5)
        body |= disc_mask(img.shape, cx + w / 6, cy - 2, w / 6, 4)
        paint(img, body, "sky_low")
        paint(img, edge(body, 0, -1), "sky_glow")
        paint(img, edge(body, 0, 1), "sky_mid")


def _birds(img):
    for bx, by in ((232, 44), (244, 38), (300, 56), (150, 70)):
        for dx, dy in ((-2, -1), (-1, 0), (0, 1), (1, 0), (2, -1)):
            img[by + dy, bx + dx] = c("plum")


def _hills(img):
    ys, xs = np.mgrid[0:H, 0:W]
    ridge = HORIZON - 8 - 7 * np.sin(xs / 37.0) - 5 * np.sin(xs / 13.0 + 1.0)
    far = ys > ridge
    paint(img, far, "sky_mid")
    paint(img, far & (ys > ridge + 1) & dither(far, 0), "plum")
    paint(img, far & (ys > ridge + 5), "plum")


def _house(img, x, width, height, wall, roof, seed):
    rng = np.random.default_rng(seed)
    base = PAVEMENT
    top = base - height
    body = rect_mask(img.shape, x, top, width, height)
    paint(img, body, wall)
    paint(img, body & rect_mask(img.shape, x + width - 3, top, 3, height), "ink_soft")
    roof_mask = polygon_mask(img.shape, [(x - 3, top + 1), (x + width / 2, top - 12), (x + width + 3, top + 1)])
    paint(img, roof_mask, roof)
    paint(img, edge(roof_mask, 0, -1), "brick_light")
    paint(img, rect_mask(img.shape, x - 3, top, width + 6, 2) & ~roof_mask, "brick_dark")
    for wy in range(top + 8, base - 14, 16):
        for wx in range(x + 5, x + width - 9, 12):
            lit = rng.random() < 0.6
            win = rect_mask(img.shape, wx, wy, 6, 8)
            paint(img, win, "sun" if lit else "ink_soft")
            paint(img, win & rect_mask(img.shape, wx, wy + 4, 6, 1), "gold" if lit else "plum")
            paint(img, rect_mask(img.shape, wx - 1, wy + 8, 8, 1), "stone_pale")
    door_x = x + width // 2 - 4
    paint(img, rect_mask(img.shape, door_x, base - 12, 8, 12), "wood_dark")
    paint(img, rect_mask(img.shape, door_x + 1, base - 11, 6, 11), "wood")
    img[base - 6, door_x + 5] = c("sun")


def _town(img):
    houses = [
        (40, 44, 58, "stone", "brick", 1),
        (88, 38, 72, "brick_light", "brick_dark", 2),
        (130, 50, 50, "stone_light", "brick", 3),
        (184, 40, 64, "stone", "brick_dark", 4),
        (292, 44, 60, "stone_light", "brick", 5),
        (340, 36, 76, "brick_light", "brick_dark", 6),
        (380, 52, 54, "stone", "brick", 7),
        (436, 40, 66, "stone_light", "brick_dark", 8),
    ]
    for x, w, h, wall, roof, seed in houses:
        _house(img, x, w, h, wall, roof, seed)


def _street(img):
    ys, xs = np.mgrid[0:H, 0:W]
    pave = (ys >= PAVEMENT) & (ys < STREET)
    paint(img, pave, "stone_light")
    paint(img, pave & ((xs % 24 == 0) | (ys == PAVEMENT + 7)), "stone")
    paint(img, ys == PAVEMENT, "stone_pale")
    paint(img, (ys >= STREET - 3) & (ys < STREET), "stone_pale")
    paint(img, (ys >= STREET - 1) & (ys < STREET + 2), "stone_dark")
    road = ys >= STREET + 2
    paint(img, road, "asphalt")
    rng = np.random.default_rng(9)
    paint(img, road & (rng.random((H, W)) < 0.12), "asphalt_dark")
    paint(img, road & (rng.random((H, W)) < 0.05), "asphalt_light")
    paint(img, (ys >= 230) & (ys < 233) & (xs % 40 < 24), "cream")


def _trees(img):
    for x in (62, 452):
        t = tree(with_fruit=True)
        stamp(img, t, x - 32, PAVEMENT - 58)


def _lamp(img, x):
    pole = rect_mask(img.shape, x, PAVEMENT - 52, 2, 52)
    paint(img, pole, "ink_soft")
    arm = capsule_mask(img.shape, x + 1, PAVEMENT - 52, x + 7, PAVEMENT - 54, 0.8)
    paint(img, arm, "ink_soft")
    lamp = disc_mask(img.shape, x + 8, PAVEMENT - 51, 2.5)
    paint(img, lamp, "sun")
    paint(img, edge(lamp, 0, -1), "ink_soft")


def backdrop():
    img = blank(W, H)
    _sky(img)
    _clouds(img)
    _sun(img)
    _birds(img)
    _hills(img)
    _town(img)
    _lamp(img, 124)
    _lamp(img, 384)
    _trees(img)
    _street(img)
    return img
