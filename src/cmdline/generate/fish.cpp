#include "cmdline/generate/completion.hpp"

#include <string_view>

#include "cmdline/generate/shell_text.hpp"

namespace cmdline::generate {

using namespace detail;

namespace {

// fish gives the words before the cursor without their quoting, the current one as typed.
// Every candidate is printed as the whole word it makes, with its description; fish matches
// them against the word and quotes them as they go in. File names come from fish's own
// completion of the word as typed, so "~", variables and quotes mean what they mean on the
// line.
constexpr std::string_view fish_template =
    R"shell(# fish completion for @NAME@: asks it what may stand at the cursor. It is run with the words
# before the cursor and the word being typed, and in its environment
#   @VAR@=fish
# and answers one candidate a line instead of parsing. Written from the command tree;
# regenerate it rather than edit it.

function __@P@_complete
    set -l words (commandline -opc)
    set -l token (commandline -ct)
    set -l current (string unescape -- $token)
    or set current $token
    # The program the command word names: a path as typed, else the one on PATH. Without it,
    # nothing: fish would report the unknown command.
    set -l program (string replace -r -- '^~/' "$HOME/" $words[1])
    string match -q -- '*/*' $program
    or set program @PROGRAM@
    command -q -- $program
    or return 0
    # A program that does not answer within two seconds gives nothing.
    set -l bound
    command -q timeout
    and set bound timeout --foreground -k 1 2
    set -l answer (@VAR@=fish command $bound $program $words[2..-1] "$current" 2>/dev/null </dev/null)
    or return 0
    for line in $answer
        set -l fields (string split \t -- $line)
        set -l front $fields[2]
        switch $fields[1]
            case value
                # Nothing else to offer: what is due is shown under the line, as fish's own
                # Alt-W shows what a command is.
                if status is-interactive; and test (count $answer) -eq 1
                    set -l shown $fields[3]
                    test -n "$fields[4]"
                    and set shown "$shown: $fields[4]"
                    printf '\n%s\n' $shown >/dev/tty
                    commandline -f repaint
                end
            case files
                test "$(string sub -l (string length -- "$front") -- "$token")" = "$front"
                or continue
                set -l value (string sub -s (math (string length -- "$front") + 1) -- "$token")
                set -l start (string sub -s (math (string length -- "$front") + 1) -- "$current")
                for file in (complete -C"__@P@_file $value")
                    set file (string split -m 1 \t -- $file)[1]
                    # Only names that begin with what is typed: fish would put another in
                    # place of the word.
                    test "$(string sub -l (string length -- "$start") -- $file)" = "$start"
                    or continue
                    # A name beginning with "-" on its own would be read as an option.
                    test -z "$front"; and string match -q -- '-*' $file
                    and set file ./$file
                    printf '%s%s\t%s\n' "$front" $file "$fields[4]"
                end
            case name
                printf '%s\t%s\n' "$fields[2]" "$fields[3]"
        end
    end
end

complete -c @PROGRAM@ -f -a '(__@P@_complete)'
)shell";

}  // namespace

std::string fish_completion(const Command& root) {
  return fill_shim(fish_template, root.name, backslash_quote(root.name, '\''));
}

}  // namespace cmdline::generate
