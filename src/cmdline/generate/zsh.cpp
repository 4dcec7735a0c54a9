/*
 * Produces the zsh completion script of a program from a template in which only the program's name
 * varies. The script holds no commands or flags of the tree: its function runs the program with
 * the words before the cursor and the current word, then sorts the tab-separated answer lines.
 * `name` lines become commands or, when they begin with `-`, flags, while a `value` or `files`
 * line sets the prefix and heading handled after them. The function returns 0 only once candidates
 * were added. When the file is sourced it registers the function with compdef, otherwise it
 * completes at once.
 */
#include "cmdline/generate/completion.hpp"

#include <string_view>

#include "cmdline/generate/shell_text.hpp"

namespace cmdline::generate {

using namespace detail;

namespace {

// zsh hands over the words as typed: (Q) takes their quoting off before the program sees
// them. Names are added before a value, whose prefix compset then moves out of the word.
constexpr std::string_view zsh_template = R"shell(#compdef @NAME@
# zsh completion for @NAME@: asks it what may stand at the cursor. It is run with the words
# before the cursor and the word being typed, and in its environment
#   @VAR@=zsh
# and answers one candidate a line instead of parsing. Written from the command tree;
# regenerate it rather than edit it.

_@P@() {
    local current=${(Q)PREFIX} program=${(Q)words[1]} line kind='' prefix='' heading='' format ret=1
    local -a answer fields commands flags dashed ask=(command)
    # A program typed as a path is the one asked. A program that does not answer within two
    # seconds gives nothing; C-c reaches it, as it would in the foreground.
    if [[ $program == */* ]]; then
        [[ $program == \~/* ]] && program=$HOME/${program#\~/}
    else
        program=@PROGRAM@
    fi
    whence -p timeout >/dev/null && ask=(timeout --foreground -k 1 2)
    answer=("${(@f)$(@VAR@=zsh $ask $program "${(@Q)words[2,CURRENT-1]}" "$current" 2>/dev/null </dev/null)}") ||
        return 1
    for line in $answer; do
        fields=("${(@ps:\t:)line}")
        case $fields[1] in
        (value|files)
            kind=$fields[1] prefix=$fields[2] heading=$fields[3]
            [[ -n $fields[4] ]] && heading+=": $fields[4]"
            ;;
        (name)
            # _describe reads "name:description": a backslash escapes, in both; a name without
            # a description is shown bare.
            line=${${fields[2]//\\/\\\\}//:/\\:}
            [[ -n $fields[3] ]] && line+=":${fields[3]//\\/\\\\}"
            if [[ $fields[2] == -* ]]; then
                flags+=("$line")
            else
                commands+=("$line")
            fi
            ;;
        esac
    done
    (( $#commands )) && _describe -t commands command commands && ret=0
    (( $#flags )) && _describe -t options option flags && ret=0
    if [[ -n $kind ]] && compset -P "${(b)prefix}"; then
        if [[ $kind == files && -z $prefix$PREFIX ]]; then
            # A name beginning with "-" in a word of its own would read as a flag: "./" keeps
            # it a file.
            dashed=(-*(N))
            (( $#dashed )) && compadd -f -P ./ -- $dashed && ret=0
            _files -F '(-*)' && ret=0
        elif [[ $kind == files ]]; then
            _files && ret=0
        # The heading follows the messages format where one is set, else it is shown as it is.
        elif zstyle -s ":completion:${curcontext}:messages" format format ||
            zstyle -s ":completion:${curcontext}:descriptions" format format; then
            _message -e values "${heading//\%/%%}"
        else
            _message -r "${heading//\%/%%}"
        fi
    fi
    return ret
}

if [[ $zsh_eval_context[-1] != file ]]; then
    _@P@ "$@"
else
    compdef _@P@ @PROGRAM@
fi
)shell";

}  // namespace

// The name goes in both raw, for the function name, the environment variable and the header
// comments, and quoted by sh_quote, because the template puts no quotes of its own around
// @PROGRAM@ in the assignment and the compdef call. For a root named `my-tool` the function is
// `_my_tool` and the assignment reads `program='my-tool'`. Of the tree only root.name is read, so
// changes below the root leave the script the same.
std::string zsh_completion(const Command& root) {
  return fill_shim(zsh_template, root.name, sh_quote(root.name));
}

}  // namespace cmdline::generate
