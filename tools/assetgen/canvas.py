"""Painting on arrays of palette indices.

Everything is painted at the final resolution: a pixel is in a shape when its
centre is, so shapes come out the same on every run and machine.
"""

import math

import numpy as np

from palette import RGBA, c


def blank(w, h):
    return np.zeros((h, w), dtype=np.uint8)


def _grid(shape):
    h, w = shape
    ys, xs = np.mgrid[0:h, 0:w]
    return xs + 0.5, ys + 0.5


def disc_mask(shape, cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    xs, ys = _grid(shape)
    return ((xs - cx) / rx) ** 2 + ((ys - cy) / ry) ** 2 <= 1.0


def capsule_mask(shape, x0, y0, x1, y1, r0, r1=None):
    """A limb: the points within a radius of a segment; the radius may taper."""
    r1 = r0 if r1 is None else r1
    xs, ys = _grid(shape)
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    if length2 == 0:
        t = np.zeros(shape)
    else:
        t = np.clip(((xs - x0) * dx + (ys - y0) * dy) / length2, 0.0, 1.0)
    px, py = x0 + t * dx, y0 + t * dy
    r = r0 + (r1 - r0) * t
    return (xs - px) ** 2 + (ys - py) ** 2 <= r * r


def polygon_mask(shape, points):
    """Even-odd fill of a polygon, sampled at pixel centres."""
    xs, ys = _grid(shape)
    inside = np.zeros(shape, dtype=bool)
    n = len(points)
    for i in range(n):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % n]
        if y0 == y1:
            continue
        crosses = (ys >= min(y0, y1)) & (ys < max(y0, y1))
        x_at = x0 + (ys - y0) * (x1 - x0) / (y1 - y0)
        inside ^= crosses & (xs < x_at)
    return inside


def rect_mask(shape, x, y, w, h):
    m = np.zeros(shape, dtype=bool)
    m[max(y, 0):max(y + h, 0), max(x, 0):max(x + w, 0)] = True
    return m


def shift(mask, dx, dy):
    """The mask moved by (dx, dy); what moves in from outside is empty."""
    out = np.zeros_like(mask)
    h, w = mask.shape
    out[max(dy, 0):h + min(dy, 0), max(dx, 0):w + min(dx, 0)] = \
        mask[max(-dy, 0):h + min(-dy, 0), max(-dx, 0):w + min(-dx, 0)]
    return out


def edge(mask, dx, dy):
    """Pixels of the mask whose neighbour at (dx, dy) lies outside it."""
    return mask & ~shift(mask, -dx, -dy)


def ring(mask):
    """Pixels outside the mask that touch it side by side."""
    grown = shift(mask, 1, 0) | shift(mask, -1, 0) | shift(mask, 0, 1) | shift(mask, 0, -1)
    return grown & ~mask


def paint(img, mask, colour):
    img[mask] = c(colour) if isinstance(colour, str) else colour


def shaded(img, mask, base, light=None, dark=None, dark_width=1):
    """Fill a shape lit from the upper left: a light rim towards the light and
    a dark rim on the far side, which is what gives the flat shapes volume."""
    paint(img, mask, base)
    if dark is not None:
        rim = np.zeros_like(mask)
        for k in range(1, dark_width + 1):
            rim |= edge(mask, k, 0) | edge(mask, 0, k)
        paint(img, rim, dark)
    if light is not None:
        paint(img, edge(mask, -1, 0) | edge(mask, 0, -1), light)


def outline(img, colour="ink"):
    """A one-pixel outline around everything painted so far."""
    paint(img, ring(img > 0), colour)


def separate(img, mask, colour="ink"):
    """Draw a line where a shape about to be painted meets painted pixels, so
    that a limb in front of the body stays readable."""
    paint(img, ring(mask) & (img > 0), colour)


def dither(mask, phase=0):
    """Checkerboard subset of a mask, for soft two-colour blends."""
    h, w = mask.shape
    ys, xs = np.mgrid[0:h, 0:w]
    return mask & (((xs + ys + phase) % 2) == 0)


def to_rgba(img):
    lut = np.array(RGBA, dtype=np.uint8)
    return lut[img]


def rotate_point(x, y, cx, cy, angle):
    ca, sa = math.cos(angle), math.sin(angle)
    return cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca


def from_rows(rows, key):
    """A small picture typed as text: one character per pixel, looked up in
    key (characters missing from it are transparent)."""
    h, w = len(rows), max(len(r) for r in rows)
    img = blank(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in key:
                img[y, x] = c(key[ch])
    return img


def stamp(dst, src, x, y):
    """Copy the painted pixels of src onto dst with its top-left at (x, y)."""
    h, w = src.shape
    region = dst[y:y + h, x:x + w]
    m = src[:region.shape[0], :region.shape[1]] > 0
    region[m] = src[:region.shape[0], :region.shape[1]][m]
