#!/usr/bin/env bash
# The time one TAB takes in each shell, measured inside the shell with its completion file
# loaded as a user's is, over the same command lines, in one run:
#
#   completion_tab.sh DOCUMENTS_DIR TAVRIN [REPETITIONS]
#
# DOCUMENTS_DIR holds tavrin.bash, _tavrin, tavrin.fish and tavrin.nu (a shell whose file is
# missing, or that is not installed, is left out); TAVRIN is put first on PATH. Each line is
# completed REPETITIONS times (10) in a row and timed with the shell's own clock: bash's
# EPOCHREALTIME around the completion function, zsh's around `zle complete-word` in a real
# interactive shell (once a line, driven through zpty by tests/shell/zsh_complete.zsh), fish's `date` around
# `complete -C` (the cost of `date` itself taken off), nushell's `timeit` around
# `commandline complete`. Prints, per shell, the median over the lines of the time per TAB
# in milliseconds and its ratio to bash's, as "shell|median_ms|ratio" lines.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
documents=$(realpath "$1") tavrin=$(realpath "$2") repetitions=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/files/sub"
ln -s "$tavrin" "$work/bin/tavrin"
touch "$work/files/alpha.txt" "$work/files/beta.md"
export PATH=$work/bin:$PATH
cd "$work/files"

# Lines of every kind: commands, live subcommands, flags, values, files, help, long lines.
lines=(
  'tavrin ' 'tavrin s' 'tavrin se' 'tavrin send ' 'tavrin send target ' 'tavrin send target from -'
  'tavrin send target from --reply-to ' 'tavrin send --reply-to=' 'tavrin send -' 'tavrin li'
  'tavrin live ' 'tavrin live s' 'tavrin live start myid --p' 'tavrin live signoff x -m'
  'tavrin poll myid --' 'tavrin poll myid --timeout ' 'tavrin poll myid --timeout 5 --'
  'tavrin new-alarm me 5m --message-file ' 'tavrin new-alarm me 5m --message-file=a'
  'tavrin new-alarm me 5m hello --' 'tavrin help ' 'tavrin help live ' 'tavrin help live s'
  'tavrin -' 'tavrin -hV' 'tavrin deliver' 'tavrin deliver target --' 'tavrin list --all --'
  'tavrin live list --offline --' 'tavrin _echo-commune --f'
  'tavrin send target from --deferred --reply-to myid -'
)
printf '%s\n' "${lines[@]}" >"$work/lines"

# Prints the median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

results=()
measure() {
  local shell=$1 times
  times=$("time_$shell") || return 0
  [ -n "$times" ] || return 0
  results+=("$shell|$(median <<<"$times")")
}

time_bash() {
  [ -f "$documents/tavrin.bash" ] || return 1
  bash --norc --noprofile -c '
    source "$1"
    repetitions=$2
    while IFS= read -r line; do
      read -ra COMP_WORDS <<<"$line"
      [[ $line == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
      start=$EPOCHREALTIME
      for ((i = 0; i < repetitions; i++)); do _tavrin tavrin "${COMP_WORDS[COMP_CWORD]}" ""; done
      end=$EPOCHREALTIME
      echo "${end/./} ${start/./} $repetitions" | awk '"'"'{ print ($1 - $2) / $3 / 1000 }'"'"'
    done <"$3"' bash "$documents/tavrin.bash" "$repetitions" "$work/lines" 2>/dev/null
}

time_zsh() {
  [ -f "$documents/_tavrin" ] && command -v zsh >/dev/null || return 1
  zsh -f "$here/../tests/shell/zsh_complete.zsh" times "$documents/_tavrin" "${lines[@]}" 2>/dev/null | sed '/^$/d'
}

time_fish() {
  [ -f "$documents/tavrin.fish" ] && command -v fish >/dev/null || return 1
  fish --no-config -c '
    source $argv[1]
    set -l clock_start (date +%s%N)
    for i in (seq $argv[2])
        date +%s%N >/dev/null
    end
    set -l clock (math "($(date +%s%N) - $clock_start) / $argv[2]")
    for line in (cat $argv[3])
        set -l start (date +%s%N)
        for i in (seq $argv[2])
            complete -C $line >/dev/null
        end
        set -l end (date +%s%N)
        math -s6 "($end - $start - $clock) / $argv[2] / 1000000"
    end' "$documents/tavrin.fish" "$repetitions" "$work/lines" 2>/dev/null
}

time_nushell() {
  [ -f "$documents/tavrin.nu" ] && command -v nu >/dev/null || return 1
  mkdir -p "$work/nu/config/nushell" "$work/nu/data/nushell/vendor/autoload"
  : >"$work/nu/config/nushell/config.nu"
  : >"$work/nu/config/nushell/env.nu"
  cp "$documents/tavrin.nu" "$work/nu/data/nushell/vendor/autoload/"
  HOME=$work/nu XDG_CONFIG_HOME=$work/nu/config XDG_DATA_DIRS=$work/nu/data NU_LINES=$work/lines \
    NU_REPETITIONS=$repetitions nu --no-history -e '
      let repetitions = $env.NU_REPETITIONS | into int
      for line in (open --raw $env.NU_LINES | lines) {
        let took = timeit { for i in 1..$repetitions { $line | commandline complete | ignore } }
        print (($took | into int) / $repetitions / 1000000)
      }
      exit' </dev/null 2>/dev/null
}

for shell in bash zsh fish nushell; do measure "$shell"; done
bash_median=
for result in "${results[@]}"; do
  [ "${result%%|*}" = bash ] && bash_median=${result#*|}
done
for result in "${results[@]}"; do
  median_ms=${result#*|}
  ratio=
  [ -n "$bash_median" ] && ratio=$(awk -v a="$median_ms" -v b="$bash_median" 'BEGIN { print a / b }')
  printf '%s|%.3f|%s\n' "${result%%|*}" "$median_ms" "${ratio:+$(printf '%.2f' "$ratio")}"
done
