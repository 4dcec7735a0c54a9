#pragma once
// Matching an argument vector against a command tree.

#include <cstddef>
#include <expected>
#include <span>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/matches.hpp"

namespace cmdline {

/// Matches `words` against the tree rooted at `root`. words[0] is the program path and is never
/// matched; an empty span behaves like one holding only a program path. Never prints, exits or
/// throws for any words, and writes no text: a refusal or help request comes back as a value,
/// which render_message (refusal_text.hpp) writes when a caller asks.
///
/// Lifetime: the result views `root`, the root command and the commands below it (it records
/// the command of each level), which must outlive it and every ArgMatches taken from it; a
/// temporary root is refused at compile time. The words are read only during the call: the
/// result keeps its own copy of every value's text, so they may go as soon as it returns. A
/// Refusal keeps copies of the words it names, but views the commands and arguments of the
/// tree.
[[nodiscard]] std::expected<Matches, Refusal> parse(const Command& root,
                                                    std::span<const std::string_view> words);

/// Refused: the result would view a root that dies at the end of the call's statement. Keep
/// the tree in a variable, or in static storage, for as long as the result is read.
std::expected<Matches, Refusal> parse(const Command&& root, std::span<const std::string_view> words) = delete;

}  // namespace cmdline
