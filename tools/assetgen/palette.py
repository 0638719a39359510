"""The one palette every picture of the game is drawn in.

Pictures are painted as arrays of palette indices (0 is transparent) and only
turned into RGBA at the end, so no colour outside this list can slip in.
"""

COLOURS = [
    ("clear", (0, 0, 0, 0)),
    # outlines and shadows: warm plum instead of black
    ("ink", (38, 24, 36, 255)),
    ("ink_soft", (66, 40, 56, 255)),
    ("plum", (98, 58, 80, 255)),
    # asphalt, a warm grey-violet
    ("asphalt_dark", (74, 62, 78, 255)),
    ("asphalt", (94, 80, 96, 255)),
    ("asphalt_light", (114, 98, 112, 255)),
    ("asphalt_pale", (138, 120, 130, 255)),
    # paving stones and concrete
    ("stone_dark", (142, 106, 92, 255)),
    ("stone", (184, 144, 116, 255)),
    ("stone_light", (212, 176, 138, 255)),
    ("stone_pale", (234, 206, 160, 255)),
    # bricks and terracotta
    ("brick_dark", (112, 44, 44, 255)),
    ("brick", (160, 68, 52, 255)),
    ("brick_light", (196, 98, 66, 255)),
    # wood of the ramps, the board and the trunks
    ("wood_dark", (110, 66, 44, 255)),
    ("wood", (168, 106, 60, 255)),
    ("wood_light", (214, 152, 86, 255)),
    ("wood_pale", (238, 194, 120, 255)),
    # leaves
    ("leaf_dark", (40, 78, 52, 255)),
    ("leaf", (62, 114, 58, 255)),
    ("leaf_light", (106, 156, 70, 255)),
    ("leaf_pale", (166, 196, 92, 255)),
    # pomegranates
    ("fruit_dark", (116, 22, 44, 255)),
    ("fruit", (184, 36, 52, 255)),
    ("fruit_light", (232, 82, 78, 255)),
    ("fruit_pale", (255, 156, 128, 255)),
    # soil
    ("soil_dark", (72, 44, 36, 255)),
    ("soil", (106, 68, 48, 255)),
    # skin
    ("skin_dark", (180, 106, 74, 255)),
    ("skin", (226, 152, 108, 255)),
    # the skater's shirt, and metal
    ("teal_dark", (30, 90, 100, 255)),
    ("teal", (46, 138, 140, 255)),
    ("teal_light", (104, 196, 176, 255)),
    # the skater's trousers
    ("denim_dark", (46, 48, 86, 255)),
    ("denim", (70, 76, 124, 255)),
    # light
    ("cream", (255, 238, 206, 255)),
    ("white", (255, 252, 240, 255)),
    ("sun", (255, 210, 104, 255)),
    ("gold", (246, 166, 60, 255)),
    ("orange", (232, 112, 56, 255)),
    # sky of the title picture
    ("sky_high", (120, 72, 118, 255)),
    ("sky_mid", (196, 96, 114, 255)),
    ("sky_low", (244, 142, 108, 255)),
    ("sky_glow", (255, 186, 120, 255)),
    # water
    ("water_dark", (40, 96, 160, 255)),
    ("water", (72, 150, 214, 255)),
    ("water_light", (160, 214, 246, 255)),
    # burlap of the seed bag
    ("burlap_dark", (140, 100, 60, 255)),
    ("burlap", (192, 150, 92, 255)),
    ("burlap_light", (222, 190, 128, 255)),
]

INDEX = {name: i for i, (name, _) in enumerate(COLOURS)}
RGBA = [rgba for _, rgba in COLOURS]


def c(name):
    """Palette index of a colour name."""
    return INDEX[name]
