#!/usr/bin/env bash
# Fails while a C++ source differs from what the repository's .clang-format makes of it, and
# names each such file. Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
"$PWD/scripts/deps.sh"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  mapfile -t files < <(find src app tests bench fuzz -name '*.cpp' -o -name '*.h')
fi
bad=$(clang-format --dry-run "${files[@]}" 2>&1 | grep -oE '^[^:]+\.(cpp|h):' | sort -u | tr -d ':' || true)
if [ -n "$bad" ]; then
  echo "check-format: these files are not formatted with .clang-format:" >&2
  echo "$bad" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
