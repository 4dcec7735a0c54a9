#!/usr/bin/env bash
# Asks a real shell what it completes for command lines, the way it would on <TAB>:
#
#   complete.sh [-d | -m] SHELL SCRIPT LINE...
#
# SHELL is bash, bash-completion (bash with the bash-completion package loaded first), zsh,
# fish or nushell (nu, found on PATH or in TAVRIN_NODE_MODULES, reading SCRIPT from a vendor autoload folder at
# start-up as an installed one is); SCRIPT the generated completion file for that shell; each
# LINE a command line up to the cursor, or with a \x01 byte where the cursor is (bash and zsh
# only; for bash the line has no "=" then). For each LINE prints its candidates one a line (with -d
# followed by a tab and the description zsh, fish or nushell shows; with -m, zsh only, the
# messages zsh shows instead, such as the name of a value it has nothing to offer for; with
# -r, zsh only, both, as zsh_complete.zsh's records), then an empty line. bash's candidates
# that readline only lists (the reply holds an empty word too, which leaves the line as
# typed) are printed after a tab. Runs in the
# current directory, so file names complete against it. Fails when the shell writes anything
# to its standard error while completing: a completion that makes the shell complain is
# broken even when it offers the right words. Exits 77 when the shell is not installed, the
# code ctest takes for a skipped test.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shows=matches
case ${1-} in
-d) shows=descriptions; shift ;;
-m) shows=messages; shift ;;
-r) shows=records; shift ;;
esac
[ $# -ge 3 ] || { echo "usage: complete.sh [-d | -m | -r] SHELL SCRIPT LINE... | @FILE" >&2; exit 2; }
shell=$1 script=$2
shift 2
case $shell in
bash-completion) shell_program=bash ;;
nushell) shell_program=nu ;;
*) shell_program=$shell ;;
esac
# nushell comes from npm: scripts/test.sh installs it into the build folder's node_modules,
# which TAVRIN_NODE_MODULES names.
if [ "$shell" = nushell ] && ! command -v nu >/dev/null && [ -n "${TAVRIN_NODE_MODULES-}" ]; then
  for nu in "$TAVRIN_NODE_MODULES"/@nushell/*/bin/nu; do [ -x "$nu" ] && PATH=$(dirname "$nu"):$PATH; done
fi
command -v "$shell_program" >/dev/null || { echo "$shell_program is not installed" >&2; exit 77; }
case $shows in messages | records) [ "$shell" = zsh ] || { echo "only zsh shows messages" >&2; exit 2; } ;; esac
errors=$(mktemp)
home=$(mktemp -d)
trap 'rm -rf "$errors" "$home"' EXIT
# The lines go to the shells in a file, which holds lines longer than one argument may be.
lines=$home/lines
if [ $# -eq 1 ] && [[ $1 == @* ]]; then cp "${1#@}" "$lines"; else printf '%s\n' "$@" >"$lines"; fi

status=0
case $shell in
bash | bash-completion)
  framework=
  if [ "$shell" = bash-completion ]; then
    framework=/usr/share/bash-completion/bash_completion
    [ -r "$framework" ] || { echo "bash-completion is not installed" >&2; exit 77; }
  fi
  # Splits each line into COMP_WORDS as readline does for the words used here: at blanks,
  # and around "=", which is in COMP_WORDBREAKS.
  bash --norc --noprofile -c '
    framework=$1 script=$2
    if [ -n "$framework" ]; then source "$framework"; fi
    source "$script"
    while IFS= read -r line; do
      point=
      if [[ $line == *$'"'"'\x01'"'"'* ]]; then
        point=${line%%$'"'"'\x01'"'"'*}
        line=${line/$'"'"'\x01'"'"'/}
        read -ra before <<<"$point"
        point=${#point}
      fi
      program=${line%%[[:blank:]]*}
      registration=$(complete -p "$program" 2>/dev/null) || { echo "no completion registered for $program" >&2; exit 1; }
      function=${registration#*-F }
      function=${function%% *}
      COMP_WORDS=()
      read -ra blank_words <<<"$line"
      for word in "${blank_words[@]}"; do
        while [[ $word == *=* ]]; do
          [ -n "${word%%=*}" ] && COMP_WORDS+=("${word%%=*}")
          COMP_WORDS+=("=")
          word=${word#*=}
        done
        [ -n "$word" ] && COMP_WORDS+=("$word")
      done
      [[ $line == *[[:blank:]] ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      COMP_LINE=$line COMP_POINT=${#line}
      if [ -n "$point" ]; then COMP_CWORD=$((${#before[@]} - 1)) COMP_POINT=$point; fi
      COMPREPLY=()
      "$function" "$program" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]-}"
      # A reply holding an empty word leaves the line as typed: readline only lists it.
      listed=
      for word in "${COMPREPLY[@]}"; do [ -n "$word" ] || listed=$'"'"'\t'"'"'; done
      for word in "${COMPREPLY[@]}"; do [ -z "$word" ] || printf "%s%s\n" "$listed" "$word"; done
      echo
    done <"$3"
  ' complete.sh "$framework" "$script" "$lines" 2>"$errors" || status=$?
  ;;
zsh)
  zsh -f "$here/zsh_complete.zsh" "$shows" "$script" "@$lines" 2>"$errors" || status=$?
  ;;
fish)
  # complete -C prints "candidate<TAB>description".
  fish --no-config -c '
    source $argv[1]; or exit 1
    while read -l line
      complete -C $line
      echo
    end <$argv[2]' "$script" "$lines" 2>"$errors" |
    if [ "$shows" = descriptions ]; then cat; else cut -f1; fi || status=$?
  ;;
nushell)
  # A home of its own: empty configuration files (so that nu writes none) and the script in
  # a vendor autoload folder. `nu -e` starts as at a terminal, autoload included, runs the
  # command and exits. Candidates are printed as "value<TAB>description".
  mkdir -p "$home/config/nushell" "$home/data/nushell/vendor/autoload"
  : >"$home/config/nushell/config.nu"
  : >"$home/config/nushell/env.nu"
  cp "$script" "$home/data/nushell/vendor/autoload/"
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_DIRS=$home/data XDG_DATA_HOME=$home/data-home \
    NU_LINES=$lines nu --no-history -e '
      open --raw $env.NU_LINES | lines | each {|line|
        $line | commandline complete -d
        | each {|candidate| $"($candidate.value)\t($candidate.description? | default "")\n" }
        | str join
      } | each {|block| $block + "\n" } | str join | print --no-newline
      exit' </dev/null 2>"$errors" |
    if [ "$shows" = descriptions ]; then cat; else cut -f1; fi || status=$?
  ;;
*)
  echo "unknown shell: $shell" >&2
  exit 2
  ;;
esac
if [ -s "$errors" ]; then
  echo "$shell wrote to its standard error while completing:" >&2
  sed 's/^/    /' "$errors" >&2
  exit 1
fi
exit "$status"
