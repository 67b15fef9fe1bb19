#!/usr/bin/env python3
"""Refuses an include that runs against the order of the folders.

The game's folders (src/<subsystem>/) and the engine's (src/platform/<concern>/) each stand in
one order, lowest first, listed once in CONVENTIONS.md under "Folder order". A source may
include from its own folder and from folders below it; the engine sits below every game
folder. An include from a lower folder into a higher one is refused, and so is any include
path with `..` anywhere in the tree (it would step round the include roots).

  check-includes.py [--root DIR] [--stamp FILE]   check; print each fault, exit 1 on any
  check-includes.py [--root DIR] --graph          print the include edges between folders
                                                  and the cycles among them
"""

import argparse
import os
import re
import sys
from collections import defaultdict
from pathlib import Path

# Quoted or angled: a game header named in brackets is still a game header.
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
# Everything whose includes are checked for `..`; only src/ is checked for the order.
TREES = ("src", "app", "tests", "bench", "fuzz")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_order(root):
    """The two orders from CONVENTIONS.md: ("game", [...]) and ("engine", [...])."""
    text = (root / "CONVENTIONS.md").read_text(encoding="utf-8")
    orders = {}
    for kind in ("game", "engine"):
        m = re.search(rf"^{kind.capitalize()} folders, lowest first: (.+)$", text, re.M)
        if not m:
            raise SystemExit(f"CONVENTIONS.md: no line '{kind.capitalize()} folders, lowest first: ...'")
        orders[kind] = [name.strip(" `.") for name in m.group(1).split(",")]
    return orders


def folder_of_source(rel):
    """The folder a source under src/ lies in: "economy" or "platform/core"; None elsewhere."""
    parts = rel.parts
    if len(parts) < 3 or parts[0] != "src":
        return None
    if parts[1] == "platform":
        return "platform/" + parts[2] if len(parts) >= 4 else None
    return parts[1]


def folder_of_include(path, folders):
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) >= 3:
        return "platform/" + parts[1]
    if parts[0] in folders and len(parts) >= 2:
        return parts[0]
    return None


def sources(root, trees):
    for tree in trees:
        base = root / tree
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path.relative_to(root)


def includes(root, rel):
    with open(root / rel, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def rank_table(orders):
    """Each folder's place: the engine's below the game's, each list lowest first."""
    rank = {}
    for i, name in enumerate(orders["engine"]):
        rank["platform/" + name] = i
    base = len(orders["engine"])
    for i, name in enumerate(orders["game"]):
        rank[name] = base + i
    return rank


def edges(root, folders):
    """(from folder, to folder) -> [(file, line, include)] for includes between folders in src/."""
    found = defaultdict(list)
    for rel in sources(root, ("src",)):
        here = folder_of_source(rel)
        if here is None:
            continue
        for number, inc in includes(root, rel):
            there = folder_of_include(inc, folders)
            if there and there != here:
                found[(here, there)].append((rel, number, inc))
    return found


def cycles(edge_set):
    """The strongly connected groups of more than one folder (Tarjan)."""
    graph = defaultdict(set)
    for a, b in edge_set:
        graph[a].add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return sorted(groups)


def game_folders(root):
    src = root / "src"
    return {p.name for p in src.iterdir() if p.is_dir() and p.name != "platform"} if src.is_dir() else set()


def print_graph(root):
    folders = game_folders(root)
    found = edges(root, folders)
    for title, keep in (("engine", lambda a: a.startswith("platform/")),
                        ("game", lambda a: not a.startswith("platform/"))):
        local = {e: v for e, v in found.items() if keep(e[0]) and keep(e[1])}
        print(f"{title} folders: include edges (from -> to: includes)")
        for (a, b), hits in sorted(local.items()):
            back = " (both ways)" if (b, a) in local else ""
            print(f"  {a} -> {b}: {len(hits)}{back}")
        groups = cycles(local)
        print(f"{title} folders: cycles: " + ("; ".join(" <-> ".join(g) for g in groups) if groups else "none"))
    return 0


def check(root):
    folders = game_folders(root)
    orders = read_order(root)
    rank = rank_table(orders)
    faults = []
    for name in sorted(folders):
        if name not in orders["game"]:
            faults.append(f"src/{name}/: the folder is not in the game folders' order in CONVENTIONS.md")
    engine_dirs = root / "src" / "platform"
    if engine_dirs.is_dir():
        for p in sorted(engine_dirs.iterdir()):
            if p.is_dir() and p.name not in orders["engine"]:
                faults.append(f"src/platform/{p.name}/: the folder is not in the engine folders' order in CONVENTIONS.md")
    for rel in sources(root, TREES):
        here = folder_of_source(rel)
        for number, inc in includes(root, rel):
            if ".." in inc.split("/"):
                lands = folder_of_source(Path(os.path.normpath(rel.parent / inc)))
                into = f" (from {here}/ into {lands}/)" if here and lands else ""
                faults.append(f"{rel}:{number}: #include \"{inc}\" steps out with '..'{into}; "
                              "include from the root of src/ (or the tree's own root)")
                continue
            there = folder_of_include(inc, folders)
            if here is None or there is None or there == here:
                continue
            if here in rank and there in rank and rank[there] > rank[here]:
                faults.append(f"{rel}:{number}: #include \"{inc}\": {here}/ is below {there}/ in the "
                              f"folder order, so {here}/ may not include from {there}/ "
                              "(raise an event or declare an interface in the lower folder instead)")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--graph", action="store_true", help="print the include graph between folders")
    parser.add_argument("--stamp", type=Path, help="touch this file when the check passes")
    args = parser.parse_args()
    if args.graph:
        return print_graph(args.root)
    status = check(args.root)
    if status == 0 and args.stamp:
        args.stamp.parent.mkdir(parents=True, exist_ok=True)
        args.stamp.touch()
    return status


if __name__ == "__main__":
    sys.exit(main())
