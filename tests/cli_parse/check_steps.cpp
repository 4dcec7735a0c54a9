#include "check_steps.hpp"

#include <span>
#include <sstream>

namespace tavrin::checks {

Commands parse_command(std::initializer_list<std::string_view> args, std::source_location where) {
  auto parsed = Cli::parse_argv(std::span(args.begin(), args.size()));
  if (!parsed) {
    std::ostringstream message;
    message << "expected a parsed command, got an error: " << parsed.error();
    fail_check(message.str(), where);
  }
  if (!parsed->command) fail_check("expected a parsed command, got a record without one", where);
  return std::move(*parsed->command);
}

}  // namespace tavrin::checks
