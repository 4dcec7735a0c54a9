#pragma once
// The command lines tests write, as brace lists of literals or as owned strings built at run
// time, handed as they are to the parse entry, which takes any list of texts.

#include <expected>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"

namespace test_support {

/// Parses `words`, the program path first: `parse_line({"tavrin", "list"})`.
inline std::expected<tavrin::Cli, tavrin::ParseError> parse_line(
    std::initializer_list<std::string_view> words) {
  return tavrin::Cli::parse_argv(words);
}

/// Parses owned words, the program path first.
inline std::expected<tavrin::Cli, tavrin::ParseError> parse_line(const std::vector<std::string>& words) {
  return tavrin::Cli::parse_argv(words);
}

}  // namespace test_support
