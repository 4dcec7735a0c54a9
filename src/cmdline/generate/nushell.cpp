#include "cmdline/generate/completion.hpp"

#include <string_view>

#include "cmdline/generate/shell_text.hpp"

namespace cmdline::generate {

using namespace detail;

namespace {

// nushell hands an external completer the words as typed, quotes included, up to the cursor.
// The completer set before this file ran keeps answering for every other program.
constexpr std::string_view nushell_template =
    R"shell(# nushell completion for @NAME@: asks it what may stand at the cursor. It is run with the
# words before the cursor and the word being typed, and in its environment
#   @VAR@=nushell
# and answers one candidate a line instead of parsing. Read at start-up from a vendor autoload
# folder. Written from the command tree; regenerate it rather than edit it.

$env.config.completions.external.completer = do {
    let previous = $env.config.completions.external.completer?
    # A word without its quotes: '...', `...` and "..." (with its escapes); an unclosed quote
    # runs to the end of the word, as it does while the word is being typed.
    let unquote = {|word|
        let quote = $word | str substring 0..<1
        if $quote not-in ["'" '"' '`'] { return $word }
        let rest = $word | str substring 1..
        let inner = if ($rest | str ends-with $quote) { $rest | str substring 0..-2 } else { $rest }
        if $quote == '"' { try { $'"($inner)"' | from nuon } catch { $inner } } else { $inner }
    }
    let files = {|value|
        let dir = if ($value | str contains '/') { $value | str replace -r '[^/]*$' '' } else { '' }
        try { ls -a ($dir | if $in == '' { '.' } else { $in }) } catch { [] }
        | each {|entry|
            let name = $dir + ($entry.name | path basename) + (if $entry.type == dir { '/' } else { '' })
            if ($name | str starts-with $value) { $name }
        }
    }
    # nushell puts a value in as it stands: one that would not be one word gets quoted.
    let candidate = {|value, description|
        let word = if ($value =~ r#'[\s"'`$;|(){}\[\]#^]'#) { $value | to nuon } else { $value }
        {value: $word, description: $description}
    }
    {|spans|
        if ($spans | is-empty) or ($spans.0 != @PROGRAM@) {
            return (if $previous != null { do $previous $spans })
        }
        let words = $spans | skip 1 | each {|word| do $unquote $word }
        let current = $words | last
        let answer = try {
            with-env {@VAR@: nushell} { ^@PROGRAM@ ...$words | complete }
        } catch { null }
        if $answer == null or $answer.exit_code != 0 { return [] }
        $answer.stdout | lines | each {|line|
            let fields = $line | split row "\t"
            match $fields.0 {
                files => {
                    if ($current | str starts-with $fields.1) {
                        do $files ($current | str substring ($fields.1 | str length)..)
                        | each {|file| do $candidate ($fields.1 + $file) ($fields | get -o 3) }
                    }
                }
                name => { [(do $candidate $fields.1 ($fields | get -o 2))] }
            }
        } | flatten
    }
}
)shell";

}  // namespace

std::string nushell_completion(const Command& root) {
  return fill_shim(nushell_template, root.name, backslash_quote(root.name, '"'));
}

}  // namespace cmdline::generate
