#!/usr/bin/env bash
# A compiler launcher that records what each compile costs: runs the compile command given
# after the log file and appends "object user sys" (CPU seconds) to that log.
#
#   -DCMAKE_CXX_COMPILER_LAUNCHER="bash;scripts/time_compile.sh;/path/to/log"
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
rm -f "$measured"
exit $status
