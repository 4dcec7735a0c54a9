# Completes command lines in a real interactive zsh, driven through a pseudo-terminal, and
# prints what the completion system offered:
#
#   zsh -f zsh_complete.zsh SHOWS SCRIPT LINE... | @FILE
#
# SCRIPT is the generated completion function, loaded from its directory through $fpath as an
# installed one is. For each LINE, put in the editing buffer and followed by <TAB> (a \x01 byte
# in it marks the cursor, else it is at the end), prints what SHOWS asks for,
# one a line, then an empty line: "matches", the words offered; "descriptions", each followed
# by a tab and its description; "messages", the texts zsh shows above the matches or in
# their place, such as the name of a value it has nothing to offer for; "times", the
# milliseconds `zle complete-word` took, with compadd left as it is; "records", both, each
# match as "match<TAB>WORD<TAB>DESCRIPTION" with the part of the word completion moved out
# of it (IPREFIX) put back in front, each message as "message<TAB>TEXT". compadd is wrapped
# to print each match between \x01 bytes and each message between \x03 bytes, which the
# echo of the typed input never contains (compadd -D keeps the descriptions of the matching
# words, in the order of the matches; a message is shown as a prompt, so % sequences are
# expanded); after each completion \x02 marks the end and the line is cleared. What the
# shell writes to its standard error goes to this script's. The shell is interactive, so
# nothing written to it may hold a comment.
zmodload zsh/zpty || exit 77
shows=$1 script=$2
shift 2
# @FILE: the lines are those of FILE.
[[ $# -eq 1 && $1 == @* ]] && set -- "${(@f)$(<${1#@})}"

dir=${script:A:h}
name=${script:t}
program=${1%%[[:blank:]]*}
errors=$(mktemp)
trap 'rm -f $errors' EXIT
zpty shell zsh -f -i
zpty -w shell 'PROMPT= RPROMPT=; unsetopt zle_bracketed_paste 2>/dev/null; stty columns 1000'
zpty -w shell "exec 2>${(q)errors}"
zpty -w shell "fpath=(${(q)dir} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w shell "(( \${+_comps[${(q)program}]} )) || print -r -- \$'\\x01'${(q)name} does not complete ${(q)program}\$'\\x01'"
zpty -w shell 'zstyle ":completion:*" list-grouped false; zstyle ":completion:*" insert-tab false'
[[ $shows == (messages|records) ]] && zpty -w shell 'zstyle ":completion:*" format %d'
[[ $shows == times ]] || zpty -w shell 'compadd() {
  if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return $?; fi
  local __x=${@[(i)-x]}
  if (( __x < ${@[(i)(-|--)]} && __x < $# )); then print -r -- $'"'"'\x03'"'"'${(%)@[__x+1]}$'"'"'\x03'"'"'; fi
  local -a __hits __descriptions
  local __i=${@[(i)-d]}
  if (( __i < $# )); then __descriptions=("${(@P)${@[__i+1]}}"); fi
  builtin compadd -A __hits -D __descriptions "$@"
  local __k
  for ((__k = 1; __k <= $#__hits; __k++)); do
    print -r -- $'"'"'\x01'"'"'$IPREFIX$'"'"'\v'"'"'$__hits[__k]$'"'"'\t'"'"'${__descriptions[__k]}$'"'"'\x01'"'"'
  done
}'
zpty -w shell 'zmodload zsh/datetime; LISTMAX=1000000'
linefile=$(mktemp)
trap 'rm -f $errors $linefile' EXIT
zpty -w shell "linefile=${(q)linefile}"
zpty -w shell 'complete_and_mark() { local text=$(<$linefile); BUFFER=${text/$'"'"'\x01'"'"'/}; CURSOR=${#${text%%$'"'"'\x01'"'"'*}}; local start=$EPOCHREALTIME; zle complete-word; print -r -- $'"'"'\x04'"'"'$(( (EPOCHREALTIME - start) * 1000 ))$'"'"'\x04\x02'"'"'; BUFFER= }; zle -N complete_and_mark; bindkey "^I" complete_and_mark'

for line; do
  # TAB's widget reads the line from a file into the editing buffer, the cursor at the end or
  # where a \x01 marks it, and completes there as TAB does.
  print -r -- "$line" >$linefile
  zpty -n -w shell $'\t'
  # Blocks until the mark; ctest's timeout ends a shell that never answers.
  output=
  zpty -r shell output $'*\x02*' || { print -u2 "zsh did not answer for: $line"; zpty -d shell; exit 1; }
  for record in ${(f)output}; do
    case $shows in
    times) [[ $record =~ $'\x04([^\x04]*)\x04' ]] && print -r -- ${match[1]} ;;
    messages) [[ $record =~ $'\x03([^\x03]*)\x03' ]] && print -r -- ${match[1]} ;;
    descriptions) [[ $record =~ $'\x01[^\v]*\v([^\x01]*)\x01' ]] && print -r -- ${match[1]} ;;
    records)
      if [[ $record =~ $'\x01([^\v]*)\v([^\x01]*)\x01' ]]; then
        print -r -- "match"$'\t'"${match[1]}${match[2]}"
      elif [[ $record =~ $'\x03([^\x03]*)\x03' ]]; then
        print -r -- "message"$'\t'"${match[1]}"
      fi
      ;;
    *) [[ $record =~ $'\x01[^\v]*\v([^\x01]*)\x01' ]] && print -r -- ${${match[1]}%%$'\t'*} ;;
    esac
  done
  print
done
# What the shell wrote while completing, read before the terminal goes: once it is gone, the
# shell may still report the failed read of it, which is no fault of a completion.
complaints=$(<$errors)
zpty -d shell
if [[ -n $complaints ]]; then
  print -r -- $complaints >&2
  exit 1
fi
