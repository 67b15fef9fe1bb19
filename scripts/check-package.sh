#!/usr/bin/env bash
# Builds the .deb, installs it as a player would, plays the first level with the installed
# game from a folder outside the checkout (its own save there), and removes it again.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
deb=$(./scripts/package.sh)
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$deb"
outside=$(mktemp -d)
status=0
(cd "$outside" && ISLANDS_SAVE="$outside/settings.db" islands --headless --autopilot \
  --until-level 1 --no-progress &&
  level=$(ISLANDS_SAVE="$outside/settings.db" islands settings get Level) &&
  { [ "$level" = 1 ] || { echo "the installed game stopped at level '$level'" >&2; false; }; }) ||
  status=$?
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q islands
rm -rf "$outside"
[ "$status" -eq 0 ] || { echo "the installed game failed (exit $status)" >&2; exit "$status"; }
