#!/usr/bin/env bash
# Builds and runs every test. --sanitize runs them from the ASan+UBSan build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-asan
./scripts/build.sh "$@" >/dev/null
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
