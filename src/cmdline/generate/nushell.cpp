/*
 * Builds the text of a nushell script that puts a closure in nushell's external completer slot.
 * The closure first looks for the program among the words of the line and passes the line to the
 * earlier completer, if there is one, when it finds none. Otherwise it strips the quotes, runs the
 * program with the variable that asks for completions, and splits each answered line at its tabs.
 * Files lines become names from a folder listing and name lines become candidates, both quoted for
 * nushell on the way; a value line shows only when neither gave anything. The earlier completer
 * has to be read before the slot is assigned, or it would be lost.
 */
#include "cmdline/generate/completion.hpp"

#include <string_view>

#include "cmdline/generate/shell_text.hpp"

namespace cmdline::generate {

using namespace detail;

namespace {

// nushell hands an external completer the words as typed, quotes included, up to the cursor,
// and puts in the value of a candidate in place of the last word. The completer set before
// this file ran keeps answering for every other program.
constexpr std::string_view nushell_template =
    R"shell(# nushell completion for @NAME@: asks it what may stand at the cursor. It is run with the
# words before the cursor and the word being typed, and in its environment
#   @VAR@=nushell
# and answers one candidate a line instead of parsing. Read at start-up from a vendor autoload
# folder. Written from the command tree; regenerate it rather than edit it.

$env.config.completions.external.completer = do {
    let previous = $env.config.completions.external.completer?
    # Commands that run the command after them; "nice @NAME@ ..." completes as "@NAME@ ...".
    let wrappers = [nice nohup sudo doas env time timeout command exec stdbuf ionice chrt taskset setsid]
    # A word without its quotes: '...', `...` and "..." (with its escapes); an unclosed quote
    # runs to the end of the word, as it does while the word is being typed.
    let unquote = {|word|
        let quote = $word | str substring 0..<1
        if $quote not-in ["'" '"' '`'] { return $word }
        let rest = $word | str substring 1..
        let inner = if ($rest | str ends-with $quote) { $rest | str substring 0..-2 } else { $rest }
        if $quote == '"' { try { $'"($inner)"' | from nuon } catch { $inner } } else { $inner }
    }
    # The names in the folder of `value` that begin with it, "~/" listing the home folder.
    let files = {|value|
        let dir = if ($value | str contains '/') { $value | str replace -r '[^/]*$' '' } else { '' }
        let listed = if $dir == '' { '.' } else if ($dir | str starts-with '~/') { $dir | path expand } else { $dir }
        try { ls -a $listed } catch { [] }
        | each {|entry|
            let name = $dir + ($entry.name | path basename) + (if $entry.type == dir { '/' } else { '' })
            if ($name | str starts-with $value) { $name }
        }
    }
    # nushell puts a value in as it stands: one that would not be one word gets quoted, and
    # one that would be a pattern is put between single quotes, where it is not one; "~" is
    # expanded where a quote would keep it.
    let candidate = {|value, description|
        let word = if ($value =~ '[*?\[\]]') {
            let literal = if ($value | str starts-with '~/') { $value | path expand } else { $value }
            if ($literal | str contains "'") { $literal | to nuon } else { $"'($literal)'" }
        } else if ($value =~ r#'[\s"'`$;|(){}#^]'#) {
            if ($value | str starts-with '~/') and not ($value | str contains '`') { $"`($value)`" } else { $value | to nuon }
        } else { $value }
        {value: $word, description: $description}
    }
    {|spans|
        # The program word: the first, or the one after a wrapper and its options.
        let at = if ($spans | is-empty) { null } else if ($spans.0 | path basename) == @PROGRAM@ { 0 } else if $spans.0 in $wrappers {
            $spans | enumerate | skip 1 | drop 1 | where {|it| (do $unquote $it.item | path basename) == @PROGRAM@ } | get -o 0.index
        }
        if $at == null {
            return (if $previous != null { do $previous $spans })
        }
        # A path names the program asked; a name, the one on PATH.
        let program = do $unquote ($spans | get $at)
        let program = if ($program | str contains '/') { $program | path expand } else { @PROGRAM@ }
        let words = $spans | skip ($at + 1) | each {|word| do $unquote $word }
        let current = $words | last
        # A program that does not answer within two seconds gives nothing. nushell's line
        # editor reads C-c as a key, which it takes only once the completer returns: while the
        # program is asked, the terminal sends C-c as a signal instead, to the program alone
        # (nushell gives it the terminal), and is set back afterwards.
        let bound = if (which timeout | is-not-empty) { [timeout --foreground -k 1 2] } else { [] }
        let guard = if (is-terminal --stdin) {
            [sh -c 'trap : INT; stty isig 2>/dev/null; "$@"; s=$?; stty -isig 2>/dev/null; exit $s' sh]
        } else { [] }
        let answer = try {
            with-env {@VAR@: nushell} { run-external ...$guard ...$bound $program ...$words | complete }
        } catch { null }
        # Ended by the bound or by C-c: the word as typed, so that no menu opens to ask again
        # at every key.
        if $answer != null and $answer.exit_code in [124 130 137] { return [{value: ($spans | last)}] }
        if $answer == null or $answer.exit_code != 0 { return [] }
        let lines = $answer.stdout | lines | each {|line| $line | split row "\t" }
        let offered = $lines | each {|fields|
            match $fields.0 {
                files => {
                    if ($current | str starts-with $fields.1) {
                        do $files ($current | str substring ($fields.1 | str length)..)
                        | each {|file|
                            # A name beginning with "-" on its own would be read as an option.
                            let file = if $fields.1 == '' and ($file | str starts-with '-') { './' + $file } else { $file }
                            do $candidate ($fields.1 + $file) ($fields | get -o 3)
                        }
                    }
                }
                name => { [(do $candidate $fields.1 ($fields | get -o 2))] }
            }
        } | flatten
        # A due value with nothing to offer: one row that puts back the word as typed, with
        # the value's name and help, instead of an empty menu.
        let due = $lines | where {|fields| $fields.0 == 'value' } | get -o 0
        if ($offered | is-empty) and $due != null {
            let help = $due | get -o 3 | default ''
            [{value: ($spans | last), description: ($due.2 + (if $help == '' { '' } else { $': ($help)' }))}]
        } else { $offered }
    }
}
)shell";

}  // namespace

// The script numbers the words before it skips the first and drops the last, so the index found
// still counts from the start of the line, and a word still being typed is not taken for the
// program. For `nice -n 5 demo-tool re` the index is 3 and the program is asked with `re` alone.
// For a files line with the prefix `--out=` and the typed word `--out=sr`, the folder is searched
// for `sr`, and a folder `src` comes back as `--out=src/`. The template's raw string needs its
// named delimiter, because the script itself contains a parenthesis followed by a double quote.
std::string nushell_completion(const Command& root) {
  // The name goes in twice because the script uses it in two ways: as plain text in its comments,
  // and as a string literal that is compared with the base name of a word and run when no path was
  // typed. The template writes @PROGRAM@ without quotes around it, so the literal must bring its
  // own. They are double quotes here, while the fish script takes single ones: nushell reads
  // backslash escapes only inside double quotes, and fish accepts an escaped quote or backslash
  // inside single quotes. With single quotes here, a backslash added before a quote would stay in
  // the string and the comparison would fail.
  return fill_shim(nushell_template, root.name, backslash_quote(root.name, '"'));
}

}  // namespace cmdline::generate
