#!/usr/bin/env bash
# Builds the game and packs it as a Debian package; prints the .deb's path.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh "$@" >/dev/null
rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package >/dev/null
ls build/package/islands_*.deb
