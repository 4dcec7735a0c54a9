#!/usr/bin/env bash
# What a completion file does with what it cannot complete, in a real shell:
#
#   completion_edge_test.sh SHELL COMPLETION_FILE TAVRIN
#
# A word that is not UTF-8 and a line of 100,000 words (nushell: 10,000) get no candidates
# (and an answer in the test's time); a tavrin that is missing from PATH, or fails after writing to both of its
# streams, gives none either; none of it writes to the shell's standard error (complete.sh
# fails when it does). In bash and zsh, a cursor in the middle of a line completes the line
# up to it (zsh, which completes whole words, up to the end of the word). SHELL as for
# complete.sh; exits 77 when it is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shell=$1 script=$(realpath "$2") tavrin=$(realpath "$3")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files" "$work/with" "$work/failing" "$work/without"
cd "$work/files"
touch alpha.txt beta.md
ln -s "$tavrin" "$work/with/tavrin"
printf '#!/bin/sh\necho "name\tsend\tcandidate"\necho oops >&2\nexit 1\n' >"$work/failing/tavrin"
chmod +x "$work/failing/tavrin"
base_path=$PATH

failures=0
# complete PATH_DIR LINE...: the candidates, one block a line, as complete.sh prints them.
complete() {
  local dir=$1
  shift
  local status=0
  PATH=$work/$dir:$base_path bash "$here/complete.sh" "$shell" "$script" "$@" || status=$?
  [ "$status" -eq 0 ] || echo "complete.sh failed ($status)"
  return "$status"
}
expect() {
  local what=$1 actual=$2 wanted=$3
  if [ "$actual" = "$wanted" ]; then
    echo "ok   [$shell] $what"
  else
    echo "FAIL [$shell] $what"
    diff <(echo "$wanted") <(echo "$actual") | sed 's/^/    /' || true
    failures=$((failures + 1))
  fi
}

# A line that completes to something, so that "nothing" below is not a shim that never works.
status=0
offered=$(complete with 'tavrin se') || status=$?
[ "$status" -eq 77 ] && exit 77
[ -n "$(echo "$offered" | sed '/^$/d')" ] || { echo "FAIL [$shell] 'tavrin se<TAB>' offers nothing"; exit 1; }

# nushell holds its words as UTF-8 strings: a byte that is not UTF-8 never reaches a completer.
if [ "$shell" != nushell ]; then
  expect "a word that is not UTF-8 gets nothing" "$(complete with $'tavrin send \xff ' $'tavrin \xffse')" ""
fi
# nushell's own completion takes minutes over 100,000 words, whatever the completer does (0.115:
# over two minutes with a completer that answers nothing at once); it gets 10,000.
words=100000
[ "$shell" = nushell ] && words=10000
echo "tavrin send$(printf ' x%.0s' $(seq $words)) " >"$work/long"
expect "a line of $words words gets nothing" "$(complete with "@$work/long")" ""
expect "tavrin missing from PATH gives nothing" "$(complete without 'tavrin se' 'tavrin send --')" ""
expect "a failing tavrin gives nothing" "$(complete failing 'tavrin se' 'tavrin ')" ""

case $shell in
bash | bash-completion)
  expect "the cursor at the end of a word before others" "$(complete with $'tavrin li\x01 x')" "$(complete with 'tavrin li')"
  expect "the cursor inside a word" "$(complete with $'tavrin li\x01st x')" "$(complete with 'tavrin li')"
  ;;
zsh)
  expect "the cursor at the end of a word before others" "$(complete with $'tavrin li\x01 x')" "$(complete with 'tavrin li')"
  expect "the cursor inside a word completes the word" "$(complete with $'tavrin li\x01st')" "$(complete with 'tavrin list')"
  ;;
esac

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
