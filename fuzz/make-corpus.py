#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora, made from the built-in content, into OUT/<fuzzer>/.

    fuzz/make-corpus.py OUT

input_script_fuzzer   scripts using every command and key name of the game, clicking the
                      widgets and walking the way the built-in scene is laid out
content_fuzzer        scene NUL template: every root object of every built-in scene as a scene
                      of its own, and every template placed by a one-object scene
settings_file_fuzzer  settings files holding the keys the game stores, one with a bad row
"""
import json
import pathlib
import re
import sqlite3
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
# Seeds past this are cut down: libFuzzer mutates long inputs slowly.
MAX_SEED = 16384


def write(folder, name, data):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def key_names():
    text = (ROOT / "src/platform/input/Key.cpp").read_text()
    return re.findall(r'"([A-Za-z0-9]+)"', text)


def widget_paths(objects, prefix=""):
    for o in objects:
        path = prefix + o.get("name", "Object")
        yield path
        yield from widget_paths(o.get("children", []), path + "/")


def input_scripts(out):
    keys = key_names()
    lines = ["# every key, down and up"]
    for i, k in enumerate(keys):
        lines += [f"frame {i} key {k} down", f"frame {i + 1} key {k} up"]
    write(out, "keys.txt", "\n".join(lines) + "\n")
    write(out, "moves.txt", "time 0.5 move 0 1\nframe 3 look 5 -2\nframe 4 pointer 640 360\n"
                            "time 2.25 scroll 0 -1\nframe 5 tap T\nframe 6 tap Escape # pause\n")
    write(out, "crlf.txt", "frame 1 key W down\r\ntime 1e-3 key W up\r\n\r\n")
    scene = json.loads((CONTENT / "scenes/Default.json").read_text())
    paths = sorted(set(widget_paths(scene["objects"])))
    write(out, "clicks.txt", "".join(f"frame {i} click {p}\n" for i, p in enumerate(paths[:200])))


def content_seeds(out):
    for scene_file in sorted((CONTENT / "scenes").glob("*.json")):
        scene = json.loads(scene_file.read_text())
        for i, root in enumerate(scene["objects"]):
            text = json.dumps({"objects": [root]}, separators=(",", ":"))
            if len(text) <= MAX_SEED:
                write(out, f"{scene_file.stem}-{i}", text + '\0{"name":"T"}')
    for template in sorted((CONTENT / "templates").rglob("*.json")):
        text = json.dumps(json.loads(template.read_text()), separators=(",", ":"))
        if len(text) <= MAX_SEED:
            write(out, f"template-{template.stem}",
                  '{"objects":[{"name":"A","template":"T"}]}\0' + text)


def settings_file(path, rows):
    path.unlink(missing_ok=True)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size = 512")
    db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
               "type INTEGER NOT NULL CHECK (type IN (0, 1, 2)), value) WITHOUT ROWID")
    db.execute("PRAGMA application_id = %d" % 0x49534C53)
    db.execute("PRAGMA user_version = 1")
    db.executemany("INSERT INTO settings VALUES (?, ?, ?)", rows)
    db.commit()
    db.execute("VACUUM")
    db.close()


def settings_seeds(out):
    out.mkdir(parents=True, exist_ok=True)
    materials = ["Wood", "Planks", "Stone", "Bricks", "Ore", "Ingot", "Money"]
    rows = [("Level", 0, 3), ("CheckpointIndex", 0, 2), ("SenseRatio", 1, 1.5),
            ("IsFirstStart", 0, 0), ("InventoryItemAmount_ShotgunAmmo", 0, 7),
            ("ConversionTime_Wood", 2, "2026-12-24 18:00:00"), ("SoundVolume", 1, 0.5)]
    rows += [("PlayerResource" + m, 0, 100 * i) for i, m in enumerate(materials)]
    settings_file(out / "progress.db", rows)
    settings_file(out / "empty.db", [])
    settings_file(out / "bad-row.db", [("Level", 0, "abc"), ("PlayerResourceWood", 0, 500)])


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    input_scripts(out / "input_script_fuzzer")
    content_seeds(out / "content_fuzzer")
    settings_seeds(out / "settings_file_fuzzer")


if __name__ == "__main__":
    main()
