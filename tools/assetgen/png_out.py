"""Writing sheets as 8-bit RGBA PNG files with nothing in them that changes
from run to run."""

from PIL import Image

from canvas import to_rgba


def write_png(path, indexed):
    image = Image.fromarray(to_rgba(indexed), "RGBA")
    image.save(path, format="PNG", optimize=False, compress_level=9)
