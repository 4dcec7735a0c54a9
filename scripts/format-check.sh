#!/usr/bin/env bash
# Checks every C++ source file against .clang-format (clang-format 14) and lists those it would
# change, with how many lines each; fails when there is any.
#
#   format-check.sh         checks, rewrites nothing
#   format-check.sh --fix   rewrites the files it would list, in place, and lists them
set -euo pipefail
cd "$(dirname "$0")/.."
fix=false
case ${1:-} in
--fix) fix=true ;;
"") ;;
*) echo "usage: format-check.sh [--fix]" >&2; exit 2 ;;
esac
bash scripts/require-packages.sh clang-format-14
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.hpp')
else
  mapfile -t files < <(find src tests bench tools fuzz -name '*.cpp' -o -name '*.hpp' | sort)
fi
unformatted=0 lines=0
for file in "${files[@]}"; do
  changed=$(clang-format-14 --style=file "$file" | diff "$file" - | grep -c '^<' || true)
  [ "$changed" -gt 0 ] || continue
  printf '%5d lines  %s\n' "$changed" "$file"
  unformatted=$((unformatted + 1)) lines=$((lines + changed))
  if $fix; then clang-format-14 --style=file -i "$file"; fi
done
if $fix; then
  echo "format-check: rewrote $unformatted of ${#files[@]} files ($lines lines)"
  exit 0
fi
if [ "$unformatted" -gt 0 ]; then
  echo "format-check: $unformatted of ${#files[@]} files do not match .clang-format ($lines lines would change);" \
    "scripts/format-check.sh --fix rewrites them" >&2
  exit 1
fi
echo "format-check: all ${#files[@]} files match .clang-format"
