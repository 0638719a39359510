"""The skater: sixteen 64 x 128 frames, each a pose of joints painted as
shaded limbs.

The frame's position point (the body's centre) is (32, 76); the board's
wheels touch the ground 16 pixels below it, at y 92. Each pose puts the hand
of the arm that throws seeds and carries the can exactly on the frame's
action point, which the game reads from its animation table.
"""

import math

import numpy as np

from canvas import (blank, capsule_mask, disc_mask, outline, paint, polygon_mask,
                    rect_mask, ring, rotate_point, separate, shaded)

W, H = 64, 128
ORIGIN = (32, 76)

# Action points of the game's skater animation table, as (u, v, ax, ay):
# u, v pick the frame on the sheet, ax and ay are fractions of 64 and 128.
ACTION_POINTS = {
    "idle": (0.0, 0.0, -0.21875, 0.0078125),
    "push_0": (0.125, 0.0, 0.109375, 0.0234375),
    "push_1": (0.25, 0.0, -0.15625, -0.015625),
    "push_2": (0.375, 0.0, -0.203125, 0.0),
    "crouch_0": (0.5, 0.0, -0.265625, 0.015625),
    "crouch_1": (0.625, 0.0, -0.265625, 0.03125),
    "crouch_2": (0.75, 0.0, -0.265625, 0.03125),
    "ollie_0": (0.875, 0.0, -0.390625, -0.125),
    "ollie_1": (0.0, 0.25, -0.390625, -0.171875),
    "ollie_fall_0": (0.125, 0.25, -0.390625, -0.2265625),
    "ollie_fall_1": (0.25, 0.25, -0.390625, -0.2265625),
    "boardslide_0": (0.375, 0.25, -0.328125, -0.140625),
    "boardslide_1": (0.5, 0.25, -0.34375, -0.140625),
    "bail": (0.625, 0.25, -0.265625, 0.0078125),
    "bail_land_0": (0.75, 0.25, -0.265625, 0.0078125),
    "bail_land_1": (0.875, 0.25, -0.265625, 0.0078125),
}


def hand_point(name):
    """The action point in frame pixels: the pixel the hand must cover."""
    _, _, ax, ay = ACTION_POINTS[name]
    return ORIGIN[0] + ax * W, ORIGIN[1] + ay * H


# Poses. Joints in frame pixels; "arm" is the arm whose hand is the action
# point, "far_arm"/"near_arm" say which of the two is drawn behind the body.
POSES = {
    "idle": dict(head=(35, 50), shoulder=(32, 59), hip=(31, 70),
                 far_leg=((26, 77), (24, 84)), near_leg=((37, 77), (40, 84)),
                 arm=((25, 68), None), other_arm=((39, 66), (43, 72)),
                 board=(32, 87, 0.0)),
    "push_0": dict(head=(38, 53), shoulder=(35, 61), hip=(32, 72),
                   far_leg=((38, 77), (41, 84)), near_leg=((30, 81), (34, 89)),
                   arm=((38, 70), None), other_arm=((29, 67), (24, 72)),
                   board=(32, 87, 0.0), arm_in_front=True),
    "push_1": dict(head=(39, 53), shoulder=(35, 61), hip=(32, 72),
                   far_leg=((38, 77), (41, 84)), near_leg=((25, 80), (17, 88)),
                   arm=((27, 67), None), other_arm=((40, 67), (44, 72)),
                   board=(32, 87, 0.0)),
    "push_2": dict(head=(37, 51), shoulder=(33, 60), hip=(31, 71),
                   far_leg=((38, 77), (41, 84)), near_leg=((27, 79), (23, 84)),
                   arm=((25, 67), None), other_arm=((39, 66), (43, 72)),
                   board=(32, 87, 0.0)),
    "crouch_0": dict(head=(36, 53), shoulder=(33, 62), hip=(31, 73),
                     far_leg=((25, 78), (24, 84)), near_leg=((39, 78), (40, 84)),
                     arm=((23, 71), None), other_arm=((40, 69), (45, 74)),
                     board=(32, 87, 0.0)),
    "crouch_1": dict(head=(37, 56), shoulder=(34, 65), hip=(31, 75),
                     far_leg=((24, 79), (24, 84)), near_leg=((40, 79), (40, 84)),
                     arm=((23, 73), None), other_arm=((41, 72), (46, 77)),
                     board=(32, 87, 0.0)),
    "crouch_2": dict(head=(39, 59), shoulder=(35, 67), hip=(31, 77),
                     far_leg=((23, 80), (24, 84)), near_leg=((41, 80), (40, 84)),
                     arm=((24, 75), None), other_arm=((42, 74), (47, 79)),
                     board=(32, 87, 0.0)),
    "ollie_0": dict(head=(35, 48), shoulder=(32, 57), hip=(31, 68),
                    far_leg=((25, 74), (21, 81)), near_leg=((38, 72), (38, 79)),
                    arm=((19, 58), None), other_arm=((41, 55), (46, 50)),
                    board=(31, 86, 0.36)),
    "ollie_1": dict(head=(35, 46), shoulder=(32, 55), hip=(31, 66),
                    far_leg=((24, 70), (24, 78)), near_leg=((39, 69), (40, 78)),
                    arm=((19, 53), None), other_arm=((42, 52), (48, 46)),
                    board=(32, 81, 0.0)),
    "ollie_fall_0": dict(head=(35, 49), shoulder=(32, 58), hip=(31, 69),
                         far_leg=((26, 76), (24, 83)), near_leg=((38, 76), (40, 83)),
                         arm=((19, 52), None), other_arm=((43, 53), (50, 47)),
                         board=(32, 86, 0.0)),
    "ollie_fall_1": dict(head=(35, 49), shoulder=(32, 58), hip=(31, 69),
                         far_leg=((25, 77), (24, 83)), near_leg=((39, 77), (40, 83)),
                         arm=((19, 51), None), other_arm=((43, 51), (48, 43)),
                         board=(32, 86, -0.06)),
    "boardslide_0": dict(head=(33, 52), shoulder=(32, 61), hip=(32, 72),
                         far_leg=((25, 78), (21, 84)), near_leg=((39, 78), (43, 84)),
                         arm=((21, 60), None), other_arm=((43, 60), (53, 57)),
                         board=(32, 87, 0.0), slide=True),
    "boardslide_1": dict(head=(34, 52), shoulder=(32, 61), hip=(32, 72),
                         far_leg=((25, 78), (21, 84)), near_leg=((39, 78), (43, 84)),
                         arm=((20, 61), None), other_arm=((43, 62), (54, 61)),
                         board=(32, 87, 0.0), slide=True),
    "bail": dict(head=(23, 56), shoulder=(27, 63), hip=(35, 72),
                 far_leg=((42, 67), (48, 70)), near_leg=((44, 73), (51, 76)),
                 arm=((20, 71), None), other_arm=((30, 53), (35, 46)),
                 board=None, facing=-1, shocked=True),
    "bail_land_0": dict(head=(25, 67), shoulder=(27, 75), hip=(31, 86),
                        far_leg=((39, 85), (47, 88)), near_leg=((40, 86), (49, 89)),
                        arm=((20, 79), None), other_arm=((34, 79), (40, 84)),
                        board=None, stars=0),
    "bail_land_1": dict(head=(29, 65), shoulder=(29, 74), hip=(31, 86),
                        far_leg=((38, 81), (44, 88)), near_leg=((39, 82), (46, 89)),
                        arm=((21, 78), None), other_arm=((35, 72), (33, 64)),
                        board=None, stars=1),
}


def paint_board(img, cx, cy, angle, slide=False):
    """Side view of the board: deck with kicked-up tails, trucks and wheels.
    (cx, cy) is the middle of the deck's underside."""
    half = 19
    pts_top, pts_bottom = [], []
    for i in range(-half, half + 1):
        lift = 0.0
        if abs(i) > half - 5:
            lift = (abs(i) - (half - 5)) * 0.8
        pts_top.append((cx + i, cy - 2.2 - lift))
        pts_bottom.append((cx + i, cy - lift))
    outline_pts = pts_top + pts_bottom[::-1]
    outline_pts = [rotate_point(x, y, cx, cy, -angle) for x, y in outline_pts]
    deck = polygon_mask(img.shape, outline_pts)
    wheels = []
    if not slide:
        for dx in (-12, 12):
            wx, wy = rotate_point(cx + dx, cy + 3.0, cx, cy, -angle)
            tx, ty = rotate_point(cx + dx, cy + 1.0, cx, cy, -angle)
            paint(img, capsule_mask(img.shape, tx - 2, ty, tx + 2, ty, 1.0), "teal_light")
            wheels.append(disc_mask(img.shape, wx, wy, 2.7))
    else:
        for dx in (-12, 12):
            tx, ty = rotate_point(cx + dx, cy + 1.0, cx, cy, -angle)
            paint(img, capsule_mask(img.shape, tx - 2, ty, tx + 2, ty, 1.0), "teal_light")
            wheels.append(disc_mask(img.shape, tx, ty + 2.0, 2.7))
    for w in wheels:
        shaded(img, w, "cream", None, "stone")
    paint(img, deck, "wood")
    top = deck & ~np.roll(deck, 1, axis=0)
    paint(img, top, "ink_soft")
    paint(img, deck & ~top & np.roll(top, 1, axis=0), "fruit_light")
    paint(img, deck & ~np.roll(deck, -1, axis=0), "wood_dark")


def _shoe(img, ankle, facing, near):
    ax, ay = ankle
    mask = capsule_mask(img.shape, ax - 1.0 * facing, ay + 0.5, ax + 4.0 * facing, ay + 0.8, 1.9)
    shaded(img, mask, "white" if near else "cream", None, "stone")
    sole = mask & ~np.roll(mask, -1, axis=0)
    paint(img, sole, "ink_soft")


def _leg(img, hip, knee, ankle, near, facing):
    mask = capsule_mask(img.shape, *hip, *knee, 3.0, 2.6) | capsule_mask(img.shape, *knee, *ankle, 2.6, 2.2)
    if near:
        separate(img, mask, "ink")
    shaded(img, mask, "denim" if near else "denim_dark", "denim" if not near else None,
           "denim_dark" if near else "ink_soft")
    _shoe(img, ankle, facing, near)


def _arm(img, shoulder, elbow, hand, near):
    upper = capsule_mask(img.shape, *shoulder, *elbow, 2.3, 1.8)
    fore = capsule_mask(img.shape, *elbow, *hand, 1.7, 1.5)
    palm = disc_mask(img.shape, hand[0], hand[1], 2.0)
    whole = upper | fore | palm
    if near:
        separate(img, whole, "ink")
    shaded(img, fore | palm, "skin" if near else "skin_dark", None, "skin_dark" if near else "soil")
    sx, sy = shoulder
    ex, ey = elbow
    sleeve = upper & capsule_mask(img.shape, sx, sy, sx + (ex - sx) * 0.6, sy + (ey - sy) * 0.6, 3.0)
    shaded(img, sleeve, "teal" if near else "teal_dark", None, "teal_dark" if near else "ink_soft")


def _torso(img, shoulder, hip):
    mask = capsule_mask(img.shape, *shoulder, *hip, 4.6, 4.0)
    shaded(img, mask, "teal", "teal_light", "teal_dark")
    # a stripe across the chest, the shirt's one detail
    sx, sy = shoulder
    hx, hy = hip
    mx, my = sx + (hx - sx) * 0.45, sy + (hy - sy) * 0.45
    stripe = mask & capsule_mask(img.shape, mx - 6, my, mx + 6, my, 0.9)
    paint(img, stripe, "cream")
    belt = mask & disc_mask(img.shape, hx, hy + 0.5, 5.0, 3.0)
    shaded(img, belt, "denim", None, "denim_dark")


def _head(img, centre, facing, shocked):
    hx, hy = centre
    head = disc_mask(img.shape, hx, hy, 5.3, 5.6)
    separate(img, head, "ink")
    shaded(img, head, "skin", None, "skin_dark")
    ys = np.mgrid[0:H, 0:W][0] + 0.5
    xs = np.mgrid[0:H, 0:W][1] + 0.5
    hair = head & (ys > hy - 1) & ((xs - hx) * facing < -1.5)
    paint(img, hair, "soil_dark")
    cap = head & (ys < hy - 0.8)
    shaded(img, cap, "fruit", "fruit_light", "fruit_dark")
    brim = capsule_mask(img.shape, hx + 1 * facing, hy - 1.3, hx + 7.5 * facing, hy - 0.8, 1.0)
    paint(img, brim & ~cap, "fruit_dark")
    paint(img, brim & cap, "fruit_dark")
    ex = int(math.floor(hx + 2.5 * facing))
    ey = int(math.floor(hy + 0.6))
    img[ey, ex] = 1  # ink
    if shocked:
        img[ey - 1, ex] = 1
        mouth = disc_mask(img.shape, hx + 3.2 * facing, hy + 3.0, 1.0, 1.2)
        paint(img, mouth & head, "ink")
    else:
        img[ey + 3, ex + facing] = 3  # plum: a small mouth


def _stars(img, centre, phase):
    hx, hy = centre
    spots = [(-7, -8), (0, -11), (7, -8)]
    for k, (dx, dy) in enumerate(spots):
        if (k + phase) % 2 == 0:
            x, y = int(hx + dx), int(hy + dy)
            for px, py in ((x, y), (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                img[py, px] = 38  # sun
            img[y, x] = 36  # cream


def paint_frame(name):
    pose = POSES[name]
    img = blank(W, H)
    facing = 1
    hand = hand_point(name)
    hand = (hand[0] + 0.5, hand[1] + 0.5)
    if pose.get("board") is not None:
        bx, by, ba = pose["board"]
        paint_board(img, bx, by, ba, slide=pose.get("slide", False))
    elbow = pose["arm"][0]
    in_front = pose.get("arm_in_front", False)
    if not in_front:
        _arm(img, pose["shoulder"], elbow, hand, near=False)
    knee, ankle = pose["far_leg"]
    _leg(img, pose["hip"], knee, ankle, near=False, facing=facing)
    _torso(img, pose["shoulder"], pose["hip"])
    knee, ankle = pose["near_leg"]
    _leg(img, pose["hip"], knee, ankle, near=True, facing=facing)
    # the neck joins head and shoulders
    neck = capsule_mask(img.shape, *pose["shoulder"], *pose["head"], 2.0)
    paint(img, neck & (img == 0), "skin_dark")
    _head(img, pose["head"], facing, pose.get("shocked", False))
    oelbow, ohand = pose["other_arm"]
    _arm(img, pose["shoulder"], oelbow, (ohand[0] + 0.5, ohand[1] + 0.5), near=not in_front)
    if in_front:
        _arm(img, pose["shoulder"], elbow, hand, near=True)
    if "stars" in pose:
        _stars(img, pose["head"], pose["stars"])
    outline(img, "ink")
    return img


FRAME_ORDER = ["idle", "push_0", "push_1", "push_2", "crouch_0", "crouch_1", "crouch_2",
               "ollie_0", "ollie_1", "ollie_fall_0", "ollie_fall_1", "boardslide_0",
               "boardslide_1", "bail", "bail_land_0", "bail_land_1"]


def frames():
    """(x, y, picture) of every frame on the sheet."""
    out = []
    for name in FRAME_ORDER:
        u, v, _, _ = ACTION_POINTS[name]
        out.append((int(u * 512), int(v * 512), paint_frame(name)))
    return out
