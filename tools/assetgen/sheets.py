"""The two sprite sheets of package "common"."""

import os

import numpy as np

from backdrop import backdrop
from objects_sheet import objects_sheet
from png_out import write_png
from tiles import tiles_upper_half


def tiles_sheet():
    return np.vstack([tiles_upper_half(), backdrop()])


def write_sheets(package_dir):
    folder = os.path.join(package_dir, "sheets")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "objects.png"), objects_sheet())
    write_png(os.path.join(folder, "tiles.png"), tiles_sheet())
