"""Composes 384 x 224 pictures of the title screen and of a moment of play
from the generated sheets, the way the game's drawers place them, so the art
can be judged together. Usage: preview.py PACKAGE_DIR OUT_DIR"""

import os
import sys

import numpy as np
from PIL import Image

# The street as the game compiles it in: layers 0..3 (top to ground), rows
# 0..9, columns 0..47; only the non-empty cells are listed per layer.
_GROUND = """\
5 25 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 32 5
5 24 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 24 5
5 26 27 28 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 29 30 31 5
4 24 24 24 47 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 48 24 24 24 4
1 33 34 35 49 1 1 1 1 7 8 8 7 1 2 1 1 1 1 3 1 1 1 2 1 1 1 1 2 3 1 1 1 2 1 1 1 1 1 1 1 1 3 50 36 37 38 1
3 33 34 35 49 1 1 20 21 22 21 23 2 3 1 1 1 1 1 1 1 1 1 1 1 1 7 7 7 8 7 7 8 7 7 7 8 7 1 1 1 1 1 50 36 37 38 1
1 24 24 24 49 1 1 2 1 3 1 1 1 1 2 1 1 1 1 2 1 1 1 2 1 2 1 20 21 22 21 23 1 1 1 1 1 1 1 1 2 1 1 50 24 24 24 1
1 39 34 35 49 1 1 20 21 22 21 23 1 1 1 2 1 20 21 22 21 23 1 1 3 1 2 1 1 1 1 1 1 2 1 1 20 21 22 21 23 3 2 50 36 37 46 1
1 24 24 24 49 1 1 1 1 1 1 1 1 1 2 3 1 1 3 1 1 2 2 1 1 1 1 20 21 22 21 23 2 1 2 1 1 1 1 2 1 1 1 50 24 24 24 3
6 40 41 42 51 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 6 52 43 44 45 6"""

# (layer, row, column, value) of every raised cell
_RAISED = []
for _layer in (0, 1, 2):
    for _row in range(3, 10):
        _RAISED += [(_layer, _row, 0, 12 if _row == 3 else 11), (_layer, _row, 47, 12 if _row == 3 else 11)]
_RAISED += [(1, 3, x, 12) for x in (32, 33, 34)] + [(1, 3, 35, 10)]
_RAISED += [(1, 4, x, 11) for x in (32, 33, 34)] + [(1, 4, 35, 9)]
_RAISED += [(2, 3, x, 10) for x in (9, 10, 11, 12)]
_RAISED += [(2, 3, x, 12) for x in range(26, 37) if x != 31] + [(2, 3, 31, 16), (2, 3, 37, 10)]
_RAISED += [(2, 4, x, 11) for x in range(26, 37) if x != 31] + [(2, 4, 31, 15), (2, 4, 37, 9)]
_RAISED += [(2, 6, 16, 17)] + [(2, 6, x, 18) for x in range(17, 23)] + [(2, 6, 23, 19)]
_RAISED += [(2, r, x, 10) for r in (8, 9) for x in (14, 15)]


def tile_layers():
    layers = np.zeros((4, 10, 48), dtype=int)
    for r, line in enumerate(_GROUND.splitlines()):
        layers[3, r, :] = [int(v) for v in line.split()]
    for layer, row, col, v in _RAISED:
        layers[layer, row, col] = v
    return layers


class Screen:
    def __init__(self):
        self.rgb = np.zeros((224, 384, 3), dtype=np.float64)

    def draw(self, sheet, src, dst_x, dst_y, w, h, alpha=1.0):
        """Sheet rectangle src = (x, y, sw, sh) drawn at (dst_x, dst_y) with
        size (w, h); negative w mirrors; nearest sampling."""
        sx, sy, sw, sh = src
        mirror = w < 0
        w = abs(w)
        for oy in range(int(round(h))):
            py = dst_y + oy
            if py < 0 or py >= 224:
                continue
            ty = sy + int(oy * sh / h)
            for ox in range(int(round(w))):
                px = dst_x + ox
                if px < 0 or px >= 384:
                    continue
                tx = sx + int((w - 1 - ox if mirror else ox) * sw / w)
                r, g, b, a = sheet[ty, tx]
                a = a / 255.0 * alpha
                if a > 0:
                    self.rgb[py, px] = self.rgb[py, px] * (1 - a) + np.array([r, g, b]) * a

    def image(self):
        return Image.fromarray(self.rgb.clip(0, 255).astype(np.uint8), "RGB")


LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789.,!?:-+/[]"


def text(screen, objects, s, x, y, scale=1.0):
    pen_x, pen_y = x, y
    for ch in s:
        if ch == "\n":
            pen_x, pen_y = x, pen_y + 16 * scale
            continue
        if ch in LETTERS:
            n = LETTERS.index(ch)
            screen.draw(objects, (8 * n, 448, 8, 16), int(pen_x), int(pen_y), 8 * scale, 16 * scale)
        pen_x += 8 * scale


def digits(screen, objects, s, x, y):
    for i, ch in enumerate(s):
        if ch.isdigit():
            screen.draw(objects, (16 * int(ch), 480, 16, 16), x + 16 * i, y, 16, 16)


def title(objects, tiles, out):
    screen = Screen()
    screen.draw(tiles, (0, 256, 512, 256), 192 - 256, 112 - 128, 512, 256)
    for cx, page in ((96, "grovewheel\n\nby tobrin\nfor quessel"), (288, "ride by trees\nto harvest\npomegranates")):
        screen.draw(objects, (0, 320, 128, 128), cx - 64, 32, 128, 128, alpha=0.75)
        text(screen, objects, page, cx - 56, 52)
    screen.draw(objects, (128, 320, 32, 32), 96 - 16, 168 - 16, 32, 32)
    screen.draw(objects, (128 + 64, 320, 32, 32), 288 - 16, 168 - 16, -32, 32)
    screen.image().save(out)


# Three moments of play: (camera x, camera y, sprites as (x, y, z, rect,
# origin, mirrored)).
_SKATER_ORIGIN = (0.5, 0.59375)
_SCENES = {
    "trees": (400, 150, [
        (600, 272, 80, (64, 0, 64, 128), _SKATER_ORIGIN, False),
        (614, 274, 82, (160, 288, 32, 32), (0.71875, 0.5), False),
        (589, 274, 88, (192, 256, 32, 32), (0.5, 0.5), False),
        (576, 275, 92, (192, 256, 32, 32), (0.5, 0.5), False),
        (560, 240, 64, (64, 256, 64, 64), (0.5, 0.5), False),
        (592, 240, 64, (0, 256, 64, 64), (0.5, 0.5), False),
        (624, 240, 64, (256, 256, 32, 32), (0.5, 0.5), False),
        (656, 240, 64, (224, 256, 32, 32), (0.5, 0.5), False),
        (688, 240, 64, (288, 256, 32, 32), (0.5, 0.5), False),
        (568, 192, 46, (128, 256, 32, 32), (0.5, 0.5), False),
        (616, 192, 42, (128, 256, 32, 32), (0.5, 0.5), False),
        (664, 192, 41, (128, 256, 32, 32), (0.5, 0.5), False),
        (712, 192, 45, (128, 256, 32, 32), (0.5, 0.5), False),
        (700, 196, 62, (192, 128, 64, 128), _SKATER_ORIGIN, False),
        (480, 288, 72, (128, 288, 32, 32), (0.5, 0.5), False),
        (650, 250, 70, (160, 256, 32, 32), (0.5, 0.5), False),
    ]),
    "left_pipe": (0, 200, [
        (96, 230, 30, (0, 128, 64, 128), _SKATER_ORIGIN, True),
        (240, 240, 64, (64, 256, 64, 64), (0.5, 0.5), False),
        (272, 240, 64, (64, 256, 64, 64), (0.5, 0.5), False),
        (304, 240, 64, (0, 256, 64, 64), (0.5, 0.5), False),
        (336, 176, 64, (64, 256, 64, 64), (0.5, 0.5), False),
        (368, 176, 64, (256, 256, 32, 32), (0.5, 0.5), False),
        (320, 112, 68, (128, 256, 32, 32), (0.5, 0.5), False),
        (200, 280, 40, (320, 256, 64, 64), (0.5, 0.5), False),
        (160, 300, 90, (384, 256, 64, 32), (0.5, 0.5), False),
    ]),
    "right_end": (1152, 120, [
        (1330, 200, 80, (448, 0, 64, 128), _SKATER_ORIGIN, True),
        (1232, 240, 64, (64, 256, 64, 64), (0.5, 0.5), False),
        (1264, 240, 64, (64, 256, 64, 64), (0.5, 0.5), False),
        (1296, 240, 64, (0, 256, 64, 64), (0.5, 0.5), False),
        (1200, 240, 64, (256, 256, 32, 32), (0.5, 0.5), False),
        (1168, 240, 64, (288, 256, 32, 32), (0.5, 0.5), False),
        (1200, 282, 82, (320, 128, 64, 128), _SKATER_ORIGIN, False),
    ]),
}


def play(objects, tiles, scene, out):
    screen = Screen()
    layers = tile_layers()
    cam_x, cam_y, sprites = _SCENES[scene]
    sprites = sorted(sprites, key=lambda s: s[1])
    row = 0

    def draw_row(r):
        for layer in (3, 2, 1, 0):
            for col in range(48):
                v = layers[layer, r, col]
                if v:
                    sx, sy = ((v - 1) % 16) * 32, ((v - 1) // 16) * 64
                    screen.draw(tiles, (sx, sy, 32, 64), 32 * col - cam_x, 32 * r + 32 * layer - cam_y, 32, 64)

    for x, y, z, rect, origin, mirror in sprites:
        while row < (y + 10.0) * 0.03125 and row <= 9:
            draw_row(row)
            row += 1
        w, h = rect[2], rect[3]
        px = round(x) - cam_x - round(origin[0] * w)
        py = round(y + z) - cam_y - round(origin[1] * h)
        screen.draw(objects, rect, px, py, -w if mirror else w, h)
    while row <= 9:
        draw_row(row)
        row += 1
    text(screen, objects, "seeds: 118", 8, 8)
    screen.draw(objects, (0, 464, 32, 16), 176, 0, 32, 16)
    digits(screen, objects, "87", 176, 16)
    text(screen, objects, "30 []".rjust(10), 296, 8)
    screen.image().save(out)


def main():
    package, out_dir = sys.argv[1], sys.argv[2]
    objects = np.array(Image.open(os.path.join(package, "sheets", "objects.png")).convert("RGBA"))
    tiles = np.array(Image.open(os.path.join(package, "sheets", "tiles.png")).convert("RGBA"))
    os.makedirs(out_dir, exist_ok=True)
    title(objects, tiles, os.path.join(out_dir, "preview-title.png"))
    for scene in _SCENES:
        play(objects, tiles, scene, os.path.join(out_dir, "preview-play-%s.png" % scene))


if __name__ == "__main__":
    main()
