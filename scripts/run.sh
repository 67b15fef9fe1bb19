#!/usr/bin/env bash
# Builds and runs the game's main job: the autopilot plays the built-in island headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh --target islands >/dev/null
exec ./build/islands --headless --autopilot --report json "$@"
