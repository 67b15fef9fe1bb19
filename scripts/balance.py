#!/usr/bin/env python3
"""Plays the whole game with the autopilot over many seeds and shows how the levels balance.

Each seed plays a fresh save to the epilogue through the built game. Per level it prints the
median and spread of the game time spent there, the money held on arrival against the price of
the ranks the level unlocks (from the upgrade tables in content/), and the kills, deaths, heals
and purchases made there; it draws the time and money per level as an SVG chart, and checks the
goals the island is tuned to (met or not met; a failed goal exits non-zero only with --strict).

    scripts/balance.py [--seeds N] [--jobs N] [--islands PATH] [--content DIR] [--svg PATH]
                       [--strict]
"""

import argparse
import collections
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLOCK = "2026-12-23T09:31:15"

# What the island is tuned to.
EPILOGUE_MINUTES = (25.0, 45.0)
SLOWEST_LEVEL_TIMES_MEDIAN = 3.0
# "A few" deaths in one game: more than this and the fights are unfair.
MOST_DEATHS_PER_SEED = 3


def play(islands, seed):
    """One whole game from a fresh save: the report, or None and what went wrong."""
    with tempfile.TemporaryDirectory(prefix="islands-balance-") as folder:
        command = [islands, "--headless", "--autopilot", "--no-progress", "--until", "epilogue",
                   "--seed", str(seed), "--clock-start", CLOCK, "--report", "json",
                   "--save", os.path.join(folder, "settings.db")]
        try:
            done = subprocess.run(command, capture_output=True, text=True, timeout=1800)
        except subprocess.TimeoutExpired:
            return None, "timed out"
    if done.returncode != 0:
        return None, f"exit code {done.returncode}: {done.stderr.strip()[-300:]}"
    try:
        return json.loads(done.stdout), ""
    except json.JSONDecodeError as e:
        return None, f"unreadable report: {e}"


def load_tables(content):
    """The upgrade tables by item: the price and the unlocking level of each rank."""
    tables = {}
    folder = os.path.join(content, "assets", "upgrades")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            data = json.load(f)
        if data.get("type") != "ShopUpgradeTable":
            continue
        item = name[:-len(".json")].removeprefix("Upgrade")
        tables[item] = list(zip(data["_priceList"], data["_levelList"]))
    return tables


def unlocked_at(tables, level):
    """The ranks a level unlocks that cost money, as (item, rank, price)."""
    return [(item, rank, price) for item, ranks in tables.items()
            for rank, (price, unlock) in enumerate(ranks) if unlock == level and price > 0]


def median(values):
    return statistics.median(values) if values else 0


def spread(values):
    return (min(values), max(values)) if values else (0, 0)


def summarize(reports, tables):
    """Per level, across the seeds: what the table and the chart show."""
    by_level = collections.defaultdict(list)
    for report in reports:
        for entry in report.get("levels", []):
            by_level[entry["level"]].append(entry)
    rows = []
    for level in sorted(by_level):
        entries = by_level[level]
        # The level a run ended in never finished; its time is what the epilogue took.
        seconds = [e["seconds"] for e in entries]
        bought = collections.Counter(p["item"] for e in entries for p in e["purchases"])
        spent = [sum(p["price"] for p in e["purchases"]) for e in entries]
        unlocks = unlocked_at(tables, level)
        rows.append({
            "level": level,
            "seeds": len(entries),
            "finished": all(e.get("finished", True) for e in entries),
            "seconds": seconds,
            "money": [e["moneyOnArrival"] for e in entries],
            "unlocks": unlocks,
            "unlockPrice": sum(price for _, _, price in unlocks),
            "kills": [e["kills"] for e in entries],
            "deaths": [e["deaths"] for e in entries],
            "heals": [e["heals"] for e in entries],
            "spent": spent,
            "bought": bought,
        })
    return rows


def ranks_complete(report, tables):
    """Whether a run ended with every rank of every table bought."""
    ranks = report.get("ranks", {})
    return all(ranks.get(item, -1) >= len(table) - 1 for item, table in tables.items())


def check_goals(reports, failures, rows, tables):
    """Each goal as (text, met, what was measured)."""
    goals = []
    lo, hi = EPILOGUE_MINUTES
    minutes = [r["epilogueSeconds"] / 60.0 for r in reports if r.get("epilogueSeconds") is not None]
    in_window = [m for m in minutes if lo <= m <= hi]
    seeds = len(reports) + len(failures)
    goals.append((f"the epilogue on every seed in {lo:g}-{hi:g} game minutes",
                  seeds > 0 and len(in_window) == seeds,
                  f"{len(in_window)}/{seeds} seeds; " +
                  (f"{min(minutes):.1f}-{max(minutes):.1f} min" if minutes else "no epilogue")))
    finished = [row for row in rows if row["finished"]]
    typical = [median(row["seconds"]) for row in finished]
    if typical:
        middle = median(typical)
        slowest = max(finished, key=lambda row: median(row["seconds"]))
        worst = median(slowest["seconds"])
        goals.append((f"no level over {SLOWEST_LEVEL_TIMES_MEDIAN:g} times the median level's time",
                      worst <= SLOWEST_LEVEL_TIMES_MEDIAN * middle,
                      f"slowest level {slowest['level']} {worst:.0f} s, median level {middle:.0f} s"))
    else:
        goals.append((f"no level over {SLOWEST_LEVEL_TIMES_MEDIAN:g} times the median level's time",
                      False, "no level finished"))
    complete = sum(1 for r in reports if ranks_complete(r, tables))
    goals.append(("every rank of every table bought by the end on most seeds",
                  complete * 2 > seeds, f"{complete}/{seeds} seeds"))
    deaths = [r.get("deaths", 0) for r in reports]
    most = max(deaths) if deaths else 0
    goals.append((f"no seed dying more than {MOST_DEATHS_PER_SEED} times",
                  bool(deaths) and most <= MOST_DEATHS_PER_SEED, f"most deaths on a seed {most}"))
    dying = sum(1 for d in deaths if d > 0)
    goals.append(("some seeds dying", dying > 0, f"{dying}/{seeds} seeds died"))
    return goals


def fmt_spread(values, unit=""):
    lo, hi = spread(values)
    return f"{median(values):.0f}{unit} ({lo:.0f}-{hi:.0f})"


def table(rows, seeds):
    lines = [f"{seeds} seeds; each figure is the median over the seeds (min-max)",
             f"{'level':>5}  {'seconds':>16}  {'money on arrival':>20}  {'unlocks cost':>12}  "
             f"{'kills':>12}  {'deaths':>10}  {'heals':>10}  {'spent':>16}  bought"]
    for row in rows:
        level = f"{row['level']}" + ("" if row["finished"] else "*")
        bought = ", ".join(f"{item} x{count}" for item, count in sorted(row["bought"].items()))
        unlocks = row["unlockPrice"]
        lines.append(
            f"{level:>5}  {fmt_spread(row['seconds']):>16}  {fmt_spread(row['money']):>20}  "
            f"{unlocks:>12}  {fmt_spread(row['kills']):>12}  {fmt_spread(row['deaths']):>10}  "
            f"{fmt_spread(row['heals']):>10}  {fmt_spread(row['spent']):>16}  {bought or '-'}")
        if row["unlocks"]:
            ranks = ", ".join(f"{item} {rank} {price}" for item, rank, price in row["unlocks"])
            lines.append(f"{'':>5}  unlocks: {ranks}")
    lines.append("* the level the run ended in: its time runs to the epilogue")
    return "\n".join(lines)


def svg_chart(rows, seeds):
    """Two panels over the levels: the time spent, and the money on arrival against the price
    of what the level unlocks. Bars are medians, whiskers the spread over the seeds."""
    width, panel, top, left, gap = 760, 220, 40, 70, 60
    height = top + 2 * panel + gap + 50
    plot_w = width - left - 20
    n = max(len(rows), 1)
    step = plot_w / n
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="11">',
           f'<rect width="{width}" height="{height}" fill="white"/>',
           f'<text x="{width / 2}" y="20" text-anchor="middle" font-size="14">'
           f'Balance over {seeds} seeds: time and money per level</text>']

    def panel_at(y0, title, series, unit):
        # series: per row a list of (values, colour, label) drawn side by side, or a marker.
        peak = max([max(v) for row in series for v, _, _, kind in row if v] + [1])
        out.append(f'<text x="{left}" y="{y0 - 8}" font-size="12">{escape(title)}</text>')
        out.append(f'<line x1="{left}" y1="{y0 + panel}" x2="{left + plot_w}" y2="{y0 + panel}" '
                   f'stroke="black"/>')
        out.append(f'<line x1="{left}" y1="{y0}" x2="{left}" y2="{y0 + panel}" stroke="black"/>')
        for tick in range(5):
            value = peak * tick / 4
            y = y0 + panel - panel * tick / 4
            out.append(f'<line x1="{left - 4}" y1="{y:.1f}" x2="{left + plot_w}" y2="{y:.1f}" '
                       f'stroke="#ddd"/>')
            out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">'
                       f'{value:.0f}{unit}</text>')
        for i, row in enumerate(series):
            bars = [s for s in row if s[3] == "bar"]
            bar_w = step * 0.7 / max(len(bars), 1)
            x0 = left + i * step + step * 0.15
            for j, (values, colour, label, _) in enumerate(bars):
                if not values:
                    continue
                mid, (lo, hi) = median(values), spread(values)
                x = x0 + j * bar_w
                h = panel * mid / peak
                out.append(f'<rect x="{x:.1f}" y="{y0 + panel - h:.1f}" width="{bar_w * 0.9:.1f}" '
                           f'height="{h:.1f}" fill="{colour}"><title>{escape(label)}: '
                           f'{mid:.0f} ({lo:.0f}-{hi:.0f})</title></rect>')
                cx = x + bar_w * 0.45
                y_lo, y_hi = y0 + panel - panel * lo / peak, y0 + panel - panel * hi / peak
                out.append(f'<line x1="{cx:.1f}" y1="{y_lo:.1f}" x2="{cx:.1f}" y2="{y_hi:.1f}" '
                           f'stroke="black"/>')
                for y in (y_lo, y_hi):
                    out.append(f'<line x1="{cx - 4:.1f}" y1="{y:.1f}" x2="{cx + 4:.1f}" '
                               f'y2="{y:.1f}" stroke="black"/>')
                out.append(f'<text x="{cx:.1f}" y="{min(y_hi, y0 + panel - h) - 4:.1f}" '
                           f'text-anchor="middle" font-size="10">{mid:.0f}</text>')
            for values, colour, label, kind in row:
                if kind != "mark" or not values or not values[0]:
                    continue
                y = y0 + panel - panel * values[0] / peak
                out.append(f'<line x1="{x0:.1f}" y1="{y:.1f}" x2="{x0 + step * 0.7:.1f}" '
                           f'y2="{y:.1f}" stroke="{colour}" stroke-width="3"><title>'
                           f'{escape(label)}: {values[0]}</title></line>')

    panel_at(top + 10, "Game seconds spent in each level",
             [[(row["seconds"], "#4a7fb5", "seconds", "bar")] for row in rows], "")
    panel_at(top + 10 + panel + gap,
             "Money on arrival (bars) against the price of the ranks the level unlocks (red)",
             [[(row["money"], "#d9a441", "money on arrival", "bar"),
               ([row["unlockPrice"]], "#c0392b", "unlocks cost", "mark")] for row in rows], "")
    base = top + 10 + 2 * panel + gap
    legend_y = top + 10 + panel + gap - 26
    for i, (colour, label) in enumerate((("#d9a441", "median money on arrival, whiskers min-max"),
                                         ("#c0392b", "price of the ranks the level unlocks"))):
        x = left + 10 + i * 330
        out.append(f'<rect x="{x}" y="{legend_y - 9}" width="12" height="10" fill="{colour}"/>')
        out.append(f'<text x="{x + 16}" y="{legend_y}">{escape(label)}</text>')
    for i, row in enumerate(rows):
        x = left + i * step + step / 2
        label = f"{row['level']}" + ("" if row["finished"] else "*")
        for y in (top + 10 + panel, base):
            out.append(f'<text x="{x:.1f}" y="{y + 14}" text-anchor="middle">{label}</text>')
    out.append(f'<text x="{width / 2}" y="{height - 8}" text-anchor="middle">level '
               f'(* the level the run ended in)</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seeds", type=int, default=20, help="seeds 1..N (default 20)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                        help="games played at once (default: the machine's cores)")
    parser.add_argument("--islands", default=os.path.join(ROOT, "build", "islands"))
    parser.add_argument("--content", default=os.path.join(ROOT, "content"))
    parser.add_argument("--svg", default=os.path.join(ROOT, "build", "balance.svg"))
    parser.add_argument("--strict", action="store_true", help="exit 1 when a goal is not met")
    args = parser.parse_args(argv)
    if args.seeds < 1 or args.jobs < 1:
        parser.error("--seeds and --jobs take a positive number")

    tables = load_tables(args.content)
    seeds = list(range(1, args.seeds + 1))
    reports, failures = [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, (report, why) in zip(seeds, pool.map(lambda s: play(args.islands, s), seeds)):
            if report is None:
                failures.append(seed)
                print(f"seed {seed}: {why}", file=sys.stderr)
            else:
                reports.append(report)

    rows = summarize(reports, tables)
    print(table(rows, len(reports)))
    print()
    goals = check_goals(reports, failures, rows, tables)
    for text, met, measured in goals:
        print(f"{'met' if met else 'not met':>8}: {text} ({measured})")
    os.makedirs(os.path.dirname(os.path.abspath(args.svg)), exist_ok=True)
    with open(args.svg, "w", encoding="utf-8") as f:
        f.write(svg_chart(rows, len(reports)))
    print(f"chart: {args.svg}")
    if failures:
        return 1
    return 1 if args.strict and not all(met for _, met, _ in goals) else 0


if __name__ == "__main__":
    sys.exit(main())
