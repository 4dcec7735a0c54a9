/*
 * Turns a parse result into its command; since fail_check throws, each dereference is reached only
 * after its value was found present.
 */
#include "check_steps.hpp"

#include <sstream>

namespace tavrin::checks {

Commands command_of(std::expected<Cli, ParseError> parsed, std::source_location where) {
  if (!parsed) {
    std::ostringstream message;
    message << "expected a parsed command, got an error: " << parsed.error();
    fail_check(message.str(), where);
  }
  if (!parsed->command) fail_check("expected a parsed command, got a record without one", where);
  return std::move(*parsed->command);
}

}  // namespace tavrin::checks
