// The records of `live`'s subcommands: reading them out of matches, their rendering and their
// field view. Apart from parse_and_extract.cpp and render.cpp, which do the same for the
// top-level records, so that no file is slow to compile and an edit of a help text in live.hpp
// recompiles this file and render.cpp alone.

#include "cli/cli.hpp"
#include "cli/extraction.hpp"
#include "cli/grammar/live.hpp"
#include "cli/render.hpp"
#include "cli/render_record.hpp"
#include "cli/view_fields.hpp"

namespace tavrin {

namespace detail {

template std::optional<ParseError> extract_into<LiveCommands>(LiveCommands& target,
                                                              cmdline::ArgMatches& matches);
template void append_view<LiveCommands>(RecordView& view, const LiveCommands& command);

void append_rendering(std::string& out, const LiveCommands& command) {
  std::visit([&](const auto& record) { render_record(out, record); }, command.as_variant());
}

}  // namespace detail

std::expected<LiveCommands, ParseError> LiveCommands::from_matches(cmdline::ArgMatches& matches) {
  return detail::extract_union<LiveCommands>(matches);
}

}  // namespace tavrin
