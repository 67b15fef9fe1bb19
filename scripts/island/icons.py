"""The pictures of the interface: one icon for each material, money and item, and the tick and
cross of a receiver's demands, drawn here into content/images/icons/ and named by the sprites
(assets/sprites/<Icon>.json) that counters, boards, the shop, the loot block and the quick
slots show. Each icon is a few shapes with a dark outline, lit from the top left."""
import math

from island.common import png, render, write, write_bytes

SIZE = 64
SUPERSAMPLE = 2
OUTLINE = 0.035                # of the icon's width
INK = (34, 30, 38)


# Shapes as signed distances in the unit square (y down): negative inside.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(x0, y0, x1, y1, round_=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - round_, (y1 - y0) / 2 - round_

    def sd(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(dx, 0.0), max(dy, 0.0))
        return outside + min(max(dx, dy), 0.0) - round_
    return sd


def segment(ax, ay, bx, by, r):
    def sd(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return sd


def polygon(*points):
    def sd(x, y):
        d, inside = 1e9, False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            d = min(d, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -d if inside else d
    return sd


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width


# Each icon: layers of (shape, colour), painted in order over the outline of them all.
GOLD, GOLD_DARK = (246, 200, 60), (200, 146, 30)
ICONS = {
    "IconWood": [(circle(0.5, 0.5, 0.38), (120, 78, 42)), (circle(0.5, 0.5, 0.3), (214, 168, 108)),
                 (ring(0.5, 0.5, 0.2, 0.018), (170, 120, 70)), (ring(0.5, 0.5, 0.1, 0.018), (170, 120, 70)),
                 (circle(0.5, 0.5, 0.035), (150, 100, 56))],
    "IconPlanks": [(box(0.12, 0.18 + 0.22 * k, 0.88, 0.36 + 0.22 * k, 0.03), c)
                   for k, c in enumerate([(232, 186, 118), (214, 164, 96), (196, 146, 82)])],
    "IconStone": [(polygon((0.18, 0.62), (0.3, 0.3), (0.55, 0.18), (0.8, 0.34), (0.86, 0.66), (0.6, 0.84), (0.3, 0.8)), (150, 152, 162)),
                  (polygon((0.3, 0.3), (0.55, 0.18), (0.8, 0.34), (0.56, 0.44)), (188, 190, 200))],
    "IconBricks": [(box(x0, y0, x1, y0 + 0.17, 0.02), (206, 96, 70) if k % 2 else (182, 80, 60))
                   for k, (x0, x1, y0) in enumerate([(0.08, 0.48, 0.2), (0.52, 0.92, 0.2), (0.08, 0.28, 0.41), (0.32, 0.68, 0.41),
                                                     (0.72, 0.92, 0.41), (0.08, 0.48, 0.62), (0.52, 0.92, 0.62)])],
    "IconOre": [(polygon((0.22, 0.86), (0.2, 0.42), (0.32, 0.3), (0.42, 0.44), (0.42, 0.86)), (128, 96, 196)),
                (polygon((0.4, 0.86), (0.4, 0.28), (0.52, 0.1), (0.64, 0.28), (0.64, 0.86)), (164, 128, 232)),
                (polygon((0.62, 0.86), (0.62, 0.48), (0.72, 0.36), (0.82, 0.48), (0.8, 0.86)), (140, 104, 210)),
                (polygon((0.52, 0.1), (0.64, 0.28), (0.64, 0.6), (0.56, 0.6)), (196, 170, 250))],
    "IconIngot": [(polygon((0.1, 0.74), (0.26, 0.36), (0.74, 0.36), (0.9, 0.74)), GOLD_DARK),
                  (polygon((0.26, 0.36), (0.74, 0.36), (0.66, 0.52), (0.34, 0.52)), GOLD)],
    "IconMoney": [(circle(0.5, 0.5, 0.4), GOLD_DARK), (circle(0.5, 0.5, 0.31), GOLD),
                  (box(0.45, 0.3, 0.55, 0.7, 0.03), GOLD_DARK)],
    "IconVacuum": [(box(0.14, 0.3, 0.52, 0.8, 0.1), (70, 150, 170)), (box(0.2, 0.38, 0.46, 0.56, 0.05), (150, 226, 236)),
                   (segment(0.5, 0.5, 0.8, 0.28, 0.07), (110, 112, 124)), (polygon((0.74, 0.2), (0.92, 0.12), (0.94, 0.4), (0.84, 0.38)), (236, 120, 60))],
    "IconPistol": [(polygon((0.12, 0.3), (0.86, 0.3), (0.86, 0.46), (0.46, 0.46), (0.4, 0.84), (0.22, 0.84), (0.28, 0.46), (0.12, 0.46)), (84, 88, 100)),
                   (box(0.14, 0.32, 0.84, 0.38, 0.01), (132, 138, 152))],
    "IconShotgun": [(segment(0.1, 0.36, 0.9, 0.36, 0.05), (90, 94, 104)), (segment(0.3, 0.46, 0.8, 0.46, 0.04), (70, 74, 84)),
                    (polygon((0.06, 0.36), (0.34, 0.36), (0.3, 0.5), (0.14, 0.74), (0.04, 0.68)), (150, 96, 56))],
    "IconAid": [(box(0.12, 0.16, 0.88, 0.84, 0.12), (244, 244, 240)), (box(0.42, 0.26, 0.58, 0.74, 0.02), (226, 74, 80)),
                (box(0.26, 0.42, 0.74, 0.58, 0.02), (226, 74, 80))],
    "IconShells": [(box(0.18 + 0.34 * k, 0.14, 0.46 + 0.34 * k, 0.66, 0.05), (214, 72, 62)) for k in range(2)]
                  + [(box(0.16 + 0.34 * k, 0.62, 0.48 + 0.34 * k, 0.86, 0.03), GOLD) for k in range(2)],
    "IconLocked": [(ring(0.5, 0.38, 0.17, 0.05), (150, 154, 166)), (box(0.2, 0.42, 0.8, 0.86, 0.06), (226, 176, 70)),
                   (circle(0.5, 0.6, 0.06), (90, 66, 30)), (box(0.47, 0.6, 0.53, 0.74), (90, 66, 30))],
    # A receiver's marks: a soft green tick once a demand is met, a warm coral cross before.
    "IconTick": [(circle(0.5, 0.5, 0.42), (88, 196, 140)),
                 (lambda x, y: min(segment(0.3, 0.52, 0.44, 0.66, 0.055)(x, y), segment(0.44, 0.66, 0.72, 0.36, 0.055)(x, y)), (250, 252, 246))],
    "IconCross": [(circle(0.5, 0.5, 0.42), (240, 128, 104)),
                  (lambda x, y: min(segment(0.34, 0.34, 0.66, 0.66, 0.055)(x, y), segment(0.66, 0.34, 0.34, 0.66, 0.055)(x, y)), (250, 252, 246))],
}


def colour_at(layers, x, y):
    colour = None
    for shape, c in layers:
        if shape(x, y) < 0.0:
            colour = c
    if colour is not None:
        # Lit from the top left: a touch lighter there, darker at the bottom right.
        k = 1.12 - 0.24 * (x + y) / 2
        return tuple(min(255, round(v * k)) for v in colour)
    if any(shape(x, y) < OUTLINE for shape, _ in layers):
        return INK
    return None


def extend(scene):
    for name, layers in ICONS.items():
        write_bytes(f"images/icons/{name}.png", png(SIZE, render(SIZE, SUPERSAMPLE, lambda x, y: colour_at(layers, x, y))))
        write(f"assets/sprites/{name}.json", {"type": "Sprite", "picture": name})
