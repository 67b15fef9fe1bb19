#!/usr/bin/env bash
# Builds and runs the game's main job: the headless run on the built-in island.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh --target islands >/dev/null
exec ./build/islands --headless --game-seconds 60 --report json "$@"
