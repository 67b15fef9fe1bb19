"""Scenery that moves by itself: islets hovering and turning off the island's sides, and the
start chunk's grass with its switch."""
from island.common import find, shape

LINEAR = [[0, 0], [1, 1]]
SMOOTH = [[0, 0, 0, 0], [1, 1, 0, 0]]


def floating_rock(name, position, size, period, rise, spin):
    return {"name": name, "position": position, "components": [
        {"type": "FloatingAnim", "_initOnStart": True, "_customPeriod": period,
         "_customMoveRange": rise, "_customEase": SMOOTH}],
        "children": [{"name": "Model", "components": [
            shape("Cliff", [0.36, 0.6, 0.3, 1], int(size * 10), [size, size * 1.1, size], second=[0.5, 0.45, 0.4, 1], roughness=0.8),
            {"type": "Rotator", "rot": [0, spin, 0]}]}]}


def extend(scene):
    objects = scene["objects"]
    rocks = [floating_rock(f"Rock{i}", [x, y, z], s, p, r, w) for i, (x, y, z, s, p, r, w) in enumerate([
        (-24, 4, -6, 2.5, 3.0, 0.8, 6), (22, 6, 4, 3.0, 3.6, 1.0, -5), (-20, 8, 24, 2.0, 2.8, 0.6, 8),
        (26, 3, 40, 3.5, 4.2, 1.2, -4), (-28, 7, 62, 2.8, 3.3, 0.9, 5)])]
    objects.append({"name": "Scenery", "children": rocks})
    tufts = [{"name": f"Tuft{i}", "position": [x, 0.25, z], "components": [
        shape("Cone", [0.3, 0.66, 0.26, 1], i, [0.35, 0.5, 0.35])]}
        for i, (x, z) in enumerate([(-3, -12), (3, -13), (-2, -6), (2.5, -4), (-4, 2), (4, 3), (-1.5, 6)])]
    view = find(objects, "Island/Chunk0/View")
    view["children"].append({"name": "Grass", "children": tufts})
    services = find(objects, "GameServices")
    services["components"].append({"type": "GrassManager", "_grassRoot": "Island/Chunk0/View/Grass"})
