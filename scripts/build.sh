#!/usr/bin/env bash
# Configures (once) and builds incrementally. --sanitize builds the ASan+UBSan tree in build-asan/,
# with clang-16; the fuzzers of fuzz/ are built in that same tree (target `fuzzers`).
set -euo pipefail
cd "$(dirname "$0")/.."
"$PWD/scripts/deps.sh"

dir=build
flags=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  # clang-16 builds this tree in half g++'s time, and libFuzzer needs it anyway. -O1 keeps the
  # sanitized build quick enough for two cores; line tables are all a sanitizer report reads.
  flags=(-G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=Debug
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" -DISLANDS_FUZZ=ON -DISLANDS_BENCHMARKS=OFF)
  shift
fi
# A tree configured otherwise (an older script, another compiler) starts over.
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.islands-flags" 2>/dev/null)" != "${flags[*]}" ]; then
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  cmake -S . -B "$dir" "${flags[@]}" >/dev/null
  echo "${flags[*]}" >"$dir/.islands-flags"
fi
cmake --build "$dir" "$@"
echo "$dir"
