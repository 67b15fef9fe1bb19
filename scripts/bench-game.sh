#!/usr/bin/env bash
# Plays the whole game headless with the autopilot from a fresh save and prints, in one line,
# its pace (game seconds per wall second), the mean frame, the tail and the worst frame of
# game logic, with what the autopilot was doing at the worst one.
#
#     scripts/bench-game.sh [SEED] [RUNS]
# Build first (scripts/build.sh). Pin it to one core for figures that compare:
#     taskset -c 2 scripts/bench-game.sh 5 3
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${1:-5}"
runs="${2:-1}"
exe=build/islands
[ -x "$exe" ] || { echo "bench-game: build first (scripts/build.sh)" >&2; exit 2; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for run in $(seq "$runs"); do
  rm -f "$scratch"/save.db*
  "$exe" --headless --autopilot --seed "$seed" --save "$scratch/save.db" --no-progress \
    --report json >"$scratch/report.json"
  python3 - "$scratch/report.json" "$seed" "$run" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
f = r["frameMicros"]
pace = r["gameSeconds"] / r["wallSeconds"] if r["wallSeconds"] > 0 else 0.0
print(f"seed {sys.argv[2]} run {sys.argv[3]}: pace {pace:.0f}x  mean {f['mean']:.1f} us  "
      f"p99 {f['p99']:.0f} us  p99.9 {f['p999']:.0f} us  worst {f['worst']:.0f} us "
      f"at {f['worstAt']:.1f} s ({f['worstActivity']})  epilogue "
      f"{'yes' if r.get('epilogueSeconds') is not None else 'no'}")
PY
done
