#pragma once
// Shell completion scripts written from a command tree, so that what a shell offers is always
// what the parser accepts. Each script completes the program named by the root command.
//
// All three offer the same things: the listed subcommands of the command being typed (plus the
// built-in `help`, whose own words are subcommand names), its long and short flags, and file
// names where a value is a path. Commands that is_listed refuses and aliases are recognised
// when already typed, so the words after them still complete, but are never offered.

#include <string>

#include "cmdline/command.hpp"

namespace cmdline::generate {

/// A bash script defining the completion function and registering it with `complete -F`;
/// for bash-completion's completions directory or to be sourced.
[[nodiscard]] std::string bash_completion(const Command& root);

/// A zsh completion function (`#compdef`) for a directory in $fpath; it registers itself
/// with compdef when sourced instead. About texts and help texts become descriptions.
[[nodiscard]] std::string zsh_completion(const Command& root);

/// A fish script of `complete` commands with descriptions, for vendor_completions.d.
[[nodiscard]] std::string fish_completion(const Command& root);

}  // namespace cmdline::generate
