#!/usr/bin/env bash
# Checks a generated file with the linter its kind is checked with in the field, and fails on
# any finding at warning level or above:
#
#   lint_test.sh shellcheck BASH_FILE   shellcheck -S warning, as bash
#   lint_test.sh mandoc PAGE            mandoc -Tlint -W warning
#
# Exits 77 (skipped) when the linter is not installed.
set -uo pipefail
linter=$1 file=$2
command -v "$linter" >/dev/null || { echo "$linter is not installed" >&2; exit 77; }
case $linter in
shellcheck) findings=$(shellcheck -S warning --shell=bash "$file" 2>&1) ;;
mandoc) findings=$(mandoc -Tlint -W warning "$file" 2>&1) ;;
*) echo "unknown linter: $linter" >&2; exit 2 ;;
esac
status=$?
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  echo "FAIL $linter finds fault with $file (status $status):"
  printf '%s\n' "$findings"
  exit 1
fi
echo "$linter: no findings in $file"
