#!/usr/bin/env bash
# What building costs:
# - the CPU seconds (user + sys) of a clean build of everything scripts/test.sh builds (its
#   RelWithDebInfo, one job at a time, in a fresh build-cost/, without ccache), per translation
#   unit, each against an empty GoogleTest unit (-O2 -g) compiled right after it, so that the
#   ratios hold under load and on a machine whose speed changes while it builds;
# - the CPU seconds of a clean Release build of the libraries and the front end (targets
#   cmdline, tavrin_cli and tavrin, in a fresh build-bench-clean/), and, for each header of help
#   texts in src/cli/grammar/, the translation units an edit of it rebuilds, read from the
#   dependencies the compiler recorded in that build.
#
#   build_cost.sh [RESULTS_DIR]   (default build-cost/results)
#
# Writes to RESULTS_DIR: unit_cpu.txt and unit_cpu.txt.empty ("object user sys" per compile, and
# per compile the empty unit after it), empty_unit_cpu.txt (the empty unit alone, six times),
# build_cpu.txt ("user sys") and help_text_rebuilds.txt (one "header|object" line per rebuilt
# translation unit, "header|" for a header that rebuilds none); prints the whole build and its
# five costliest units with their ratios to the empty unit (bench/build_cost.py). scripts/bench.sh
# runs it; bench/summary.py reads every file.
set -euo pipefail
cd "$(dirname "$0")/.."
results=$(realpath -m "${1:-build-cost/results}")
everything=build-cost
compiler=${CXX:-c++}

echo "== clean build of everything, per translation unit ($everything/)" >&2
rm -rf "$everything"
mkdir -p "$everything" "$results"
: >"$results/unit_cpu.txt"
: >"$results/empty_unit_cpu.txt"
printf '#include <gtest/gtest.h>\nTEST(Empty, Passes) { EXPECT_TRUE(true); }\n' >"$everything/empty_test.cpp"
empty_unit() {
  bash scripts/time_compile.sh "$results/empty_unit_cpu.txt" "$compiler" -std=c++23 -O2 -g \
    -c "$everything/empty_test.cpp" -o "$everything/empty_test.o"
}
: >"$results/unit_cpu.txt.empty"
export CCACHE_DISABLE=1
empty_unit && empty_unit && empty_unit
cmake -S . -B "$everything" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_CXX_COMPILER_LAUNCHER="bash;$PWD/scripts/time_compile.sh;$results/unit_cpu.txt" >/dev/null
TAVRIN_EMPTY_UNIT="$PWD/$everything/empty_test.cpp" cmake --build "$everything" -j 1 >/dev/null
empty_unit && empty_unit && empty_unit
unset CCACHE_DISABLE
python3 bench/build_cost.py "$results" || true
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
