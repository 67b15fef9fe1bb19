#!/usr/bin/env bash
# Builds and runs every test. --sanitize runs them from the ASan+UBSan build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  # clang-16 comes without its symbolizer; clang 14's reads its line tables.
  ASAN_SYMBOLIZER_PATH="${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer-14 || true)}"
  export ASAN_SYMBOLIZER_PATH
fi
# What the tests run (the tests and the game they start); the benchmarks are built by
# ./scripts/build.sh and .ci/run's build step.
./scripts/build.sh "$@" --target islands_tests >/dev/null
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
