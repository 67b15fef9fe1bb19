#!/usr/bin/env bash
# Builds the libFuzzer targets (clang-16, ASan+UBSan) in build-asan/ and runs each for
# SECONDS (default 60) on a corpus seeded from the built-in content. Fails on the first crash,
# hang, leak or sanitizer report; the input that caused it is left in build-asan/artifacts/.
#
#     scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

# The fuzzers are built in the sanitized tree, beside the tests that share their objects.
dir=build-asan
./scripts/build.sh --sanitize --target fuzzers -- -j"${FUZZ_JOBS:-$(nproc)}" >/dev/null

# New inputs the runs find stay in the corpus, so later runs start from them.
python3 fuzz/make-corpus.py "$dir/corpus"
mkdir -p "$dir/artifacts"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# clang-16 comes without its symbolizer; clang 14's reads its debug information.
ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer-14 || true)"
export ASAN_SYMBOLIZER_PATH
# One fuzzer to a core: each is single-threaded, so two cores run the set in half the time.
run_one() {
  local fuzzer="$1" log="$dir/artifacts/$1.log"
  mkdir -p "$dir/corpus/$fuzzer"
  # -timeout: one input taking longer than 10 s is a hang; -rss_limit_mb bounds memory.
  if ! "$dir/fuzz/$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=16384 -print_final_stats=1 -artifact_prefix="$dir/artifacts/$fuzzer-" \
      "$dir/corpus/$fuzzer" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $fuzzer failed; its input is in $dir/artifacts/" >&2
    return 1
  fi
  echo "== $fuzzer, ${seconds}s: $(grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$log" | tr '\n' ' ')"
}
slots="${FUZZ_JOBS:-$(nproc)}"
pids=()
status=0
for source in fuzz/*_fuzzer.cpp; do
  run_one "$(basename "$source" .cpp)" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$slots" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit "$status"
