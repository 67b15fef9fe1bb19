#!/usr/bin/env bash
# Builds and runs the game: in a window when there is a display (the player plays), else the
# autopilot plays the built-in island headless and reports.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh --target islands >/dev/null
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ "${SDL_VIDEODRIVER:-}" = offscreen ]; then
  exec ./build/islands "$@"
fi
exec ./build/islands --headless --autopilot --report json "$@"
