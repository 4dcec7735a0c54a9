#pragma once
// Matching an argument vector against a command tree.

#include <cstddef>
#include <expected>
#include <span>
#include <string_view>
#include <type_traits>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/matches.hpp"
#include "cmdline/presentation.hpp"

namespace cmdline {

namespace detail {
template <class T>
inline constexpr bool is_span = false;
template <class T, std::size_t N>
inline constexpr bool is_span<std::span<T, N>> = true;
}  // namespace detail

/// Matches `words` against the tree rooted at `root`. words[0] is the program path and is never
/// matched; an empty span behaves like one holding only a program path. Never prints, exits or
/// throws for any words. A refusal or help request comes back as a value, with its message
/// written by render_message in `presentation`.
///
/// Lifetime: the result views `root` and `words`, which must outlive it and every ArgMatches
/// taken from it: the root command and the commands below it (the result records the command
/// of each level), the array `words` points into (the words of a list are read back from it)
/// and the bytes of each word. A temporary root or word container is refused at compile time.
/// A ParseError keeps copies of the words it names, but views the commands and arguments of
/// the tree.
[[nodiscard]] std::expected<Matches, ParseError> parse(const Command& root,
                                                       std::span<const std::string_view> words,
                                                       const Presentation& presentation = {});

/// Refused: the result would view a root that dies at the end of the call's statement. Keep
/// the tree in a variable, or in static storage, for as long as the result is read.
std::expected<Matches, ParseError> parse(const Command&& root, std::span<const std::string_view> words,
                                         const Presentation& presentation = {}) = delete;

/// Refused: the result would view words held by a temporary container (a span, which views
/// words kept elsewhere, is accepted). Keep the words in a variable for as long as the result
/// is read.
// clang-format off
template <class Words>
  requires(!std::is_lvalue_reference_v<Words> && !detail::is_span<std::remove_cv_t<Words>> &&
           std::is_convertible_v<Words, std::span<const std::string_view>>)
std::expected<Matches, ParseError> parse(const Command& root, Words&& words,
                                         const Presentation& presentation = {}) = delete;
// clang-format on

}  // namespace cmdline
