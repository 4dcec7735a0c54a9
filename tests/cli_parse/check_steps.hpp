#pragma once
// The steps every command check shares after its parse: require a command, require the
// expected alternative. Each failure unwinds out of the check with its message.

#include <expected>
#include <source_location>
#include <string>
#include <string_view>
#include <variant>

#include "check_harness.hpp"
#include "cli/cli.hpp"

namespace tavrin::checks {

/// The command of what a parse returned; a ParseError or a record without a command fails the
/// check.
Commands command_of(std::expected<Cli, ParseError> parsed,
                    std::source_location where = std::source_location::current());

/// The alternative `Alt` of `command`, or a failure: `mismatch` followed by the rendering.
template <class Alt>
const Alt& expect(const Commands& command, std::string_view mismatch,
                  std::source_location where = std::source_location::current()) {
  if (const auto* alternative = std::get_if<Alt>(&command)) return *alternative;
  fail_check(std::string(mismatch) + to_string(command), where);
}

/// The live alternative `Alt` inside `Commands::Live`, or a failure as for expect.
template <class Alt>
const Alt& expect_live(const Commands& command, std::string_view mismatch,
                       std::source_location where = std::source_location::current()) {
  if (const auto* live = std::get_if<Commands::Live>(&command))
    if (const auto* alternative = std::get_if<Alt>(&live->command)) return *alternative;
  fail_check(std::string(mismatch) + to_string(command), where);
}

/// Exactly `expected` inside `Commands::Live`, fields included, or a failure as for expect.
template <class Alt>
void expect_live_equal(const Commands& command, const Alt& expected, std::string_view mismatch,
                       std::source_location where = std::source_location::current()) {
  if (expect_live<Alt>(command, mismatch, where) != expected)
    fail_check(std::string(mismatch) + to_string(command), where);
}

}  // namespace tavrin::checks
