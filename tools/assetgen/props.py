"""The street's objects: pomegranate trees and their planting spots, seed
bags, seeds, water drops, knocked fruit, the board, the watering can and the
little bouncing fruit of the title screen."""

import math

import numpy as np

from canvas import (blank, capsule_mask, disc_mask, dither, edge, outline, paint,
                    polygon_mask, rotate_point, shaded)
from palette import c


def pomegranate(img, cx, cy, r, squash=1.0):
    """One fruit: a round red body with its little crown on top."""
    rx, ry = r * squash, r / squash
    body = disc_mask(img.shape, cx, cy, rx, ry)
    shaded(img, body, "fruit", "fruit_light", "fruit_dark")
    glint = disc_mask(img.shape, cx - rx * 0.4, cy - ry * 0.35, max(r * 0.22, 0.8))
    paint(img, glint & body, "fruit_pale")
    top = cy - ry
    crown = capsule_mask(img.shape, cx, top + 0.6, cx, top - max(r * 0.35, 1.2), max(r * 0.28, 1.0))
    paint(img, crown, "fruit_dark")
    for dx in (-1, 1):
        tip = capsule_mask(img.shape, cx, top, cx + dx * max(r * 0.45, 1.5),
                           top - max(r * 0.45, 1.6), 0.7)
        paint(img, tip, "fruit_dark")


def _canopy(img, cx, cy, seed):
    rng = np.random.default_rng(seed)
    clusters = [(-15, 4, 11, 9), (15, 4, 11, 9), (0, -4, 14, 11), (-8, 9, 11, 8),
                (9, 9, 11, 8), (-20, 11, 7, 6), (20, 11, 7, 6), (0, 12, 13, 7)]
    whole = np.zeros(img.shape, dtype=bool)
    for dx, dy, rx, ry in clusters:
        whole |= disc_mask(img.shape, cx + dx, cy + dy, rx, ry)
    paint(img, whole, "leaf_dark")
    # each cluster is lit on its upper left, so the crown reads as leafy lumps
    for dx, dy, rx, ry in sorted(clusters, key=lambda k: k[1]):
        lump = disc_mask(img.shape, cx + dx - 1.5, cy + dy - 1.5, rx - 2.5, ry - 2.5)
        paint(img, lump & whole, "leaf")
        lit = disc_mask(img.shape, cx + dx - 3.5, cy + dy - 3.5, rx - 5.5, ry - 5.0)
        paint(img, lit & whole, "leaf_light")
    # scattered single leaves break up the smooth shapes
    h, w = img.shape
    ys, xs = np.nonzero(whole)
    for i in rng.choice(len(xs), size=len(xs) // 9, replace=False):
        x, y = xs[i], ys[i]
        current = img[y, x]
        if current == c("leaf_light"):
            img[y, x] = c("leaf_pale")
        elif current == c("leaf"):
            img[y, x] = c("leaf_dark") if (x + y) % 2 else c("leaf_light")
        else:
            img[y, x] = c("leaf")
    return whole


def tree(with_fruit):
    img = blank(64, 64)
    mound = disc_mask(img.shape, 32, 57.5, 13, 4)
    shaded(img, mound, "soil", None, "soil_dark")
    paint(img, disc_mask(img.shape, 30, 56.5, 8, 1.6) & mound, "wood_dark")
    trunk = (capsule_mask(img.shape, 32, 57, 31, 40, 3.2, 2.4)
             | capsule_mask(img.shape, 31, 44, 24, 32, 1.8, 1.3)
             | capsule_mask(img.shape, 32, 42, 40, 31, 1.8, 1.3)
             | capsule_mask(img.shape, 31, 40, 32, 28, 1.8))
    shaded(img, trunk, "wood", "wood_light", "wood_dark")
    # roots spreading into the soil
    for dx in (-5, 5):
        paint(img, capsule_mask(img.shape, 32, 55, 32 + dx, 57.5, 1.0), "wood_dark")
    _canopy(img, 32, 20, seed=7)
    if with_fruit:
        for fx, fy, r in [(17, 27, 3.6), (27, 31, 3.4), (44, 26, 3.6), (37, 14, 3.2),
                          (22, 14, 3.2), (50, 32, 3.0), (12, 33, 3.0)]:
            pomegranate(img, fx, fy, r)
    else:
        # a harvested tree keeps a few red blossoms
        for fx, fy in [(19, 24), (41, 17), (33, 29), (48, 28)]:
            paint(img, disc_mask(img.shape, fx, fy, 1.3), "fruit_light")
            img[int(fy), int(fx)] = c("sun")
    outline(img)
    return img


def _spot_mound(img, wet):
    mound = disc_mask(img.shape, 16, 26.3, 11.5, 3.4)
    shaded(img, mound, "soil_dark" if wet else "soil", None, "soil_dark" if not wet else "ink_soft")
    rim = disc_mask(img.shape, 16, 25.5, 10, 2.2) & mound
    paint(img, edge(rim, 0, -1), "wood" if not wet else "soil")
    for px, py in [(6, 27), (25, 28), (21, 24)]:
        img[py, px] = c("stone_light")
    return mound


def spot_bare():
    img = blank(32, 32)
    _spot_mound(img, wet=False)
    hole = disc_mask(img.shape, 16, 26.5, 5, 1.5)
    paint(img, hole, "soil_dark")
    paint(img, edge(hole, 0, -1), "ink_soft")
    outline(img)
    return img


def spot_seeded():
    img = blank(32, 32)
    _spot_mound(img, wet=False)
    for sx, sy in [(11, 25), (15, 27), (19, 25), (22, 27)]:
        paint(img, disc_mask(img.shape, sx + 0.5, sy + 0.5, 1.2, 1.0), "fruit_light")
        img[sy, sx] = c("fruit_pale")
    # a little marker stick says something was planted here
    stick = capsule_mask(img.shape, 24.5, 26, 24.5, 15, 0.8)
    paint(img, stick, "wood_light")
    paint(img, disc_mask(img.shape, 24.5, 15, 2.2), "fruit")
    img[14, 24] = c("fruit_pale")
    outline(img)
    return img


def spot_sprout():
    img = blank(32, 32)
    _spot_mound(img, wet=True)
    stem = capsule_mask(img.shape, 16, 26, 16.5, 15, 0.8)
    paint(img, stem, "leaf")
    leaf_l = polygon_mask(img.shape, [(16, 18), (9, 15), (8, 12), (12, 12.5), (16, 17)])
    leaf_r = polygon_mask(img.shape, [(17, 16), (23, 11), (25, 8), (21, 9), (16.5, 15)])
    shaded(img, leaf_l, "leaf_light", "leaf_pale", "leaf")
    shaded(img, leaf_r, "leaf_light", "leaf_pale", "leaf")
    for gx, gy in [(9, 26), (20, 28), (24, 25)]:
        img[gy, gx] = c("water_light")
    outline(img)
    return img


def seed_bag():
    img = blank(32, 32)
    body = polygon_mask(img.shape, [(10, 11), (22, 11), (26, 20), (26, 27), (23, 30),
                                    (9, 30), (6, 27), (6, 20)])
    shaded(img, body, "burlap", "burlap_light", "burlap_dark", dark_width=2)
    paint(img, dither(body & ~edge(body, 0, -1) & ~edge(body, 1, 0), 0)
          & disc_mask(img.shape, 16, 21, 12, 10) & (np.mgrid[0:32, 0:32][0] % 3 == 0), "burlap_light")
    neck = polygon_mask(img.shape, [(11, 11), (21, 11), (19, 8), (13, 8)])
    shaded(img, neck, "burlap", "burlap_light", "burlap_dark")
    ear_l = polygon_mask(img.shape, [(13, 8), (9, 3), (12, 4), (15, 7.5)])
    ear_r = polygon_mask(img.shape, [(19, 8), (23, 3), (20, 4), (17, 7.5)])
    shaded(img, ear_l | ear_r, "burlap_light", None, "burlap")
    string = capsule_mask(img.shape, 11.5, 9.5, 20.5, 9.5, 0.9)
    paint(img, string, "fruit")
    pomegranate(img, 16, 22, 3.6)
    outline(img)
    return img


def seed():
    img = blank(32, 32)
    shape = polygon_mask(img.shape, [(16, 13), (18.5, 16), (18, 19), (14, 19), (13.5, 16)])
    shaded(img, shape, "fruit_light", "fruit_pale", "fruit")
    outline(img)
    return img


def water_drop():
    img = blank(32, 32)
    drop = disc_mask(img.shape, 16, 18.5, 3.6, 3.4) | polygon_mask(
        img.shape, [(16, 10), (19.2, 17), (12.8, 17)])
    shaded(img, drop, "water", "water_light", "water_dark")
    img[17, 14] = c("white")
    outline(img, "ink_soft")
    return img


def knocked_fruit():
    img = blank(64, 64)
    leaf = polygon_mask(img.shape, [(20, 40), (12, 35), (10, 30), (16, 32), (22, 38)])
    leaf |= polygon_mask(img.shape, [(44, 24), (52, 20), (55, 15), (48, 17), (42, 22)])
    shaded(img, leaf, "leaf", "leaf_light", "leaf_dark")
    for fx, fy, r in [(26, 30, 6.0), (38, 36, 5.6), (35, 23, 5.0), (24, 43, 4.6)]:
        pomegranate(img, fx, fy, r)
    outline(img)
    return img


def _board(img, cx, cy, length, underside):
    half = length // 2
    top, bottom = [], []
    for i in range(-half, half + 1):
        lift = max(0, abs(i) - (half - 7)) * 0.75
        top.append((cx + i, cy - 4 - lift))
        bottom.append((cx + i, cy - lift))
    deck = polygon_mask(img.shape, top + bottom[::-1])
    for dx in (-14, 14):
        truck = capsule_mask(img.shape, cx + dx - 3, cy + 1.2, cx + dx + 3, cy + 1.2, 1.2)
        paint(img, truck, "teal_light")
        paint(img, edge(truck, 0, 1), "teal")
        wheel = disc_mask(img.shape, cx + dx, cy + 4.5, 3.2)
        shaded(img, wheel, "cream", "white", "stone")
        paint(img, disc_mask(img.shape, cx + dx, cy + 4.5, 1.1), "stone_dark")
    paint(img, deck, "wood_light")
    paint(img, edge(deck, 0, -1), "ink_soft")
    paint(img, edge(deck, 0, 1), "wood")
    if underside:
        # the painted underside: a red band along the deck
        band = deck & capsule_mask(img.shape, cx - half + 8, cy - 2, cx + half - 8, cy - 2, 1.0)
        paint(img, band, "fruit")
    return deck


def board():
    img = blank(64, 32)
    _board(img, 32, 16, 46, underside=False)
    outline(img)
    return img


def board_flipped():
    upright = blank(64, 32)
    _board(upright, 32, 16, 46, underside=True)
    img = np.flipud(upright).copy()
    outline(img)
    return img


# The can is drawn in its own frame: body centred on (0, 0), the top of the
# handle (where the hand holds it) at (1, -9), the spout's rose at the left.
_CAN_GRIP = (1.0, -9.0)


def _can(img, angle, place, scale=1.0, grip=_CAN_GRIP):
    """Paint the can turned by angle (radians, positive tips the spout down)
    and scaled about the grip point, with that point moved to place."""
    gx, gy = grip

    def tf(x, y):
        rx, ry = rotate_point(gx + (x - gx) * scale, gy + (y - gy) * scale, gx, gy, -angle)
        return rx - gx + place[0], ry - gy + place[1]

    def poly(points):
        return polygon_mask(img.shape, [tf(x, y) for x, y in points])

    spout = poly([(-5, 1), (-12.5, -6.5), (-11, -8), (-5, -2.5)])
    shaded(img, spout, "gold", None, "orange")
    rx, ry = tf(-12.8, -7.6)
    rose = disc_mask(img.shape, rx, ry, 2.2 * scale)
    shaded(img, rose, "gold", "sun", "orange")
    body = poly([(-6, -5), (6, -5), (7, 5), (-7, 5)])
    shaded(img, body, "orange", "gold", "brick", dark_width=2)
    band = poly([(-6.4, -1.5), (6.4, -1.5), (6.6, 0.5), (-6.6, 0.5)]) & body
    paint(img, band, "brick")
    handle = np.zeros(img.shape, dtype=bool)
    for a, b in [((-4, -5), (-2, -9)), ((-2, -9), (4, -9)), ((4, -9), (6, -5))]:
        handle |= capsule_mask(img.shape, *tf(*a), *tf(*b), 1.1 * scale)
    paint(img, handle & ~body, "brick")


def can_standing():
    img = blank(32, 32)
    _can(img, 0.0, (18.0, 15.0))
    outline(img)
    return img


HELD_GRIP = (23, 16)  # the held picture's origin: 0.71875 x 32, 0.5 x 32


def can_held():
    img = blank(32, 32)
    # held by the back of its handle and tipped to pour, a little smaller
    # than the standing can so that it fits its cell
    _can(img, 0.45, (HELD_GRIP[0] + 0.5, HELD_GRIP[1] + 0.5), scale=0.85, grip=(5.0, -7.5))
    outline(img)
    return img


def title_bounce(frame):
    """The title's little pomegranate, bouncing: squashed on the ground,
    rising, at the top, falling."""
    img = blank(32, 32)
    heights = [0.0, 6.0, 9.0, 5.0]
    squash = [1.25, 0.96, 1.0, 0.94]
    h = heights[frame]
    shadow = disc_mask(img.shape, 16, 28.5, 7.5 - h * 0.35, 1.6)
    paint(img, shadow, "ink_soft")
    r = 6.0
    cy = 28.0 - r / squash[frame] - h
    pomegranate(img, 16, cy, r, squash[frame])
    body = img > 0
    outline(img)
    paint(img, shadow & ~body, "ink_soft")
    return img
