#pragma once
// Example command lines of tavrin, each with the record it parses to. One table feeds the
// examples of the tool definitions, of the command reference and of the manual page, and a test
// parses every line to the record it claims.

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.hpp"

namespace tavrin {

/// A command line and what it means.
struct Example {
  std::vector<std::string_view> words;  ///< after the program's name, the command's words first
  std::string_view record;              ///< the one-line rendering of the record it parses to
};

/// Every example, in the order of the commands they show.
[[nodiscard]] std::span<const Example> examples();

/// The example as typed at a shell: `tavrin` and its words, quoted where the shell would act on
/// them.
[[nodiscard]] std::string line_of(const Example& example);

/// The record the example parses to, or why it does not parse.
[[nodiscard]] std::expected<Commands, std::string> record_of(const Example& example);

}  // namespace tavrin
