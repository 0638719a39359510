"""Layout of objects.png (512 x 512): where every picture of the game's
animation tables and fonts lies."""

import hud
import props
import skater
from canvas import blank, stamp


def objects_sheet():
    sheet = blank(512, 512)
    for x, y, img in skater.frames():
        stamp(sheet, img, x, y)
    placements = [
        (0, 256, props.tree(with_fruit=False)),
        (64, 256, props.tree(with_fruit=True)),
        (128, 256, props.seed_bag()),
        (160, 256, props.seed()),
        (192, 256, props.water_drop()),
        (224, 256, props.spot_seeded()),
        (256, 256, props.spot_sprout()),
        (288, 256, props.spot_bare()),
        (320, 256, props.knocked_fruit()),
        (384, 256, props.board()),
        (384, 288, props.board_flipped()),
        (128, 288, props.can_standing()),
        (160, 288, props.can_held()),
        (0, 320, hud.text_box()),
        (0, 464, hud.clock_box()),
    ]
    for frame in range(4):
        placements.append((128 + 32 * frame, 320, props.title_bounce(frame)))
    for i, glyph in enumerate(hud.letter_glyphs()):
        placements.append((8 * i, 448, glyph))
    for i, glyph in enumerate(hud.digit_glyphs()):
        placements.append((16 * i, 480, glyph))
    for x, y, img in placements:
        stamp(sheet, img, x, y)
    return sheet
