#!/usr/bin/env bash
# Runs the parse checks and the front end under valgrind memcheck: any invalid access, use of
# an uninitialised value or leak (definite, indirect or possible) fails the run. Builds in
# build-memcheck/ with the front end linked dynamically: memcheck can only watch the heap of a
# program whose malloc comes from a shared C library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/require-packages.sh g++ cmake ninja-build libgtest-dev libgmock-dev libjson-c-dev valgrind
build=build-memcheck
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_STATIC_FRONT_END=OFF >/dev/null
cmake --build "$build" --target cli_parse tavrin

memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect,possible
          --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes)

"${memcheck[@]}" ./"$build"/tests/cli_parse --gtest_brief=1

# The front end for each of its outcomes: a command, help, version, help on nothing given,
# and refusals; exit status 0 and 2 are answers, 99 is a memcheck error.
runs=(
  "send target --reply-to me"
  "live amend-signoff me a b c"
  "new-alarm me 5m --message-file /tmp/x wake up"
  "--help"
  "help live start"
  "-V"
  ""
  "live"
  "--"
  "sned target"
  "poll me --timeout 18446744073709551616"
  "list --all --offline"
  $'send caf\xc3\xa9\xff'
)
for words in "${runs[@]}"; do
  status=0
  # shellcheck disable=SC2086 # the words are meant to split
  "${memcheck[@]}" ./"$build"/tavrin $words >/dev/null 2>&1 || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
    echo "memcheck failed for: tavrin $words (status $status)" >&2
    "${memcheck[@]}" ./"$build"/tavrin $words >/dev/null || true
    exit 1
  fi
done
echo "memcheck: parse checks and ${#runs[@]} front-end runs clean"
