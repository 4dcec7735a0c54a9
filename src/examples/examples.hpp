#pragma once
// Example command lines of tavrin, each with the record it parses to. One table feeds the
// examples of the tool definitions, of the command reference and of the manual page, and a test
// parses every line to the record it claims. It is data about the grammar that only the writers
// of documents need, so it sits beside the grammar in a library of its own, which neither the
// grammar library nor the front end carries.

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.hpp"

namespace tavrin {

/// An example command line and the record it parses to.
struct RecordExample {
  std::vector<std::string_view> words;  ///< after the program's name, the command's words first
  std::string_view record;              ///< the diagnostic rendering of the record it parses to
};

/// Every example, in the order of the commands they show.
[[nodiscard]] std::span<const RecordExample> examples();

/// The example as typed at a shell: `tavrin` and its words, quoted where the shell would act on
/// them.
[[nodiscard]] std::string line_of(const RecordExample& example);

/// The record the example parses to, or why it does not parse.
[[nodiscard]] std::expected<Commands, std::string> record_of(const RecordExample& example);

/// The record of each example, in their order, each parsed once; or why the first that does not
/// parse does not.
[[nodiscard]] std::expected<std::vector<Commands>, std::string> records_of(
    std::span<const RecordExample> examples);

}  // namespace tavrin
