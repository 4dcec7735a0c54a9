#pragma once
// Which words of a command line each argument took, as the parser matched them: what a repair
// of a refusal drops when it takes an argument out.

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

/// Matches `words` against `root` exactly as parse does, and appends every occurrence it
/// recorded to `occurrences`, in the order of the words, an argument refused for being given
/// again included (it comes last). Returns the refusal, or none when the words parse.
[[nodiscard]] std::optional<Refusal> match_occurrences(const Command& root,
                                                       std::span<const std::string_view> words,
                                                       std::vector<Occurrence>& occurrences);

}  // namespace cmdline::detail
