#!/usr/bin/env bash
# Makes the README's screenshots again, after any change of the look: fixed moments of
# the game in the window at 1280x720, each from a fixed save, input script and seed, into
# docs/shots/<name>.png. Prints each shot's colours (counted in every fourth pixel) and, for
# the start and the boss fight, the window's frames per second.
#
#     scripts/make-screenshots.sh
# Build first (scripts/build.sh). Draws with Mesa's software renderer, on the offscreen
# video driver or, where that cannot open a window, in a virtual X server (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=build/islands
[ -x "$exe" ] || { echo "make-screenshots: build first (scripts/build.sh)" >&2; exit 2; }
out=docs/shots
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
quiet=(SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true)

# A save holding the given int settings ("Key value" each).
save() {
  local file="$scratch/$1.db"
  shift
  for kv in "$@"; do
    # shellcheck disable=SC2086
    "$exe" settings --save "$file" set $kv --type int >/dev/null
  done
  echo "$file"
}

# shot NAME ARGS...: one window run whose last frame is the shot.
shot() {
  local name="$1"
  shift
  local args=(--seed 7 --no-progress --report json --screenshot "$out/$name.png" "$@")
  if ! env SDL_VIDEODRIVER=offscreen "${quiet[@]}" "$exe" "${args[@]}" >"$scratch/$name.json" 2>"$scratch/$name.err"; then
    xvfb-run -a env -u SDL_VIDEODRIVER "${quiet[@]}" "$exe" "${args[@]}" >"$scratch/$name.json" 2>"$scratch/$name.err" ||
      { cat "$scratch/$name.err" >&2; exit 1; }
  fi
  python3 scripts/shots/colours.py "$out/$name.png" "$scratch/$name.json" "$name"
}

started="GuideIndex 1"
shot menu --scene Menu --frames 150 --no-save
shot start --scene Default --frames 150 --save "$(save start "$started")"
shot harvest --scene Default --frames 200 --input scripts/shots/harvest.txt --save "$(save harvest "$started")"
shot fight --scene Default --game-seconds 6 --input scripts/shots/fight.txt \
  --save "$(save fight "Level 3" "CheckpointIndex 3" "$started" "UpgradeRank_Pistol 1")"
# The shop's script closes the shop at frame 88: the shot is taken while it is open.
shot shop --scene Default --frames 84 --input tests/app/scripts/shop-browse.txt \
  --save "$(save shop "GuideIndex 2" "Merchant_0 1" "Merchant_1 1" "PlayerResourceMoney 2500")"
shot boss --scene Default --game-seconds 9 --input tests/app/scripts/boss-die-and-return.txt \
  --save "$(save boss "Level 5" "CheckpointIndex 5" "$started" "UpgradeRank_Pistol 2" "PlayerResourceMoney 1000")"
shot pause --scene Default --frames 40 --input scripts/shots/pause.txt --save "$(save pause "$started")"
shot settings --scene Default --frames 45 --input scripts/shots/settings.txt \
  --save "$(save settings "$started")"
# The epilogue: played headless to the last chunk, then by the autopilot in the window to its
# end, where the run stops with the credits up.
"$exe" --headless --autopilot --seed 7 --until-level 6 --save "$scratch/end.db" --no-progress \
  >/dev/null 2>&1
shot epilogue --scene Default --autopilot --save "$scratch/end.db"
