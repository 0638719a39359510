"""The tile pictures: cell ((v - 1) mod 16, (v - 1) div 16) of the upper
half of tiles.png shows tile value v as a 32 x 64 picture, the block's top
face in the upper 32 rows and its front face in the lower 32.

Ground tiles (layer 3 of the map) show their front face only in the map's
front row; raised blocks show theirs wherever nothing stands in front.
"""

import numpy as np

from canvas import blank, capsule_mask, disc_mask, edge, outline, paint, polygon_mask, rect_mask, shaded
from palette import c
from props import pomegranate

S = 32


def _rng(value, salt=0):
    return np.random.default_rng(1000 + value * 17 + salt)


def _speckle(face, rng, colours, share, mask=None):
    h, w = face.shape
    pick = rng.random((h, w))
    which = rng.integers(0, len(colours), (h, w))
    for i, colour in enumerate(colours):
        m = (pick < share) & (which == i)
        if mask is not None:
            m &= mask
        face[m] = c(colour)


def asphalt(value):
    face = np.full((S, S), c("asphalt"), dtype=np.uint8)
    rng = _rng(value)
    _speckle(face, rng, ["asphalt_dark", "asphalt_light", "asphalt_dark"], 0.16)
    _speckle(face, rng, ["asphalt_pale"], 0.015)
    return face


def asphalt_cracked(value):
    face = asphalt(value)
    pts = [(3, 9), (9, 12), (13, 11), (18, 16), (17, 20), (23, 23), (28, 22)]
    crack = np.zeros(face.shape, dtype=bool)
    for a, b in zip(pts, pts[1:]):
        crack |= capsule_mask(face.shape, *a, *b, 0.55)
    crack |= capsule_mask(face.shape, 13, 11, 12, 5, 0.5) | capsule_mask(face.shape, 18, 16, 22, 14, 0.5)
    paint(face, crack, "ink_soft")
    paint(face, edge(crack, 0, 1) & ~crack | (np.roll(crack, 1, axis=0) & ~crack), "asphalt_light")
    return face


def asphalt_manhole(value):
    face = asphalt(value)
    lid = disc_mask(face.shape, 16, 16, 11, 8)
    paint(face, lid, "asphalt_dark")
    inner = disc_mask(face.shape, 16, 16, 9, 6.4)
    paint(face, inner, "asphalt_light")
    ys, xs = np.mgrid[0:S, 0:S]
    paint(face, inner & (((xs + ys) % 4 == 0) | ((xs - ys) % 4 == 0)), "asphalt_dark")
    paint(face, edge(lid, 0, -1), "ink_soft")
    paint(face, edge(lid, 0, 1), "asphalt_pale")
    return face


def paving(value, rows=range(0, S)):
    """Sidewalk slabs, 16 x 16, each lit on its upper left."""
    face = np.full((S, S), c("stone"), dtype=np.uint8)
    rng = _rng(value, 3)
    for sy in (0, 16):
        for sx in (0, 16):
            slab = rect_mask(face.shape, sx, sy, 16, 16)
            tone = ["stone", "stone_light", "stone"][(sx // 16 + sy // 16 * 2 + value) % 3]
            paint(face, slab, tone)
            paint(face, rect_mask(face.shape, sx, sy, 16, 1) | rect_mask(face.shape, sx, sy, 1, 16), "stone_pale")
            paint(face, rect_mask(face.shape, sx, sy + 15, 16, 1) | rect_mask(face.shape, sx + 15, sy, 1, 16), "stone_dark")
    _speckle(face, rng, ["stone_dark", "stone_pale"], 0.05)
    return face


def ground_front():
    """The cut face of the ground slab: stone courses over dark earth."""
    face = np.full((S, S), c("stone_dark"), dtype=np.uint8)
    ys, xs = np.mgrid[0:S, 0:S]
    paint(face, ys < 2, "stone")
    joints = ((ys == 11) | ((ys < 11) & ((xs + 8) % 16 == 0)) | ((ys > 11) & (ys < 20) & (xs % 16 == 0)))
    paint(face, joints, "plum")
    paint(face, ys == 20, "ink_soft")
    soil = ys > 20
    paint(face, soil, "soil_dark")
    rng = _rng(99)
    _speckle(face, rng, ["soil", "stone_dark"], 0.12, soil)
    return face


def curb_back(value):
    """Row between the back sidewalk and the street: slabs, the curb's top and
    its face, then the gutter."""
    face = paving(value)
    face[20:23, :] = c("stone_pale")
    face[23, :] = c("stone_light")
    face[24:27, :] = c("stone_dark")
    face[26, :] = c("plum")
    gutter = asphalt(value)
    face[27:, :] = gutter[27:, :]
    face[27, :] = c("ink_soft")
    face[20, ::16] = c("stone_dark")
    face[24:26, 8::16] = c("plum")
    return face


def curb_front(value):
    """The map's front row: the street's edge, the front curb and a strip of
    sidewalk."""
    face = asphalt(value)
    face[18, :] = c("asphalt_dark")
    face[19:22, :] = c("stone_pale")
    face[22:24, :] = c("stone_light")
    face[24, :] = c("stone")
    slabs = paving(value)
    face[25:, :] = slabs[:7, :]
    face[19:24, ::16] = c("stone")
    return face


def lane_mark(value, worn):
    face = asphalt(value)
    dash = rect_mask(face.shape, 4, 14, 24, 4)
    if worn:
        # paint worn away in two chips, with the asphalt showing through
        dash &= ~(rect_mask(face.shape, 10, 14, 3, 2) | rect_mask(face.shape, 19, 16, 5, 2)
                  | rect_mask(face.shape, 25, 14, 3, 4))
    paint(face, dash, "cream")
    paint(face, dash & edge(dash, 0, 1), "stone_light")
    if worn:
        paint(face, dash & rect_mask(face.shape, 14, 15, 4, 1), "stone_light")
    return face


def _bricks(h, offset=0):
    face = np.full((h, S), c("brick"), dtype=np.uint8)
    ys, xs = np.mgrid[0:h, 0:S]
    course = (ys + offset) // 8
    mortar = ((ys + offset) % 8 == 7) | (((xs + (course % 2) * 8) % 16) == 15)
    lit = ((ys + offset) % 8 == 0) & ~mortar
    paint(face, lit, "brick_light")
    rng = np.random.default_rng(42 + offset)
    dark = ~mortar & (rng.random((h, S)) < 0.07)
    paint(face, dark, "brick_dark")
    paint(face, mortar, "plum")
    return face


def coping(back_edge, front_edge, value):
    """Top of a wall or block: capping stones, joints every 16 pixels."""
    face = np.full((S, S), c("stone_light"), dtype=np.uint8)
    rng = _rng(value, 7)
    _speckle(face, rng, ["stone", "stone_pale"], 0.08)
    face[:, 0] = c("stone_pale")
    face[:, 15] = c("stone")
    face[:, 16] = c("stone_pale")
    face[:, 31] = c("stone")
    if back_edge:
        face[0, :] = c("stone_dark")
        face[1, :] = c("stone_pale")
    if front_edge:
        face[30, :] = c("stone_pale")
        face[31, :] = c("stone")
    return face


def wall_front(value, mural=False):
    face = _bricks(S)
    face[0, :] = c("stone")
    face[1, :] = c("brick_dark")
    if mural:
        frame = rect_mask(face.shape, 5, 5, 22, 22)
        paint(face, frame, "wood_dark")
        inner = rect_mask(face.shape, 7, 7, 18, 18)
        paint(face, inner, "sky_low")
        paint(face, inner & (np.mgrid[0:S, 0:S][0] > 19), "leaf")
        art = blank(S, S)
        pomegranate(art, 16, 16.5, 5.0)
        paint(face, art > 0, 0)
        face[art > 0] = art[art > 0]
        paint(face, edge(frame, 0, 1) & ~inner, "ink_soft")
    return face


def vent_top(value):
    face = coping(True, False, value)
    grate = rect_mask(face.shape, 8, 9, 16, 13)
    paint(face, grate, "asphalt_dark")
    ys, xs = np.mgrid[0:S, 0:S]
    paint(face, grate & (xs % 3 == 0), "asphalt_pale")
    paint(face, edge(grate, 0, -1) | edge(grate, -1, 0), "ink_soft")
    paint(face, edge(grate, 0, 1) | edge(grate, 1, 0), "stone_pale")
    return face


def half_block(top, front):
    """A block filling the lower half of its cell: nothing in the upper 16
    rows, its top face below them and a 16-pixel front face."""
    cell = blank(S, 2 * S)
    cell[16:48, :] = top
    cell[48:64, :] = front
    return cell


def ledge():
    """A concrete skate ledge with a steel edge along its front."""
    top = np.full((S, S), c("stone_light"), dtype=np.uint8)
    rng = _rng(10)
    _speckle(top, rng, ["stone", "stone_pale"], 0.1)
    top[0, :] = c("stone_pale")
    top[29, :] = c("teal_light")
    top[30:, :] = c("teal_dark")
    front = np.full((16, S), c("stone"), dtype=np.uint8)
    _speckle(front, rng, ["stone_dark", "stone_light"], 0.1)
    front[0, :] = c("teal")
    front[15, :] = c("stone_dark")
    front[:, 0] = c("stone_dark")
    return half_block(top, front)


def brick_step():
    top = coping(False, True, 9)
    front = _bricks(16)
    front[0, :] = c("stone")
    return half_block(top, front)


def bench():
    top = np.full((S, S), c("wood_light"), dtype=np.uint8)
    ys, xs = np.mgrid[0:S, 0:S]
    paint(top, ys % 8 == 7, "wood")
    paint(top, (ys % 8 == 0), "wood_pale")
    front = np.full((16, S), c("wood"), dtype=np.uint8)
    front[0:3, :] = c("wood_light")
    front[3, :] = c("wood_dark")
    front[4:, :] = 0
    for x in (3, 26):
        front[4:, x:x + 3] = c("asphalt_dark")
        front[4:, x] = c("asphalt_pale")
    return half_block(top, front)


def crate():
    top = np.full((S, S), c("wood"), dtype=np.uint8)
    ys, xs = np.mgrid[0:S, 0:S]
    paint(top, (xs % 8 == 0) | (ys < 2) | (ys > 29), "wood_dark")
    paint(top, xs % 8 == 1, "wood_light")
    front = np.full((16, S), c("wood_light"), dtype=np.uint8)
    fys, fxs = np.mgrid[0:16, 0:S]
    paint(front, (fys == 0) | (fys == 15) | (fxs < 2) | (fxs > 29), "wood_dark")
    paint(front, capsule_mask(front.shape, 2, 14, 30, 2, 0.8), "wood")
    return half_block(top, front)


def rail(start_post, end_post, bar_from, bar_to, mid_post):
    """A round grind rail along the back edge of the cell: its bar's top is
    14 below the cell's top and its posts stand on the ground 32 below."""
    cell = blank(S, 2 * S)
    bar = rect_mask(cell.shape, bar_from, 14, bar_to - bar_from, 4)
    posts = np.zeros(cell.shape, dtype=bool)
    for x in [p for p in (start_post, end_post, mid_post) if p is not None]:
        posts |= rect_mask(cell.shape, x, 17, 3, 18)
        posts |= rect_mask(cell.shape, x - 1, 34, 5, 2)
    shaded(cell, posts, "asphalt_light", "asphalt_pale", "asphalt_dark")
    paint(cell, bar, "teal")
    cell[14, bar_from:bar_to] = c("white")
    cell[15, bar_from:bar_to] = c("teal_light")
    cell[17, bar_from:bar_to] = c("teal_dark")
    outline(cell)
    return cell


def tree_bed(value, left_end, right_end, flowers):
    """Ground with a planting bed: dark soil behind a low stone border."""
    face = np.full((S, S), c("soil"), dtype=np.uint8)
    rng = _rng(value, 11)
    _speckle(face, rng, ["soil_dark", "wood_dark", "soil_dark"], 0.22)
    ys, xs = np.mgrid[0:S, 0:S]
    paint(face, (ys % 6 == 4) & (rng.random((S, S)) < 0.5), "soil_dark")
    face[0, :] = c("soil_dark")
    face[26:29, :] = c("stone_light")
    face[26, :] = c("stone_pale")
    face[29:31, :] = c("stone_dark")
    face[31, :] = c("ink_soft")
    face[26:31, 15] = c("stone")
    if left_end:
        face[0:29, 0:3] = c("stone_light")
        face[0:29, 0] = c("stone_pale")
        face[2:26, 3] = c("soil_dark")
    if right_end:
        face[0:29, 29:32] = c("stone")
        face[0:29, 31] = c("stone_dark")
        face[2:26, 28] = c("soil_dark")
    for gx, gy in [(7, 22), (21, 19), (12, 9)]:
        face[gy, gx] = c("leaf_light")
        face[gy - 1, gx] = c("leaf")
        face[gy - 1, gx + 1] = c("leaf_light")
    if flowers:
        for fx, fy in [(9, 16), (23, 12), (17, 21)]:
            face[fy - 1, fx] = c("leaf")
            face[fy, fx] = c("leaf")
            for dx, dy in ((0, -2), (-1, -3), (1, -3), (0, -4)):
                face[fy + dy, fx + dx] = c("fruit_light")
            face[fy - 3, fx] = c("sun")
    return face


def ground(top, front=None):
    cell = np.zeros((2 * S, S), dtype=np.uint8)
    cell[:S, :] = top
    cell[S:, :] = ground_front() if front is None else front
    return cell


# The quarter pipes. The ramp's face is plywood in planks that run across
# the street; the pictures are drawn for the left pipe and mirrored for the
# right one.

def ramp_surface(variant=None):
    face = np.full((S, S), c("wood_light"), dtype=np.uint8)
    ys, xs = np.mgrid[0:S, 0:S]
    # planks in two tones, so the face does not read as one flat sheet
    paint(face, (xs // 8) % 2 == 1, "wood_pale")
    paint(face, xs % 8 == 7, "wood")
    paint(face, xs % 8 == 0, "wood_pale")
    rng = _rng(24, 2)
    grain = (rng.random((S, S)) < 0.05) & (xs % 8 > 1) & (xs % 8 < 6)
    paint(face, grain, "wood")
    # screw heads where the planks meet the frame
    for y in (3, 19):
        face[y, 3::8] = c("wood_dark")
    if variant in ("marks", "sticker"):
        # wheel marks in the direction of travel
        for y, strength in ((11, 0.75), (12, 0.9), (23, 0.6)):
            streak = (ys == y) & (rng.random((S, S)) < strength)
            paint(face, streak, "wood")
        paint(face, (ys == 12) & (rng.random((S, S)) < 0.35), "wood_dark")
    if variant == "sticker":
        sticker = disc_mask(face.shape, 20, 24, 5.5)
        paint(face, sticker, "cream")
        art = blank(S, S)
        pomegranate(art, 20, 24.5, 3.2)
        face[art > 0] = art[art > 0]
        paint(face, edge(sticker, 0, 1) | edge(sticker, 1, 0), "stone_light")
    return face


def _frame_edge(face, mask_above, colour_line="teal_dark"):
    """Steel edging where the ramp ends at its back: a line along the border
    between the pavement (mask_above) and the ramp."""
    below = ~mask_above
    line = below & np.roll(mask_above, 1, axis=0)
    line[0, :] = False
    paint(face, line, "teal_light")
    paint(face, np.roll(line, 1, axis=0) & below, colour_line)


def ramp_back(profile_y, pavement_value):
    """Back edge of the ramp: pavement above the curve profile_y(x), ramp
    below it."""
    face = ramp_surface()
    pave = paving(pavement_value)
    ys, xs = np.mgrid[0:S, 0:S]
    above = ys < np.array([profile_y(x) for x in range(S)])[None, :]
    face[above] = pave[above]
    _frame_edge(face, above)
    return face


def _profile(x):
    """Front edge of the pipe in the map's front row, over its three columns
    (x 0 at the lip to 96 at the bottom); y in the 64 rows of top and front
    face together: a quarter ellipse, steep at the lip."""
    t = min(max((96.0 - x) / 96.0, 0.0), 1.0)
    return 64.0 * np.sqrt(1.0 - t * t)


def ramp_front(column):
    """One of the three front-row pieces: the ramp's face above the curve,
    its side panel below, framed in steel."""
    cell = np.zeros((2 * S, S), dtype=np.uint8)
    surface = ramp_surface()
    cell[:S, :] = surface
    cell[S:, :] = surface
    ys, xs = np.mgrid[0:2 * S, 0:S]
    edge_y = np.array([_profile(column * S + x + 0.5) for x in range(S)])[None, :]
    side = ys >= edge_y
    panel = np.full(cell.shape, c("wood"), dtype=np.uint8)
    # the side panel: plywood with a frame of struts
    gx = xs + column * S
    paint(panel, (gx % 24 == 0) | (ys % 16 == 15), "wood_dark")
    paint(panel, (gx % 24 == 1), "wood_light")
    cell[side] = panel[side]
    band = side & (ys < edge_y + 2)
    paint(cell, band, "teal_dark")
    paint(cell, side & (ys < edge_y + 1), "teal_light")
    # the bottom of the side meets the ground's cut face
    earth = ground_front()
    cell[S + 21:, :] = earth[21:, :]
    return cell


def bottom_plate(top, front=None, right=False):
    """Where the ramp meets the street: a steel plate along the cell's
    side towards the ramp."""
    cell = ground(top, front)
    x0 = S - 6 if right else 0
    plate = rect_mask((S, S), x0, 0, 6, S)
    face = cell[:S]
    paint(face, plate, "teal")
    ys, xs = np.mgrid[0:S, 0:S]
    paint(face, plate & (xs == (S - 1 if right else 0)), "teal_light")
    paint(face, plate & (xs == (S - 6 if right else 5)), "teal_dark")
    paint(face, plate & (ys % 8 == 4) & (xs == (S - 3 if right else 2)), "teal_dark")
    return cell


def _mirror(cell):
    return cell[:, ::-1].copy()


def tile_cells():
    """Picture of every tile value 1 to 52."""
    t = {}
    t[1] = ground(asphalt(1))
    t[2] = ground(asphalt_cracked(2))
    t[3] = ground(asphalt_manhole(3))
    t[4] = ground(curb_back(4))
    t[5] = ground(paving(5))
    t[6] = ground(curb_front(6))
    t[7] = ground(lane_mark(7, worn=False))
    t[8] = ground(lane_mark(8, worn=True))
    t[9] = brick_step()
    t[10] = ledge()
    t[11] = ground(coping(False, True, 11), wall_front(11))
    t[12] = ground(coping(True, False, 12), wall_front(12))
    t[13] = bench()
    t[14] = crate()
    t[15] = ground(coping(False, True, 15), wall_front(15, mural=True))
    t[16] = ground(vent_top(16), wall_front(16))
    t[17] = rail(start_post=16, end_post=None, bar_from=16, bar_to=32, mid_post=None)
    t[18] = rail(start_post=None, end_post=None, bar_from=0, bar_to=32, mid_post=15)
    t[19] = rail(start_post=None, end_post=27, bar_from=0, bar_to=30, mid_post=None)
    t[20] = ground(tree_bed(20, True, False, False))
    t[21] = ground(tree_bed(21, False, False, False))
    t[22] = ground(tree_bed(22, False, False, True))
    t[23] = ground(tree_bed(23, False, True, False))
    # the left pipe; every piece but the plain face has a mirrored twin
    t[24] = ground(ramp_surface())
    left = {
        25: ground(ramp_back(lambda x: 16 if x < 18 else 16 + (x - 17) * 16 / 14, 25)),
        26: ground(ramp_surface("marks")),
        27: ground(ramp_back(lambda x: 25.3 * (1 - (1 - x / 32) ** 2), 27)),
        28: ground(ramp_back(lambda x: 25.3 + 6.7 * (x / 32) ** 0.5, 28)),
        33: ground(ramp_surface("marks")),
        34: ground(ramp_surface("marks")),
        35: ground(ramp_surface("marks")),
        39: ground(ramp_surface("sticker")),
        40: ramp_front(0),
        41: ramp_front(1),
        42: ramp_front(2),
        47: bottom_plate(curb_back(47)),
        49: bottom_plate(asphalt(49)),
        51: bottom_plate(curb_front(51)),
    }
    twins = {25: 32, 26: 31, 27: 30, 28: 29, 33: 38, 34: 37, 35: 36, 39: 46,
             40: 45, 41: 44, 42: 43, 47: 48, 49: 50, 51: 52}
    for v, cell in left.items():
        t[v] = cell
    for v, twin in twins.items():
        if v in (47, 49, 51):
            top = {47: curb_back(48), 49: asphalt(50), 51: curb_front(52)}[v]
            t[twin] = bottom_plate(top, right=True)
        else:
            t[twin] = _mirror(left[v])
    return t


def tiles_upper_half():
    half = np.zeros((256, 512), dtype=np.uint8)
    for v, cell in tile_cells().items():
        x, y = ((v - 1) % 16) * S, ((v - 1) // 16) * 2 * S
        half[y:y + 2 * S, x:x + S] = cell
    return half
