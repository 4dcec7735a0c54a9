#pragma once
// Which words of a command line each argument and subcommand took, as the parser matched them:
// what a repair of a refusal drops or moves, and what a warning about a word reads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"

namespace cmdline::detail {

/// One occurrence of an argument as matched: a flag with its value, if any, or a positional's
/// value. Its views point into the tree and into the words that were matched.
struct Occurrence {
  std::size_t depth = 0;       ///< the command level: 0 the root, 1 the command below it, ...
  const Arg* arg = nullptr;    ///< the argument, declared by the command at that level
  std::size_t first_word = 0;  ///< the word it starts in
  std::size_t last_word = 0;   ///< the word it ends in: its value's, when the value came apart
  /// Where its letter stands in a word of short flags, the letter and what follows it being the
  /// flag's when it takes a value; 0 for a long flag or a positional, which have whole words.
  std::size_t letter = 0;
  std::string_view value{};  ///< the value as given; empty for a flag without one
  std::uint64_t number = 0;  ///< a number's value; 1 for a flag without one
};

/// A word the parser took as a subcommand name, and the command it entered.
struct CommandWord {
  std::size_t word = 0;
  const Command* command = nullptr;
};

/// What the parser did with each word it matched: the occurrences of arguments and the words
/// that entered subcommands, each in the order of the words.
struct Trace {
  /// An argument refused for being given again is included (it comes last).
  std::vector<Occurrence> occurrences;
  std::vector<CommandWord> commands;
  /// The word being matched when the help or version text was asked for, if it was.
  std::optional<std::size_t> display_word;

  /// The command that word `word` was matched at, below `root`.
  [[nodiscard]] const Command& command_at(const Command& root, std::size_t word) const noexcept {
    const Command* command = &root;
    for (const CommandWord& entered : commands)
      if (entered.word < word) command = entered.command;
    return *command;
  }
  /// How many subcommands had been entered before word `word`.
  [[nodiscard]] std::size_t depth_at(std::size_t word) const noexcept {
    std::size_t depth = 0;
    for (const CommandWord& entered : commands) depth += entered.word < word ? 1 : 0;
    return depth;
  }
};

/// Matches `words` against `root` exactly as parse does, and fills `trace` with what each word
/// became. Returns the refusal (or the help or version asked for), or none when the words parse.
[[nodiscard]] std::optional<Refusal> match_trace(const Command& root, std::span<const std::string_view> words,
                                                 Trace& trace);

}  // namespace cmdline::detail
