#!/usr/bin/env bash
# Checks every C++ source file against .clang-format (clang-format 14) and lists those it would
# change, with how many lines each; fails when there is any. Rewrites nothing: to apply the
# style, run `clang-format-14 -i FILE...` on the files listed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/require-packages.sh clang-format-14
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp')
else
  mapfile -t files < <(find src tests bench tools fuzz -name '*.cpp' -o -name '*.hpp' | sort)
fi
unformatted=0 lines=0
for file in "${files[@]}"; do
  changed=$(clang-format-14 --style=file "$file" | diff "$file" - | grep -c '^<' || true)
  [ "$changed" -gt 0 ] || continue
  printf '%5d lines  %s\n' "$changed" "$file"
  unformatted=$((unformatted + 1)) lines=$((lines + changed))
done
if [ "$unformatted" -gt 0 ]; then
  echo "format-check: $unformatted of ${#files[@]} files do not match .clang-format ($lines lines would change)" >&2
  exit 1
fi
echo "format-check: all ${#files[@]} files match .clang-format"
