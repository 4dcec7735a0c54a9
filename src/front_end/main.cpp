// The tavrin front end: shows what a command line means. Running the commands is another
// program's job; this one prints the parsed record, or the help, version or error text, for
// people or, with TAVRIN_FORMAT=json, for programs.

#include <cstdlib>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/complete.hpp"
#include "front_end/format.hpp"
#include "front_end/json_outcome.hpp"
#include "front_end/outcome.hpp"
#include "front_end/terminal.hpp"
#include "front_end/write.hpp"

namespace {

// Help and refusals are written for their reader: styled, or at a terminal's width, when that
// is where their stream goes or the environment asks for styles. Asked only when there is a
// message to write, so that a parsed record, the hooks' path, never looks.
cmdline::Presentation presentation_of(tavrin::ErrorKind kind) noexcept {
  return tavrin::presentation_for(tavrin::stream_of(kind) == tavrin::Outcome::Stream::out ? 1 : 2);
}

}  // namespace

int main(int argc, char** argv) {
  // A shell asking what may come next: answered from the parser's state, nothing parsed.
  if (const auto status = cmdline::answer_completion_request(tavrin::Cli::build_command(), argc, argv))
    return *status;

  const char* format_value = std::getenv("TAVRIN_FORMAT");
  const auto format = tavrin::format_named(format_value);
  if (!format) return tavrin::deliver(tavrin::unknown_format(format_value));
  if (*format == tavrin::Format::json) {
    const std::vector<std::string_view> words(argv, argv + argc);
    return tavrin::deliver(tavrin::present_json(tavrin::Cli::parse_argv(words), words), tavrin::Format::json);
  }
  return tavrin::deliver(tavrin::present(tavrin::Cli::parse_argv(argc, argv, presentation_of)));
}
