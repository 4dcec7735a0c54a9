#pragma once
// The command lines tests write, as brace lists of literals or as owned strings built at run
// time, handed to the one parse entry that takes a list of words.

#include <expected>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"

namespace test_support {

/// Parses `words`, the program path first: `parse_line({"tavrin", "list"})`.
inline std::expected<tavrin::Cli, tavrin::ParseError> parse_line(
    std::initializer_list<std::string_view> words) {
  return tavrin::Cli::parse_argv(std::span(words.begin(), words.size()));
}

/// Parses owned words, the program path first.
inline std::expected<tavrin::Cli, tavrin::ParseError> parse_line(const std::vector<std::string>& words) {
  const std::vector<std::string_view> views(words.begin(), words.end());
  return tavrin::Cli::parse_argv(views);
}

}  // namespace test_support
