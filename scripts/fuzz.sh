#!/usr/bin/env bash
# Fuzzes the tavrin grammar for SECONDS (default 60) under AddressSanitizer and
# UndefinedBehaviorSanitizer: installs clang-16 and libc++ when missing, builds the fuzz target
# and its dictionary in build-fuzz/, seeds the corpus from the parse checks and record tables,
# runs, then prints the executions, the coverage reached and the findings. Fails on a finding.
#   FUZZ_JOBS=N  run N fuzzing processes side by side (default 1)
#   extra arguments go to libFuzzer, e.g. -max_len=8192
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
bash scripts/require-packages.sh clang-16 libc++-16-dev libc++abi-16-dev libclang-rt-16-dev cmake ninja-build python3

build=$PWD/build-fuzz
CXX=clang++-16 cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target cli_fuzz fuzz_dictionary

"$build/fuzz_dictionary" >"$build/cli.dict"
rm -rf "$build/seeds"
python3 fuzz/make_seeds.py "$build/seeds" tests/cli_parse/cli_parse.cpp tests/*/*_test.cpp tests/*/*/*_test.cpp
mkdir -p "$build/corpus" "$build/findings"
rm -f "$build"/findings/* "$build"/fuzz-*.log
log=$build/fuzz.log
echo "fuzzing for ${seconds}s; $(grep -c . "$build/cli.dict") dictionary entries; log in $log"

# A 32 MiB quarantine still catches a use after free within any parse, and keeps the fuzzer off
# fresh pages.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1:quarantine_size_mb=32
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
jobs=${FUZZ_JOBS:-1}
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
status=0
# Side by side, each worker logs to fuzz-N.log in the working directory, and the parent repeats
# every worker's log in its own when the worker ends.
(cd "$build" && ./cli_fuzz -dict=cli.dict -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix=findings/ "${parallel[@]}" "$@" corpus seeds) >"$log" 2>&1 || status=$?

execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
# The status line with the most edges covered (workers share the corpus, so they end alike).
last=$(grep -E '^#[0-9]+.* cov: ' "$log" | sort -t: -k2 -n | tail -n 1)
findings=$(find "$build/findings" -type f | wc -l)
echo "executions: $execs in ${seconds}s"
echo "last status: $last"
echo "coverage: edges $(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last"), features $(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last"), corpus $(sed -n 's/.* corp: \([^ ]*\).*/\1/p' <<<"$last")"
echo "findings: $findings"
if [ "$findings" -gt 0 ] || [ "$status" -ne 0 ]; then
  find "$build/findings" -type f
  grep -E 'ERROR|property broken|SUMMARY' "$log" | head -n 20
  exit 1
fi
