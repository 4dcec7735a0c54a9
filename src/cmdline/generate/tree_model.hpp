#pragma once
// The model of a command tree that every writer of this folder reads: the commands numbered
// depth first, the flags of a command as the shells see them, the words offered where a
// subcommand may come, and the commands a reference documents.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"

namespace cmdline::generate::detail {

/// A command of the tree with where it sits. Hidden commands are included: they still
/// complete once typed.
struct Node {
  const Command* command = nullptr;
  std::vector<const Command*> chain;  ///< the commands from the root down to this one
  std::string path;                   ///< their path as typed: "tool remote add"
  std::vector<std::size_t> children;  ///< numbers of the subcommands' nodes
};

/// Every command of the tree numbered in depth-first order, the root first; the number is what
/// the scripts use to name a command, so no name ever has to be a shell identifier or a case
/// pattern.
[[nodiscard]] std::vector<Node> flatten(const Command& root);

/// The commands a reference documents, in reading order: each listed command below the root,
/// depth first, followed by its listed subcommands and then, when it has subcommands, by the
/// built-in `help` below it; the root's own `help` comes last. Each is given by its chain.
[[nodiscard]] std::vector<std::vector<const Command*>> documented_commands(const Command& root);

/// The built-in flags of `command` as declarations: help, and version when it has one.
[[nodiscard]] std::vector<Arg> builtin_flags(const Command& command);

/// What a value is completed with: nothing to offer ('t') or file names ('f').
[[nodiscard]] char value_class(ValueKind kind) noexcept;

/// A flag as the scripts see it: its names with dashes, its value and the flags it excludes.
struct Flag {
  std::string long_name;   ///< "--name", or empty
  std::string short_name;  ///< "-n", or empty
  char value = '\0';       ///< '\0': takes no value, else value_class
  bool repeatable = false;
  bool ends_line = false;  ///< help and version: nothing else counts once given
  std::string_view value_name;
  std::string_view help;
  std::vector<std::size_t> excludes;  ///< indices of flags that may not be given with this one
};

/// The declared flags of `command`, then its built-in ones.
[[nodiscard]] std::vector<Flag> flags_of(const Command& command);

/// A positional as the scripts see it: its value class, then 'm' when it takes every later
/// word and 'r' when, besides, every word after its first value is one of its values.
[[nodiscard]] std::string positional_shape(const Arg& arg);

/// A word offered where a subcommand may come.
struct Offered {
  std::string_view name;
  std::string_view about;
};

/// The listed subcommands of `command`, then `help`; nothing for a command without subcommands.
[[nodiscard]] std::vector<Offered> offered_subcommands(const Command& command);

/// The words that name `command` below its parent: its name, then its aliases.
[[nodiscard]] std::vector<std::string_view> names_of(const Command& command);

}  // namespace cmdline::generate::detail
