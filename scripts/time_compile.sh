#!/usr/bin/env bash
# A compiler launcher that records what each compile costs: runs the compile command given
# after the log file and appends "object user sys" (CPU seconds) to that log.
#
#   -DCMAKE_CXX_COMPILER_LAUNCHER="bash;scripts/time_compile.sh;/path/to/log"
#
# With TAVRIN_EMPTY_UNIT naming a source file, each compile is followed by a compile of that
# file (-std=c++23 -O2 -g, with the same compiler), logged as "object user sys" to log.empty:
# on a machine whose speed changes from one minute to the next, each unit is compared with the
# empty unit compiled right after it.
set -uo pipefail
log=$1
shift
object=unknown
previous=
for word in "$@"; do
  [ "$previous" = -o ] && object=$word
  previous=$word
done
measured=$(mktemp)
/usr/bin/time -o "$measured" -f '%U %S' "$@"
status=$?
echo "$object $(tail -1 "$measured")" >>"$log"
if [ -n "${TAVRIN_EMPTY_UNIT:-}" ] && [ $status -eq 0 ]; then
  empty_object=$(mktemp --suffix=.o)
  /usr/bin/time -o "$measured" -f '%U %S' "$1" -std=c++23 -O2 -g -c "$TAVRIN_EMPTY_UNIT" -o "$empty_object"
  echo "$object $(tail -1 "$measured")" >>"$log.empty"
  rm -f "$empty_object"
fi
rm -f "$measured"
exit $status
