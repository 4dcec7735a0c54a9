#!/usr/bin/env bash
# Completes tavrin command lines in a real shell with the generated completion file and
# checks what is offered:
#
#   tavrin_completion_test.sh SHELL COMPLETION_FILE TAVRIN
#
# SHELL as for complete.sh (bash, bash-completion, zsh, fish); TAVRIN the built front end,
# whose help texts say which commands a listing must show. Exits 77 (skipped) when the shell
# is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shell=$1 script=$(realpath "$2") tavrin=$(realpath "$3")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch alpha.txt beta.md
mkdir sub

# The command names a help text lists under "Commands:".
listed_commands() {
  "$tavrin" "$@" --help | awk '/^Commands:/ { in_list = 1; next } /^$/ { in_list = 0 } in_list && /^  [^ ]/ { print $1 }'
}

# The cases, completed in one go: a line, how its candidates are checked ("exactly": these
# and no others, in any order; "never": none of these) and the words.
lines=() modes=() words=()
exactly() { lines+=("$1"); modes+=(exactly); shift; words+=("$(printf '%s\n' "$@")"); }
never() { lines+=("$1"); modes+=(never); shift; words+=("$(printf '%s\n' "$@")"); }

# The lines of the issue.
exactly 'tavrin se' setup send session-resume
exactly 'tavrin live ' start stop list commune pulse-wait list-psyches psyche-download clear-psyche \
  suppress-drift revive boot-spine signoff amend-signoff fork pick-spec help
exactly 'tavrin poll myid --' --setup --live --psyche --timeout --session-id --pulse-interval --parent --once --help
exactly 'tavrin new-alarm me 5m --message-file ' alpha.txt beta.md sub
exactly 'tavrin li' list list-working live

# Listings offer what help lists; hidden commands and aliases are never offered.
# shellcheck disable=SC2046 # one word per command name
exactly 'tavrin ' $(listed_commands)
# shellcheck disable=SC2046
exactly 'tavrin live ' $(listed_commands live)
# shellcheck disable=SC2046
exactly 'tavrin help ' $(listed_commands)
exactly 'tavrin help live s' start stop suppress-drift signoff
never 'tavrin hook' hook-check hook-idle hook-prompt hook-subagent-start hook-subagent-stop
never 'tavrin _' _psyche-wrapper _spine-wrapper _touch-wrapper _echo-commune
never 'tavrin re' reply
never 'tavrin de' deliver
never 'tavrin as' ask

# Aliases and hidden commands still complete once typed.
exactly 'tavrin deliver target --' --reply-to --deferred --help
exactly 'tavrin _echo-commune --f' --force --forward-to-self

# Flags: per command, version only at the root, not repeated, not with a conflicting one.
exactly 'tavrin -' -h --help -V --version
exactly 'tavrin live start myid --p' --period --pulse-psyche
exactly 'tavrin list --all --' --here --verbose --help
exactly 'tavrin live list --offline --' --here --verbose --help

# Values: a text value offers nothing, a path value file names; every word after a trailing
# positional's first value is one of its values, never a flag.
exactly 'tavrin poll myid --timeout '
exactly 'tavrin new-alarm me 5m hello --'
exactly 'tavrin new-alarm me 5m --message-file b' beta.md
if [ "$shell" = fish ]; then
  exactly 'tavrin new-alarm me --message-file=a' --message-file=alpha.txt
else
  exactly 'tavrin new-alarm me --message-file=a' alpha.txt
fi

status=0
output=$(bash "$here/complete.sh" "$shell" "$script" "${lines[@]}") || status=$?
[ "$status" -eq 77 ] && exit 77
[ "$status" -eq 0 ] || { echo "complete.sh failed ($status)"; exit 1; }

# One block of candidates a line, each block ending in an empty line; a directory's trailing
# slash (fish adds one) does not count.
failures=0
block=
next_block() {
  block=$(printf '%s\n' "$output" | awk -v want="$1" 'BEGIN { n = 0 } /^$/ { n++; next } n == want { sub(/\/$/, ""); print }')
}
for index in "${!lines[@]}"; do
  next_block "$index"
  actual=$(printf '%s\n' "$block" | sed '/^$/d' | LC_ALL=C sort)
  expected=$(printf '%s\n' "${words[index]}" | sed '/^$/d' | LC_ALL=C sort)
  line=${lines[index]}
  if [ "${modes[index]}" = exactly ]; then
    if [ "$actual" = "$expected" ]; then
      echo "ok   [$shell] '$line<TAB>': $(echo $actual)"
    else
      echo "FAIL [$shell] '$line<TAB>'"
      diff <(echo "$expected") <(echo "$actual") | sed 's/^/    /' || true
      failures=$((failures + 1))
    fi
  else
    offered=$(comm -12 <(echo "$expected") <(echo "$actual"))
    if [ -z "$offered" ]; then
      echo "ok   [$shell] '$line<TAB>' offers none of: $(echo $expected)"
    else
      echo "FAIL [$shell] '$line<TAB>' offers: $(echo $offered)"
      failures=$((failures + 1))
    fi
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures of ${#lines[@]} failed"; exit 1; }
