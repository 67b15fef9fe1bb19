#!/usr/bin/env python3
"""Checks scripts/balance.py: its goals on made-up runs, the per-level figures of a whole game's
report against the run's totals, then the table and the chart it writes after two whole games
through the built game.

    scripts/balance-test.py --islands PATH [--work DIR]
"""

import argparse
import copy
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import balance  # noqa: E402

TABLES = {"Vacuum": [(0, 0), (1000, 2)], "Pistol": [(0, 0), (2000, 3)]}


def level(number, seconds, money=0, deaths=0, purchases=(), finished=True):
    return {"level": number, "seconds": seconds, "finished": finished, "moneyOnArrival": money,
            "kills": 2, "deaths": deaths, "heals": 0,
            "purchases": [{"item": item, "price": price} for item, price in purchases]}


def run(minutes=30.0, deaths=1, ranks=None, seconds=(300, 300, 300, 300)):
    levels = [level(i + 1, s, deaths=deaths if i == 0 else 0) for i, s in enumerate(seconds)]
    levels[-1]["finished"] = False
    return {"epilogueSeconds": None if minutes is None else minutes * 60.0, "deaths": deaths,
            "ranks": ranks if ranks is not None else {"Vacuum": 1, "Pistol": 1},
            "levels": levels}


def goals_of(reports, failures=()):
    rows = balance.summarize(reports, TABLES)
    return {text.split(" ")[1] if text.startswith("no ") else text.split(" ")[0]: met
            for text, met, _ in balance.check_goals(reports, list(failures), rows, TABLES)}


def check_goals():
    good = [run(deaths=0), run(deaths=2), run(deaths=1)]
    cases = [
        # what changes, which goal it breaks (None: every goal is met)
        ("a sound set of runs", good, (), None),
        ("one seed too quick", good + [run(minutes=20.0)], (), "the"),
        ("one seed too slow", good + [run(minutes=46.0)], (), "the"),
        ("one seed never reaching the epilogue", good + [run(minutes=None)], (), "the"),
        ("one seed failing to run", good, (7,), "the"),
        ("a level four times the median", [run(seconds=(300, 1200, 300, 300)) for _ in good], (),
         "level"),
        ("ranks left unbought on most seeds",
         [good[0]] + [run(ranks={"Vacuum": 1, "Pistol": 0}) for _ in range(2)], (), "every"),
        ("a seed dying too often", good + [run(deaths=4)], (), "seed"),
        ("no seed dying", [run(deaths=0) for _ in good], (), "some"),
    ]
    faults = []
    for name, reports, failures, broken in cases:
        got = goals_of(copy.deepcopy(reports), failures)
        unmet = sorted(goal for goal, met in got.items() if not met)
        want = [] if broken is None else [broken]
        if unmet != want:
            faults.append(f"{name}: goals not met {unmet}, expected {want}")
    # Only a finished level counts against the median: the last one runs to the epilogue.
    slow_end = [run(seconds=(300, 300, 300, 3000)) for _ in good]
    if not goals_of(slow_end)["level"]:
        faults.append("the level a run ended in counted as a slow level")
    # The ranks a level unlocks are the ones that cost money.
    if balance.unlocked_at(TABLES, 2) != [("Vacuum", 1, 1000)] or balance.unlocked_at(TABLES, 0):
        faults.append(f"unlocked ranks read wrong: {balance.unlocked_at(TABLES, 2)}")
    return faults


def check_report(islands, content):
    """A whole game's report, level by level, adds up to the run's totals, and each rank cost
    what its table asks."""
    report, why = balance.play(islands, 1)
    if report is None:
        return [f"the game did not run: {why}"]
    faults = []
    levels = report.get("levels", [])
    numbers = [entry["level"] for entry in levels]
    if not numbers or numbers != list(range(numbers[0], numbers[0] + len(numbers))):
        faults.append(f"the levels are not one after another: {numbers}")
    if [e["finished"] for e in levels] != [True] * (len(levels) - 1) + [False]:
        faults.append("only the level the run ended in may be unfinished")
    finished = [e["seconds"] for e in levels if e["finished"]]
    if [round(s, 3) for s in finished] != [round(s, 3) for s in report["levelSeconds"]]:
        faults.append(f"level times {finished} differ from levelSeconds {report['levelSeconds']}")
    for key in ("kills", "deaths", "heals"):
        total = sum(e[key] for e in levels)
        if total != report[key]:
            faults.append(f"{key} per level add up to {total}, the run has {report[key]}")
    bought = [p["item"] for e in levels for p in e["purchases"]]
    if bought != report["purchases"]:
        faults.append(f"purchases per level {bought} differ from the run's {report['purchases']}")
    tables = balance.load_tables(content)
    for entry in levels:
        for purchase in entry["purchases"]:
            item, _, rank = purchase["item"].partition(" ")
            if item in tables and rank.isdigit():
                price = tables[item][int(rank)][0]
                if purchase["price"] != price:
                    faults.append(f"{purchase['item']} took {purchase['price']}, its table asks "
                                  f"{price}")
    if any(e["moneyOnArrival"] < 0 for e in levels) or not any(e["moneyOnArrival"] for e in levels):
        faults.append(f"money on arrival reads wrong: {[e['moneyOnArrival'] for e in levels]}")
    return faults


def check_command(islands, work):
    svg = os.path.join(work, "balance.svg")
    done = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "balance.py"),
                           "--seeds", "2", "--jobs", "2", "--islands", islands, "--svg", svg],
                          capture_output=True, text=True, timeout=600)
    faults = []
    if done.returncode != 0:
        return [f"balance.py exited {done.returncode}: {done.stderr[-500:]}"]
    lines = done.stdout.splitlines()
    if not lines or not lines[0].startswith("2 seeds"):
        faults.append(f"the table does not open with its seeds: {lines[:1]}")
    rows = [line.split() for line in lines if line.strip()[:1].isdigit() and "seeds" not in line]
    levels = [row[0].rstrip("*") for row in rows]
    if len(levels) < 2 or levels != sorted(levels, key=int):
        faults.append(f"the table holds no levels in order: {levels}")
    for goal in ("the epilogue", "times the median", "every rank", "dying more than", "some seeds"):
        if not any(goal in line and (": " in line) for line in lines):
            faults.append(f"the goal '{goal}' is not printed")
    try:
        tree = ET.parse(svg)
    except (OSError, ET.ParseError) as e:
        return faults + [f"the chart is not written as SVG: {e}"]
    root = tree.getroot()
    if not root.tag.endswith("svg"):
        faults.append(f"the chart's root is {root.tag}")
    bars = [e for e in root.iter() if e.tag.endswith("rect") and e.find("{*}title") is not None]
    # A time bar and a money bar for every level in the table.
    if len(bars) != 2 * len(levels):
        faults.append(f"the chart has {len(bars)} bars for {len(levels)} levels")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--islands", required=True)
    parser.add_argument("--work")
    args = parser.parse_args()
    faults = check_goals()
    with tempfile.TemporaryDirectory(prefix="islands-balance-test-") as scratch:
        faults += check_report(args.islands, os.path.join(ROOT, "content"))
        faults += check_command(args.islands, args.work or scratch)
    for fault in faults:
        print(f"FAIL: {fault}")
    if not faults:
        print("balance: goals and the table and chart of two seeds check out")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
