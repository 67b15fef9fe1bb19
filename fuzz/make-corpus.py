#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora, made from the built-in content, into OUT/<fuzzer>/.

    fuzz/make-corpus.py OUT

input_script_fuzzer   scripts using every command and key name of the game, clicking the
                      widgets and walking the way the built-in scene is laid out
content_fuzzer        scene NUL template: every root object of every built-in scene as a scene
                      of its own, and every template placed by a one-object scene
settings_file_fuzzer  settings files holding the keys the game stores, one with a bad row
conversation_fuzzer   every built-in conversation
upgrade_table_fuzzer  every built-in upgrade table
localization_sheet_fuzzer
                      the built-in table as the sheet service answers it, in slices, with
                      short rows, an empty answer and one row with an empty name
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


def asset_seeds(out, folder):
    for asset in sorted((CONTENT / "assets" / folder).glob("*.json")):
        text = json.dumps(json.loads(asset.read_text()), separators=(",", ":"))
        write(out, asset.stem, text[:MAX_SEED])


def sheet_seeds(out):
    table = json.loads((CONTENT / "LocalizationData.json").read_text())["LocalizationItems"]
    columns = ["Name", "EnText", "RuText", "FrenchText", "GermanText", "SpanishText", "ArabText",
               "TurkishText"]
    rows = [[item.get(c, "") for c in columns] for item in table]
    slice_rows = 8
    for i in range(0, len(rows), slice_rows):
        text = json.dumps({"range": "Sheet1!A2:H", "majorDimension": "ROWS",
                           "values": rows[i:i + slice_rows]}, ensure_ascii=False)
        write(out, f"slice-{i // slice_rows:03}", text[:MAX_SEED])
    # The service leaves a row's trailing empty cells out.
    write(out, "short-rows", json.dumps({"values": [r[:3] for r in rows[:6]]}))
    write(out, "empty", '{"values": []}')
    write(out, "empty-row", '{"values": [[]]}')


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    input_scripts(out / "input_script_fuzzer")
    content_seeds(out / "content_fuzzer")
    settings_seeds(out / "settings_file_fuzzer")
    asset_seeds(out / "conversation_fuzzer", "conversations")
    asset_seeds(out / "upgrade_table_fuzzer", "upgrades")
    sheet_seeds(out / "localization_sheet_fuzzer")


if __name__ == "__main__":
    main()
