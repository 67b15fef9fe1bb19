#!/usr/bin/env python3
"""Draws the game's icon, a small island floating in a round patch of sky, at the sizes
desktops look for, into packaging/icons/<N>x<N>.png. Plain Python: no imaging library."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from island.common import png, render  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SUPERSAMPLE = 4

SKY_TOP = (118, 186, 240)
SKY_LOW = (200, 232, 250)
GRASS = (92, 176, 72)
GRASS_EDGE = (60, 130, 52)
ROCK = (132, 98, 70)
ROCK_DARK = (96, 70, 52)
TRUNK = (110, 78, 50)
LEAVES = (44, 120, 60)
CLOUD = (250, 250, 252)


def colour_at(x, y):
    """The icon's colour at (x, y) in the unit square, or None outside the round sky."""
    cx, cy = x - 0.5, y - 0.5
    if cx * cx + cy * cy > 0.48 * 0.48:
        return None
    # The tree: a trunk and a round crown standing on the grass.
    if abs(x - 0.60) < 0.025 and 0.30 < y < 0.47:
        return TRUNK
    if (x - 0.60) ** 2 + (y - 0.30) ** 2 < 0.085 ** 2:
        return LEAVES
    # The chunk: a flat grassy top over a rock that narrows to a point below.
    top, depth = 0.47, 0.80
    half = 0.30
    if top <= y <= top + 0.05 and abs(x - 0.5) <= half:
        return GRASS if y < top + 0.035 else GRASS_EDGE
    if top + 0.05 < y <= depth:
        t = (y - top - 0.05) / (depth - top - 0.05)
        width = half * (1.0 - t) ** 0.8 + 0.01 * math.sin(y * 90.0)
        if abs(x - 0.5) <= width:
            return ROCK_DARK if x - 0.5 > width * 0.35 else ROCK
    # A cloud drifting past below the chunk.
    for bx, by, r in ((0.24, 0.80, 0.07), (0.33, 0.77, 0.08), (0.42, 0.81, 0.06)):
        if (x - bx) ** 2 + (y - by) ** 2 < r * r:
            return CLOUD
    t = min(max((y - 0.02) / 0.96, 0.0), 1.0)
    return tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_LOW))


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, f"{size}x{size}.png"), "wb") as f:
            f.write(png(size, render(size, SUPERSAMPLE, colour_at)))


if __name__ == "__main__":
    main()
