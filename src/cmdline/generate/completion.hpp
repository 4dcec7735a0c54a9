#pragma once
// Shell completion files for the program named by the root command. Each is a short shim:
// on TAB it runs the program the command word names (a path as typed, else the one found on
// PATH), for at most about two seconds, with the words before the cursor and the word being
// typed, and <NAME>_COMPLETE=<shell> in its environment (DEMO_TOOL_COMPLETE=bash for
// `demo-tool`; cmdline::completion_variable), and shows what the program answers
// (cmdline::answer_completion_request writes it), one line a candidate, fields separated by
// tabs:
//
//   value<TAB>PREFIX<TAB>VALUE_NAME<TAB>HELP   a value is due (the shell offers nothing)
//   files<TAB>PREFIX<TAB>VALUE_NAME<TAB>HELP   a path is due: the shell offers file names
//   name<TAB>WORD<TAB>DESCRIPTION              WORD may replace the word being typed
//   name<TAB>WORD                              the same, for a name without a description
//
// At most one value or files line, first; then the names, in the order to show them. PREFIX
// is the part of the word being typed that stays in front of the value ("--name=", "-n"),
// often empty. VALUE_NAME is never empty. HELP (possibly empty) and DESCRIPTION (never empty)
// are the first sentence of the declared text, on one line: a shell shows a due value as
// "VALUE_NAME: HELP", or VALUE_NAME alone when HELP is empty, and a name without a
// DESCRIPTION alone, with no separator. No field holds a tab or a line break.
//
// The answer holds only what is to be shown: names that start with "-" come only once the
// word being typed starts with "-". So the shells offer exactly what the program's parser
// would accept there, and no copy of its rules lives in a shell language: a shim shows every
// name it is given. A program that is missing, fails or answers nothing gives no candidates,
// and nothing is ever written to the standard error.

#include <string>

#include "cmdline/command.hpp"

namespace cmdline::generate {

/// A bash script defining the completion function and registering it with `complete -F`;
/// for bash-completion's completions directory or to be sourced. It joins again the words
/// that readline split at "=" or ":".
[[nodiscard]] std::string bash_completion(const Command& root);

/// A zsh completion function (`#compdef`) for a directory in $fpath; it registers itself
/// with compdef when sourced instead. Descriptions are shown beside the names, the value's
/// name and help as a message.
[[nodiscard]] std::string zsh_completion(const Command& root);

/// A fish script registering one `complete` command, with descriptions, for
/// vendor_completions.d.
[[nodiscard]] std::string fish_completion(const Command& root);

/// A nushell script for a vendor autoload folder: an external completer for the program, with
/// descriptions, in front of the completer already set, which keeps every other program.
[[nodiscard]] std::string nushell_completion(const Command& root);

}  // namespace cmdline::generate
