// The tavrin front end: shows what a command line means. Running the commands is another
// program's job; this one prints the parsed record, or the help, version or error text, for
// people or, with TAVRIN_FORMAT=json, for programs.

#include <cstdlib>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "front_end/format.hpp"
#include "front_end/json_outcome.hpp"
#include "front_end/outcome.hpp"
#include "front_end/terminal.hpp"
#include "front_end/write.hpp"

int main(int argc, char** argv) {
  const char* format_value = std::getenv("TAVRIN_FORMAT");
  const auto format = tavrin::format_named(format_value);
  if (!format) return tavrin::deliver(tavrin::unknown_format(format_value));

  const auto parsed = tavrin::Cli::parse_argv(argc, argv);
  if (*format == tavrin::Format::json)
    return tavrin::deliver(tavrin::present_json(parsed, std::vector<std::string_view>(argv, argv + argc)),
                           tavrin::Format::json);

  auto outcome = tavrin::present(parsed);
  if (!parsed) {
    // Help and refusals are written for their reader, styled or at a terminal's width when
    // that is where they go or the environment asks for styles, from what the error says; a
    // parsed record, the hooks' path, never looks.
    const int fd = outcome.stream == tavrin::Outcome::Stream::out ? 1 : 2;
    const auto presentation = tavrin::presentation_for(fd);
    if (presentation != cmdline::Presentation::plain())
      outcome.text = tavrin::line(tavrin::Cli::render_message(parsed.error(), presentation));
  }
  return tavrin::deliver(outcome);
}
