#!/usr/bin/env bash
# Measures the speed goals of the command line and prints one summary table, each goal with
# its ratio and whether it HOLDS or FAILS (the exit status is 1 when any fails):
#   1. Cli::parse_argv against the floor of the same vector (copying the words into strings
#      and building the record by hand): median ratio over the parsing check vectors, in
#      instructions (callgrind) and in time (Google Benchmark); and a parse of the same words
#      held as owned strings against one of views of them, in instructions.
#   2. Heap allocations of each successful parse against those of its record.
#   3. Getting the grammar description: allocations, and no global constructor in the libraries.
#   4. The front end as a whole process against an empty C program: instructions (callgrind)
#      and wall time (hyperfine, alternating rounds); hook-check also against an empty C
#      program linked statically, in instructions.
#      One answer to a completion request against hook-check, in instructions.
#   5. Long trailing lists of 10, 1,000 and 100,000 words: the cost of each further word.
#   6. A refusal (`tavrin foobar`): its allocations and instructions.
#   7. Building: the CPU seconds of a clean build of the libraries and the front end, and the
#      translation units an edit of one help text rebuilds (scripts/build_cost.sh).
#   8. The clean build of everything, and its five costliest translation units, against an
#      empty GoogleTest unit compiled in the same run (scripts/build_cost.sh).
#   9. The median time of one TAB in bash, zsh, fish and nushell, each with its completion file,
#      in one run (bench/completion_tab.sh): zsh's, fish's and nushell's against bash's. nushell
#      is the one on PATH, else the one scripts/test.sh installed into build/node.
#
# Builds Release in build-bench/. Results and raw measurements go to build-bench/results/.
# Settings: BENCH_REPETITIONS (5), BENCH_MIN_TIME (0.05 s), BENCH_ROUNDS (30) and
# BENCH_RUNS (20 runs of each process per round). Many short rounds pair each process with the
# empty program under the same load: a ratio is taken within each round, then the median.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/require-packages.sh g++ cmake ninja-build libbenchmark-dev libjson-c-dev valgrind hyperfine python3 binutils

build=build-bench
results=$build/results
repetitions=${BENCH_REPETITIONS:-5}
min_time=${BENCH_MIN_TIME:-0.05}
rounds=${BENCH_ROUNDS:-30}
runs=${BENCH_RUNS:-20}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_BENCHMARKS=ON \
  -DTAVRIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target cli_bench tavrin tavrin_dynamic tavrin_runtime_static cmdline tavrin_cli \
  tavrin_documents
rm -rf "$results"
mkdir -p "$results/callgrind"

echo "== Google Benchmark ($repetitions repetitions, interleaved)" >&2
"$build/bench/cli_bench" --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_format=console --benchmark_out_format=json --benchmark_out="$results/benchmark.json" >&2

echo "== callgrind: instructions per benchmark body" >&2
valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$results/callgrind/body" \
  "$build/bench/cli_bench" --instructions 2>"$results/callgrind/valgrind.log" >/dev/null

echo "== callgrind: whole processes" >&2
empty_c=$results/empty.c
printf 'int main(void){return 0;}\n' >"$empty_c"
cc -O2 "$empty_c" -o "$results/empty"
cc -O2 -static "$empty_c" -o "$results/empty_static"
processes=(
  "empty|$results/empty"
  "empty, static|$results/empty_static"
  "hook-check|$build/tavrin hook-check"
  "send|$build/tavrin send target from"
  "hook-check, libstdc++ static|$build/bench/tavrin_runtime_static hook-check"
  "hook-check, default linking|$build/bench/tavrin_dynamic hook-check"
)
: >"$results/process_instructions.txt"
for entry in "${processes[@]}"; do
  name=${entry%%|*}
  command=${entry#*|}
  # shellcheck disable=SC2086  # the command line is split into its words on purpose
  valgrind --tool=callgrind --callgrind-out-file=/dev/null $command >/dev/null 2>"$results/valgrind.out"
  collected=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$results/valgrind.out")
  printf '%s|%s\n' "$name" "$collected" >>"$results/process_instructions.txt"
done

# One answer to a completion request: the largest the grammar gives (every command, at the root)
# and one after a flag, each a word typed empty.
completions=("completion, root|" "completion, after a flag|send --reply-to x")
for entry in "${completions[@]}"; do
  name=${entry%%|*}
  words=${entry#*|}
  # shellcheck disable=SC2086  # the words are split on purpose
  TAVRIN_COMPLETE=bash valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/tavrin" $words "" \
    >/dev/null 2>"$results/valgrind.out"
  collected=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$results/valgrind.out")
  printf '%s|%s\n' "$name" "$collected" >>"$results/process_instructions.txt"
done

echo "== hyperfine: $rounds rounds of $runs runs, the order turning each round" >&2
commands=()
for entry in "${processes[@]}"; do commands+=("${entry#*|}"); done
for ((round = 0; round < rounds; round++)); do
  rotated=("${commands[@]:round % ${#commands[@]}}" "${commands[@]:0:round % ${#commands[@]}}")
  hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$results/hyperfine.$round.json" \
    "${rotated[@]}" >/dev/null 2>&1
done

echo "== global constructors in the libraries" >&2
nm -C "$build/libcmdline.a" "$build/libtavrin_cli.a" 2>/dev/null | grep -E '_GLOBAL__sub_I' \
  >"$results/global_constructors.txt" || true

echo "== the time per TAB in each shell" >&2
nushell_path=$PATH
for nu in build/node/node_modules/@nushell/*/bin/nu; do [ -x "$nu" ] && nushell_path=$PATH:$(realpath "$(dirname "$nu")"); done
PATH=$nushell_path bash bench/completion_tab.sh "$build/tools/documents" "$build/tavrin" >"$results/completion_tab.txt"

bash scripts/build_cost.sh "$results"

python3 bench/summary.py "$results" "${processes[@]}"
