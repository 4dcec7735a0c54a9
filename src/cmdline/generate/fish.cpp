#include "cmdline/generate/completion.hpp"

#include <string_view>

#include "cmdline/generate/shell_text.hpp"

namespace cmdline::generate {

using namespace detail;

namespace {

// fish gives the words before the cursor without their quoting, the current one as typed.
// Every candidate is printed as the whole word it makes, with its description; fish matches
// them against the word and quotes them as they go in.
constexpr std::string_view fish_template =
    R"shell(# fish completion for @NAME@: asks it what may stand at the cursor. It is run with the words
# before the cursor and the word being typed, and in its environment
#   @VAR@=fish
# and answers one candidate a line instead of parsing. Written from the command tree;
# regenerate it rather than edit it.

function __@P@_complete
    # Without the program, nothing: fish would report the unknown command.
    command -q @PROGRAM@
    or return 0
    set -l words (commandline -opc)
    set -l current (commandline -ct | string unescape)
    set -l answer (@VAR@=fish command @PROGRAM@ $words[2..-1] "$current" 2>/dev/null </dev/null)
    or return 0
    for line in $answer
        set -l fields (string split \t -- $line)
        switch $fields[1]
            case files
                string match -q -- "$fields[2]*" "$current"
                or continue
                set -l value (string sub -s (math (string length -- "$fields[2]") + 1) -- "$current")
                for file in (__fish_complete_path "$value")
                    printf '%s%s\t%s\n' "$fields[2]" (string split -m 1 \t -- $file)[1] "$fields[4]"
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
