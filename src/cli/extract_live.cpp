// Reading the records of `live`'s subcommands out of matches: apart from parse_and_extract.cpp,
// which reads the top-level records, so that neither file is slow to compile and an edit of a
// help text in live.hpp recompiles this file and render.cpp alone.

#include "cli/cli.hpp"
#include "cli/extraction.hpp"
#include "cli/grammar/live.hpp"

namespace tavrin {

namespace detail {

template std::optional<ParseError> extract_into<LiveCommands>(LiveCommands& target,
                                                              cmdline::ArgMatches& matches);

}  // namespace detail

std::expected<LiveCommands, ParseError> LiveCommands::from_matches(cmdline::ArgMatches& matches) {
  std::expected<LiveCommands, ParseError> result{std::in_place};
  if (auto error = detail::extract_into(*result, matches)) result = std::unexpected(std::move(*error));
  return result;
}

}  // namespace tavrin
