#pragma once
// The argument vectors the benchmarks run: every vector of the parse checks in
// tests/cli_parse/cli_parse.cpp that parses, each with the record it yields written out by hand, the
// refused vector of those checks, the root help request and long trailing lists.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"

namespace tavrin::bench {

struct CheckVector {
  std::string_view name;  ///< the parse check the words come from
  std::vector<std::string_view> words;
  Commands (*expected)();  ///< the record, built field by field
};

/// The 46 vectors of the parse checks that yield a record, in the checks' order.
[[nodiscard]] const std::vector<CheckVector>& check_vectors();

/// The refused vector of the parse checks: an unknown subcommand.
inline constexpr std::string_view refusal_words[] = {"tavrin", "foobar"};

/// A request for the root help text.
inline constexpr std::string_view root_help_words[] = {"tavrin", "--help"};

/// A command whose last positional takes every remaining word.
struct LongVector {
  std::string_view name;
  std::vector<std::string_view> head;  ///< the words before the list
};

/// `new-alarm` and `live amend-signoff`, each ending in a trailing message list.
[[nodiscard]] const std::vector<LongVector>& long_vectors();

/// `head` followed by list words up to `total` words in all.
[[nodiscard]] std::vector<std::string_view> lengthen(const LongVector& vector, std::size_t total);

/// The word counts the long vectors are measured at.
inline constexpr std::size_t long_lengths[] = {10, 1'000, 100'000};

}  // namespace tavrin::bench
