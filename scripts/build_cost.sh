#!/usr/bin/env bash
# What building costs: the CPU seconds (user + sys) of a clean Release build of the libraries
# and the front end (targets cmdline, tavrin_cli and tavrin, in a fresh build-bench-clean/), and,
# for each header of help texts in src/cli/grammar/, the translation units an edit of it
# rebuilds, read from the dependencies the compiler recorded in that build.
#
#   build_cost.sh RESULTS_DIR
#
# Writes RESULTS_DIR/build_cpu.txt ("user sys", in seconds) and RESULTS_DIR/help_text_rebuilds.txt
# (one "header|object" line per rebuilt translation unit, "header|" for a header that rebuilds
# none). scripts/bench.sh runs it; bench/summary.py reads both files.
set -euo pipefail
cd "$(dirname "$0")/.."
results=$(realpath -m "$1")
clean=build-bench-clean
mkdir -p "$results"

echo "== clean build of the libraries and the front end ($clean/)" >&2
rm -rf "$clean"
cmake -S . -B "$clean" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_INSTALL=OFF >/dev/null
TIMEFORMAT='%U %S'
{ time cmake --build "$clean" -j 2 --target cmdline tavrin_cli tavrin >/dev/null; } 2>"$results/build_cpu.txt"

echo "== translation units an edit of each help-text header rebuilds" >&2
: >"$results/help_text_rebuilds.txt"
for header in src/cli/grammar/*.hpp; do
  objects=$(ninja -C "$clean" -t deps | awk -v header="$PWD/$header" '
    /^[^ ].*: #deps / { object = substr($1, 1, length($1) - 1); next }
    $1 == header { print object }' | sort -u)
  if [ -z "$objects" ]; then
    echo "$header|" >>"$results/help_text_rebuilds.txt"
  else
    sed "s#^#$header|#" <<<"$objects" >>"$results/help_text_rebuilds.txt"
  fi
done
