/*
 * Produces a bash script that completes a program's command line by asking the program itself. On
 * TAB the script rebuilds the words as typed from readline's pieces, sets redirections and their
 * targets aside, and runs the program with the remaining words plus the one under the cursor. Each
 * line of the answer is a kind, a tab and its fields: `files` lists file names after a prefix,
 * `name` is one candidate, and `value` describes what is expected. Since readline replaces only
 * the part after its last break, whatever stands before that part is taken off each candidate
 * before it goes into COMPREPLY.
 */
#include "cmdline/generate/completion.hpp"

#include <string_view>

#include "cmdline/generate/shell_text.hpp"

namespace cmdline::generate {

using namespace detail;

namespace {

// Readline splits the line at blanks and around "=" and ":" (COMP_WORDBREAKS), so
// "--name=value" arrives as three words; the program is asked with the words as typed,
// which are found again by comparing the words with the blank-separated tokens of the line:
// two words are one where no token boundary falls between them. Counting only what is not
// blank keeps that linear in the length of the line, whatever its number of words.
constexpr std::string_view bash_template =
    R"shell(# bash completion for @NAME@                -*- shell-script -*-
# Asks @NAME@ what may stand at the cursor: it is run with the words before the cursor and
# the word being typed, and in its environment
#   @VAR@=bash
# and answers one candidate a line instead of parsing. Written from the command tree;
# regenerate it rather than edit it.

# Sets word to $1 without the shell's quoting (backslashes, single and double quotes); an
# unclosed quote runs to the end of the word, as it does while the word is being typed, and
# is left in opened.
__@P@_unquote() {
    local text=$1 quote='' c i
    word='' opened=''
    if [[ $text != *[\\\'\"]* ]]; then
        word=$text
        return
    fi
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        if [[ $quote == "'" ]]; then
            if [[ $c == "'" ]]; then quote=''; else word+=$c; fi
        elif [[ $c == '\' ]]; then
            ((i++))
            c=${text:i:1}
            [[ $quote == '"' && $c != [\$\`\"\\] ]] && word+='\'
            word+=$c
        elif [[ $c == [\'\"] && (-z $quote || $c == "$quote") ]]; then
            if [[ -n $quote ]]; then quote=''; else quote=$c; fi
        else
            word+=$c
        fi
    done
    opened=$quote
}

_@P@() {
    # COMP_POINT counts characters of the shell's locale: the line is cut there first, and
    # everything after counts bytes.
    local before=${COMP_LINE:0:COMP_POINT} after=${COMP_LINE:COMP_POINT}
    local LC_ALL=C
    COMPREPLY=()
    local piece=${COMP_WORDS[COMP_CWORD]-} k i count=0 raw='' word current front line kind
    local program='' target='' heading='' opened='' typed='' redirection='^[0-9]*(&>>?|>[>|&]?|<<<|<<-?|<[&>]?)'
    local -a tokens words=() answer ask=(command)
    local -A boundary=()
    # The piece of the current word before the cursor.
    for ((k = ${#piece}; k > 0; k--)); do
        [[ $before == *"${piece:0:k}" && $after == "${piece:k}"* ]] && break
    done
    piece=${piece:0:k}
    read -ra tokens <<<"$COMP_LINE"
    for k in "${tokens[@]}"; do
        ((count += ${#k}))
        boundary[$count]=1
    done
    count=0
    # The first word names the program; a redirection and its target are the shell's.
    for ((i = 0; i <= COMP_CWORD; i++)); do
        k=${COMP_WORDS[i]-}
        ((i == COMP_CWORD)) && k=$piece
        if ((i > 0)) && [[ -n ${boundary[$count]-} ]]; then
            if [[ -n $target ]]; then
                target=
            elif [[ -n $program && $raw =~ $redirection ]]; then
                [[ -n ${raw:${#BASH_REMATCH[0]}} ]] || target=${BASH_REMATCH[1]}
            else
                __@P@_unquote "$raw"
                if [[ -n $program ]]; then words+=("$word"); else program=$word; fi
            fi
            raw=
        fi
        raw+=$k
        k=${k//[[:blank:]]/}
        ((count += ${#k}))
    done
    __@P@_unquote "$raw"
    current=$word
    # In a word begun with a double quote still open, readline would escape the "$" of a
    # variable typed there: that word is kept as typed and only what completion adds to it is
    # quoted, as the shell reads it between double quotes.
    if [[ $opened == \" && $piece == \"*[\$\`]* ]]; then
        __@P@_unquote "$piece"
        typed=$word
    fi
    # What readline replaces is the word after its last break ("=", ":", a redirection); the
    # rest of the current word stays in front and is taken off each candidate.
    [[ $piece == *[!=:\<\>\&]* ]] || piece=
    __@P@_unquote "${raw:0:${#raw}-${#piece}}"
    front=$word
    if [[ -z $target && $raw =~ $redirection ]]; then
        target=${BASH_REMATCH[1]}
        k=${BASH_REMATCH[0]}
    else
        k=
    fi
    if [[ -n $target ]]; then
        # A here-document's word or a here-string is no file name.
        [[ $target == '<<'* ]] && return 0
        answer=("files"$'\t'"$k")
    else
        # A program typed as a path is the one asked. A program that does not answer within
        # two seconds gives nothing; C-c reaches it, as it would in the foreground.
        if [[ $program == */* ]]; then
            [[ $program == \~/* ]] && program=$HOME/${program:2}
        else
            program=@PROGRAM@
        fi
        type -P timeout >/dev/null && ask=(timeout --foreground -k 1 2)
        line=$(@VAR@=bash "${ask[@]}" "$program" "${words[@]}" "$current" 2>/dev/null </dev/null) || return 0
        mapfile -t answer <<<"$line"
    fi
    for line in "${answer[@]}"; do
        kind=${line%%$'\t'*}
        line=${line#*$'\t'}
        case $kind in
        files)
            line=${line%%$'\t'*}
            [[ $current == "$line"* ]] || continue
            compopt -o filenames 2>/dev/null
            [[ -n $typed ]] && compopt -o noquote 2>/dev/null
            # A name beginning with "-" in a word of its own would read as a flag: "./" keeps
            # it a file.
            mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -f -- "${current:${#line}}" | while IFS= read -r k; do
                [[ -z $line && $k == -* ]] && k=./$k
                k=$line$k
                [[ $k == "$front"* ]] || continue
                k=${k:${#front}}
                if [[ -n $typed && $k == "$typed"* ]]; then
                    k=${k:${#typed}}
                    k=${k//\\/\\\\}
                    k=${k//\"/\\\"}
                    k=${k//\$/\\\$}
                    k=${piece:1}${k//\`/\\\`}
                fi
                printf '%s\n' "$k"
            done)
            ;;
        value)
            line=${line#*$'\t'}
            heading=${line%%$'\t'*}
            [[ $line == *$'\t'?* ]] && heading+=": ${line#*$'\t'}"
            ;;
        name)
            word=${line%%$'\t'*}
            [[ $word == "$front"* ]] || continue
            word=${word:${#front}}
            [[ $word == *[!A-Za-z0-9_./=:@%+,-]* ]] && printf -v word %q "$word"
            COMPREPLY+=("$word")
            ;;
        esac
    done
    # Where only a value can come, its name and help are listed on a second TAB: of two
    # candidates with nothing in common, readline inserts nothing.
    ((${#COMPREPLY[@]})) || [[ -z $heading ]] || COMPREPLY=("$heading" '')
    return 0
}

complete -F _@P@ @PROGRAM@
)shell";

}  // namespace

// For `tool --name=va` readline gives `tool`, `--name`, `=` and `va`, while the line has the
// tokens `tool` and `--name=va`, so boundaries fall after 4 and 13 characters that are not blank.
// The count is 4 before `--name`, which starts a new word, then 10 and 11 before `=` and `va`,
// which are joined to it. The program is therefore asked with `--name=va` as the current word;
// `front` is `--name=`, and a candidate `--name=value` is offered as `value`. For `tool >fi` the
// current word matches the redirection pattern instead, and file names beginning with `fi` are
// listed without running the program.
std::string bash_completion(const Command& root) {
  // `@PROGRAM@` stands without quotes in the script, in an assignment and on the `complete` line,
  // so its replacement must already be a single shell word; the name is therefore passed a second
  // time in quoted form. The `complete` line names no fallback: when the program fails or answers
  // nothing, COMPREPLY stays empty and bash offers no file names of its own. File names appear
  // only for a `files` line or a redirection target. The format of the answer is a contract with
  // the program: a `value` line has one more field between its kind and its heading, which the
  // script skips, and the help after the heading may be empty.
  return fill_shim(bash_template, root.name, sh_quote(root.name));
}

}  // namespace cmdline::generate
