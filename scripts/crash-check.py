#!/usr/bin/env python3
"""Ends whole games at their commits, as a kill would, and checks that nothing is lost.

A reference run plays a fresh save to the epilogue and counts its commits. Each ending then
plays the same game from a fresh save and kills itself at one commit (just before it is
written or just after), opens the save with sqlite3 and finds it sound and within the ledger's
rules (scripts/ledger_rules.py), restarts the game from it, plays on to the epilogue and checks
the rules again. The full form ends at every commit of the first minute and at 200 more spread
over the rest; `--endings N` spreads N endings over the whole run instead.

    scripts/crash-check.py [--endings N] [--sample N] [--jobs N] [--islands PATH]
"""

import argparse
import collections
import concurrent.futures
import json
import os
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import ledger_rules  # noqa: E402

CLOCK = "2026-12-23T09:31:15"
# A restart comes later by the wall clock than any moment of the run it follows (a whole game
# takes minutes), as a player's next start does: the factory's stored times lie behind it.
RESTART_CLOCK = "2026-12-23T10:31:15"


def play(islands, save, seed, extra=(), clock=CLOCK):
    command = [islands, "--headless", "--autopilot", "--no-progress", "--until", "epilogue",
               "--seed", str(seed), "--clock-start", clock, "--report", "json",
               "--save", save, *extra]
    done = subprocess.run(command, capture_output=True, text=True, timeout=900)
    report = None
    if done.returncode == 0:
        try:
            report = json.loads(done.stdout)
        except json.JSONDecodeError:
            pass
    return done.returncode, report, done.stderr


def open_save(save):
    """The save's keys and values through sqlite3, or the reason it is not sound."""
    try:
        db = sqlite3.connect(f"file:{save}?mode=ro", uri=True)
        try:
            if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
                return None, "integrity check failed"
            rows = db.execute("SELECT key, type, value FROM settings").fetchall()
        finally:
            db.close()
    except sqlite3.Error as e:
        return None, f"sqlite3: {e}"
    kinds = {0: int, 1: float, 2: str}
    values = {}
    for key, kind, value in rows:
        if kind not in kinds or not isinstance(value, kinds[kind] if kind != 1 else (int, float)):
            return None, f"row {key!r} holds {value!r} as type {kind}"
        values[key] = value
    return values, None


def end_at(islands, content, folder, seed, number, phase):
    save = os.path.join(folder, f"end-{number}-{phase}.db")
    result = {"number": number, "phase": phase, "breaks": [], "epilogue": False}
    code, _, _ = play(islands, save, seed, ["--exit-at-commit", str(number),
                                            "--exit-when", phase])
    result["killed"] = code == -9
    values, error = open_save(save)
    if error:
        result["breaks"].append(f"after the kill: {error}")
        return result
    result["breaks"] += [f"after the kill: {b}" for b in ledger_rules.check(values, content)]
    code, report, err = play(islands, save, seed + number, clock=RESTART_CLOCK)
    result["epilogue"] = code == 0 and report is not None and \
        report.get("epilogueSeconds") is not None
    if not result["epilogue"]:
        result["breaks"].append(f"the restart ended with {code}: {err.strip()[-300:]}")
    if report is not None:
        result["outside"] = report["commits"]["outsideActions"]
    values, error = open_save(save)
    if error:
        result["breaks"].append(f"after the restart: {error}")
    else:
        result["breaks"] += [f"after the restart: {b}" for b in ledger_rules.check(values, content)]
    for name in os.listdir(folder):
        if name.startswith(f"end-{number}-{phase}.db"):
            os.remove(os.path.join(folder, name))
    return result


def spread(first, last, count):
    """`count` numbers spread evenly over first..last (all of them when there are fewer)."""
    if count <= 0 or last < first:
        return []
    if count >= last - first + 1:
        return list(range(first, last + 1))
    step = (last - first) / count
    return sorted({first + int(step * (i + 0.5)) for i in range(count)})


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--islands", default=os.path.join(ROOT, "build", "islands"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--endings", type=int, default=0,
                        help="spread this many endings over the whole run (the small form)")
    parser.add_argument("--sample", type=int, default=200,
                        help="full form: endings after the first minute")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    content = ledger_rules.Content(args.content)
    with tempfile.TemporaryDirectory(prefix="crash-check-") as folder:
        code, report, err = play(args.islands, os.path.join(folder, "reference.db"), args.seed)
        if report is None or report.get("epilogueSeconds") is None:
            print(f"crash-check: the reference run did not reach the epilogue ({code}):\n{err}")
            return 1
        commits = report["commits"]
        total, first_minute = commits["total"], commits["firstMinute"]
        print(f"reference run: {total} commits ({first_minute} in the first minute), epilogue "
              f"at {report['epilogueSeconds']:.0f} s of game time")
        for action, count in sorted(commits["byAction"].items(), key=lambda kv: -kv[1]):
            print(f"  {action:16} {count}")
        reference_breaks = ledger_rules.check(open_save(os.path.join(folder, "reference.db"))[0],
                                              content)
        for where in commits["outsideActions"]:
            reference_breaks.append(f"saved outside any action: {where}")
        # Each commit can be ended at just before it is written or just after.
        every = [(n, phase) for n in range(1, total + 1) for phase in ("before", "after")]
        if args.endings > 0:
            endings = [every[i] for i in spread(0, len(every) - 1, args.endings)]
        else:
            minute = every[:2 * first_minute]
            rest = every[2 * first_minute:]
            endings = minute + [rest[i] for i in spread(0, len(rest) - 1, args.sample)]

        results = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(end_at, args.islands, content, folder, args.seed, n, p)
                       for n, p in endings]
            for future in concurrent.futures.as_completed(futures):
                results.append(future.result())
    results.sort(key=lambda r: (r["number"], r["phase"]))

    killed = sum(r["killed"] for r in results)
    reached = sum(r["epilogue"] for r in results)
    broken = [r for r in results if r["breaks"]]
    outside = collections.Counter(w["where"] for r in results for w in r.get("outside", []))
    print(f"endings tried: {len(results)} (killed as asked: {killed}), restarts that reached "
          f"the epilogue: {reached}, endings with broken rules: {len(broken)}")
    for line in reference_breaks:
        print(f"  reference run: {line}")
    for r in broken:
        for line in r["breaks"]:
            print(f"  commit {r['number']} ({r['phase']}): {line}")
    for where, count in outside.items():
        print(f"  saved outside any action ({count} restarts): {where}")
    ok = not reference_breaks and not broken and not outside and killed == len(results) \
        and reached == len(results)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
