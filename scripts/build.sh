#!/usr/bin/env bash
# Configures (once) and builds incrementally. --sanitize builds the ASan+UBSan tree in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
"$PWD/scripts/deps.sh"

dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  # -O1 keeps the sanitized build quick enough for two cores.
  flags=(-DCMAKE_BUILD_TYPE=Debug -DISLANDS_SANITIZE=ON -DISLANDS_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g")
  shift
fi
[ -f "$dir/build.ninja" ] || cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" "$@"
echo "$dir"
