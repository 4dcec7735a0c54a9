/*
 * Gives tests a parsed command that has also passed the round trip, and reports a failure at the
 * caller's place.
 */
#include "check_steps.hpp"

#include <sstream>

#include "round_trip.hpp"

namespace tavrin::checks {

Commands parse_command(std::initializer_list<std::string_view> args, std::source_location where) {
  auto parsed = Cli::parse_argv(args);
  if (!parsed) {
    std::ostringstream message;
    message << "expected a parsed command, got an error: " << parsed.error();
    fail_check(message.str(), where);
  }
  // Each check relies on fail_check not returning, as the next line uses what it checked.
  if (!parsed->command) fail_check("expected a parsed command, got a record without one", where);
  if (auto fault = test_support::round_trip_fault(*parsed->command); !fault.empty()) fail_check(fault, where);
  return std::move(*parsed->command);
}

}  // namespace tavrin::checks
