"""What the island's writers share: where content goes, the materials, small builders, and
lookups into the scene being written."""
import json
import os
import struct
import zlib

# The game's content, which the generator also reads (the text table is authored, not made).
CONTENT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
# Where the generated files go: the content, or a scratch folder for the check that the
# committed content is what the generator writes (scripts/check-content.py).
ROOT = os.environ.get("ISLANDS_CONTENT_OUT") or CONTENT
CHUNK = 30.0      # chunks are 30 m squares laid along +Z
LEVELS = 6

# What each level's receiver demands, and what grows on each chunk.
DEMANDS = [
    [("Wood", 15)],
    [("Wood", 30), ("Stone", 15)],
    [("Wood", 40), ("Stone", 30), ("Ore", 8)],
    # From the fourth chunk on the receivers also ask for what the factory makes (it stands
    # by the third): a receiver shows three demands at most.
    [("Stone", 40), ("Ore", 16), ("Planks", 10)],
    [("Wood", 60), ("Ore", 24), ("Bricks", 5)],
    [("Wood", 80), ("Stone", 60), ("Ingot", 3)],
]
SOURCES = [
    ["Tree"] * 4,
    ["Tree"] * 3 + ["Rock"] * 3,
    ["Tree"] * 3 + ["Rock"] * 3 + ["OreRock"] * 2,
    ["Tree"] * 3 + ["Rock"] * 3 + ["OreRock"] * 3,
    ["Tree"] * 3 + ["Rock"] * 3 + ["OreRock"] * 3,
    ["Tree"] * 4 + ["Rock"] * 4 + ["OreRock"] * 4,
]
MATERIALS = ["Wood", "Planks", "Stone", "Bricks", "Ore", "Ingot", "Money"]
COLOURS = {"Wood": [0.45, 0.3, 0.15, 1], "Planks": [0.8, 0.62, 0.35, 1], "Stone": [0.55, 0.55, 0.6, 1],
           "Bricks": [0.7, 0.3, 0.22, 1], "Ore": [0.35, 0.3, 0.5, 1], "Ingot": [0.85, 0.8, 0.6, 1], "Money": [0.95, 0.8, 0.15, 1]}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(data, indent=2) + "\n")


def write_bytes(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def render(size, n, colour_at):
    """Rows of RGBA bytes for a square picture of `size` pixels, each pixel the mean of n x n
    samples of colour_at(x, y) over the unit square (None: nothing there)."""
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            row += bytes((r // a, g // a, b // a, 255 * a // (n * n))) if a else bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    """A square RGBA PNG of `size` pixels from rows of bytes; the same bytes every run."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


CLIFF_DEPTH = 10.0  # how far an island's rock hangs below its grass


def shape(mesh, colour, seed, size, second=None, roughness=None):
    """A MeshRenderer of a procedural shape that fills `size`, made from `seed`."""
    params = {"size": size}
    if second is not None:
        params["secondColor"] = second
    if roughness is not None:
        params["roughness"] = roughness
    return {"type": "MeshRenderer", "_mesh": mesh, "_color": colour, "_shapeSeed": seed, "_shapeParams": params}


def clouds(name, centre, spread, count, seed, depth=(-16.0, -9.0)):
    """A bank of low-poly clouds around `centre` (x, z), `spread` metres each way, between the
    heights `depth`: soft white lumps that neither cast shadows nor stop anything."""
    puffs = []
    state = seed * 2654435761 % 4294967296
    def draw(lo, hi):
        nonlocal state
        state = (state * 1103515245 + 12345) % 2147483648
        return lo + (hi - lo) * state / 2147483648
    for k in range(count):
        x = round(centre[0] + draw(-spread[0], spread[0]), 2)
        z = round(centre[1] + draw(-spread[1], spread[1]), 2)
        y = round(draw(*depth), 2)
        w = round(draw(7.0, 16.0), 2)
        renderer = shape("Rock", [0.96, 0.97, 1.0, 1], seed * 100 + k, [w, round(w * draw(0.28, 0.4), 2), round(w * draw(0.5, 0.8), 2)],
                         roughness=0.25)
        renderer["_castShadows"] = False
        puffs.append({"name": f"Puff{k}", "position": [x, y, z], "rotation": [0, round(draw(0, 360)), 0], "components": [renderer]})
    return {"name": name, "children": puffs}


# The floor of cloud the islands float over, far below: chunks that wait rise out of it.
CLOUD_FLOOR = [0.8, 0.86, 0.94, 1]


def lighter(colour, k=0.45):
    return [c + (1 - c) * k for c in colour[:3]] + [1]


def trail(colour):
    """Motes left behind where a flying piece has been."""
    return {"type": "ParticleEmitter", "_ratePerMetre": 10, "_lifetime": 0.4, "_speed": 0.2, "_size": 0.14, "_endSize": 0.02,
            "_color": lighter(colour), "_endColor": lighter(colour, 0.2)[:3] + [0]}


def burst(colour):
    """Chips and dust thrown out once, when the object holding it shows (a source breaking)."""
    return {"type": "ParticleEmitter", "_burst": 28, "_lifetime": 0.8, "_speed": 4.5, "_upward": 0.8, "_gravity": 9,
            "_size": 0.16, "_endSize": 0.04, "_color": lighter(colour, 0.3), "_endColor": lighter(colour, 0.1)[:3] + [0]}


def sound(name, clip, **kw):
    c = {"type": "SoundPlayer", "_clip": clip}
    c.update(kw)
    return {"name": name, "components": [c]}




def find(objects, path):
    """The object at a slash path ("Player/Camera") in a list of scene objects, or None."""
    head, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == head:
            return find(o.setdefault("children", []), rest) if rest else o
    return None


def component(obj, type_name):
    """The first component of a type on an object dict, or None."""
    for c in obj.get("components", []):
        if c.get("type") == type_name:
            return c
    return None


def table_names():
    """The names the localization table holds."""
    with open(os.path.join(CONTENT, "LocalizationData.json")) as f:
        return {item["Name"] for item in json.load(f)["LocalizationItems"]}


def localize(objects, names=None):
    """Texts authored as a table name get the component that shows them in the player's
    language."""
    names = table_names() if names is None else names
    for o in objects:
        text = component(o, "Text")
        if text and text.get("_text") in names and not component(o, "TextLocalization"):
            o["components"].append({"type": "TextLocalization", "_itemName": text["_text"]})
        localize(o.get("children", []), names)
