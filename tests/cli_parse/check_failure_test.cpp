// The failure paths of the parse checks: what a check reports when the grammar hands back
// something else than it expects.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "check_steps.hpp"

namespace tavrin::checks {
namespace {

// Each body here is a plain function at namespace scope: run_check takes a bare function pointer,
// and the statement given to EXPECT_FATAL_FAILURE cannot use locals of the test.
void send_check_given_a_ring() {
  const auto command = command_of(Cli::parse_argv({"tavrin", "ring", "target"}));
  (void)expect<Commands::Send>(command, "expected Send with --reply-to, got ");
}

// The top-level stop yields Commands::Stop, so expect_live finds no Commands::Live to look into
// and reports the whole command.
void live_check_given_a_top_level_stop() {
  const auto command = command_of(Cli::parse_argv({"tavrin", "stop", "--all"}));
  (void)expect_live<LiveCommands::Stop>(command, "expected Live Stop, got ");
}

void live_list_check_given_verbose() {
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "list", "--verbose"}));
  // The alternative is right and only verbose differs, so it is the comparison in
  // expect_live_equal that fails, not the expect_live inside it.
  expect_live_equal(command, LiveCommands::List{}, "expected Live List, got ");
}

void check_given_a_refusal() { (void)command_of(Cli::parse_argv({"tavrin", "foobar"})); }

void check_with_two_wrong_fields() {
  const auto command = command_of(Cli::parse_argv({"tavrin", "send", "other", "sender"}));
  const auto& send = expect<Commands::Send>(command, "expected Send, got ");
  // The line gives target "other" and from "sender", so both assertions are false; the first
  // returns from the function before the second is tried.
  ASSERT_EQ(send.target, "target");
  ASSERT_EQ(send.from, std::nullopt);
}

TEST(CheckFailures, OtherAlternativeShowsMessageAndRendering) {
  EXPECT_FATAL_FAILURE(run_check(&send_check_given_a_ring),
                       R"(expected Send with --reply-to, got Ring { target: "target", from: None })");
  EXPECT_FATAL_FAILURE(run_check(&live_check_given_a_top_level_stop),
                       R"(expected Live Stop, got Stop { id: None, all: true })");
  EXPECT_FATAL_FAILURE(
      run_check(&live_list_check_given_verbose),
      R"(expected Live List, got Live { command: List { all: false, offline: false, here: false, verbose: true } })");
}

TEST(CheckFailures, RefusalIsReportedAsTheParseError) {
  // The expected text is matched as a substring, so it can stop after the kind.
  EXPECT_FATAL_FAILURE(run_check(&check_given_a_refusal), "ParseError { kind: InvalidSubcommand");
}

TEST(CheckFailures, TheFirstFailingAssertionEndsTheCheck) {
  // Exactly one fatal failure is recorded, and it names the first field.
  EXPECT_FATAL_FAILURE(run_check(&check_with_two_wrong_fields), "send.target");
}

}  // namespace
}  // namespace tavrin::checks
