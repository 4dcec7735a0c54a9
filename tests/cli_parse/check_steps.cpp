#include "check_steps.hpp"

#include <sstream>

#include "cmdline/warning.hpp"

namespace tavrin::checks {

Commands command_of(std::expected<Cli, ParseError> parsed, std::source_location where) {
  if (!parsed) {
    std::ostringstream message;
    message << "expected a parsed command, got an error: " << parsed.error();
    fail_check(message.str(), where);
  }
  if (!parsed->command) fail_check("expected a parsed command, got a record without one", where);
  // Every word of a checked line is meant as the grammar takes it.
  const cmdline::Command root = Cli::build_command();
  if (const auto warnings = cmdline::warnings(root, std::span(args.begin(), args.size())); !warnings.empty())
    fail_check("expected no warning, got: " + cmdline::render_warning(warnings.front()), where);
  return std::move(*parsed->command);
}

}  // namespace tavrin::checks
