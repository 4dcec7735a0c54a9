#pragma once
// What the parser makes of a command line whose last word is still being typed: read by the
// completion of that word, which offers only what the parser itself would accept there.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "cmdline/command.hpp"

namespace cmdline::detail {

struct TypingState {
  /// A word before the last is refused, asks for help or a version, or leaves a line that no
  /// later words can make acceptable: nothing may follow.
  bool refused = false;
  /// The command whose level the last word is matched at.
  const Command* command = nullptr;
  /// The last word, or its part from value_part on, is a value of command->args[*value_arg].
  std::optional<std::size_t> value_arg;
  std::size_t value_part = 0;
  /// The last word names a command whose help is asked for (the words after `help`).
  bool in_help = false;
  /// A subcommand of `command` may stand there; so may the help subcommand.
  bool subcommands = false;
  bool help_command = false;
  /// The declared flags that may be given there, a bit per argument; the built-in ones.
  std::uint64_t flags = 0;
  bool help_flag = false;
  bool version_flag = false;
  /// `--` may stand there.
  bool end_of_options = false;
  /// The last word, as typed, is accepted where it stands (a value aside).
  bool typed_accepted = false;
};

/// Matches `words` (at least two), whose first is the program path and whose last is being
/// typed. The
/// state views the tree of `root`; the words are read only during the call.
[[nodiscard]] TypingState match_typing(const Command& root, std::span<const std::string_view> words);

}  // namespace cmdline::detail
