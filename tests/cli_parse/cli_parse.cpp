// The parse checks of the tavrin grammar: each hands one argument vector to the parser and
// asserts the record that comes back. Registered from the sorted table at the end.
#include <gtest/gtest.h>
#include "check_steps.hpp"
using namespace tavrin;
using namespace tavrin::checks;

// ---------------------------------------------------------------------------------------------
// Perch messaging
TAVRIN_CHECK(parse_setup) {
  // The command is kept in a local because expect returns a reference into it. Passing the result
  // of command_of straight to expect would leave that reference dangling after the statement. The
  // checks below keep the same two steps for this reason.
  const auto command = command_of(Cli::parse_argv({"tavrin", "setup", "testid"}));
  const auto& setup = expect<Commands::Setup>(command, "expected Setup, got ");
  ASSERT_EQ(setup.id, "testid");
  // No second word is given, so this is the default mode the parser fills in.
  ASSERT_EQ(setup.mode, "listen");
}

TAVRIN_CHECK(parse_setup_with_mode) {
  // The mode "wait" differs from the default "listen", so the check fails if the second word is
  // ignored.
  const auto command = command_of(Cli::parse_argv({"tavrin", "setup", "testid", "wait"}));
  const auto& setup = expect<Commands::Setup>(command, "expected Setup, got ");
  ASSERT_EQ(setup.id, "testid");
  ASSERT_EQ(setup.mode, "wait");
}

TAVRIN_CHECK(parse_poll_minimal) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "poll", "myid"}));
  const auto& poll = expect<Commands::Poll>(command, "expected Poll, got ");
  ASSERT_EQ(poll.id, "myid");
  ASSERT_EQ(poll.mode, "listen");
  ASSERT_TRUE(!poll.setup);
  ASSERT_TRUE(!poll.live);
  ASSERT_TRUE(!poll.psyche);
  // There is no --timeout on the line: 500 is the default in the record.
  ASSERT_EQ(poll.timeout, 500u);
}

TAVRIN_CHECK(parse_poll_all_flags) {
  // The mode given here equals the default, so this shows that the word is accepted ahead of the
  // flags, not that it replaces the default. parse_setup_with_mode does the latter for setup.
  const auto command = command_of(
      Cli::parse_argv({"tavrin", "poll", "myid", "listen", "--setup", "--live", "--psyche"}));
  const auto& poll = expect<Commands::Poll>(command, "expected Poll, got ");
  ASSERT_EQ(poll.id, "myid");
  ASSERT_EQ(poll.mode, "listen");
  ASSERT_TRUE(poll.setup);
  ASSERT_TRUE(poll.live);
  ASSERT_TRUE(poll.psyche);
  // Setting the three switches leaves the default timeout as it was in parse_poll_minimal.
  ASSERT_EQ(poll.timeout, 500u);
}

TAVRIN_CHECK(parse_poll_session_id) {
  // The option takes the word after it as its value, so "abc-123-uuid" must not be read as the
  // mode, which is the second plain word of poll.
  const auto command = command_of(
      Cli::parse_argv({"tavrin", "poll", "myid", "--session-id", "abc-123-uuid"}));
  const auto& poll = expect<Commands::Poll>(command, "expected Poll, got ");
  ASSERT_EQ(poll.id, "myid");
  ASSERT_EQ(poll.session_id, "abc-123-uuid");
}

TAVRIN_CHECK(parse_doctor) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "doctor"}));
  const auto& doctor = expect<Commands::Doctor>(command, "expected Doctor, got ");
  // A switch that is not given reads as false; parse_doctor_fix is the other half of the pair.
  ASSERT_TRUE(!doctor.fix);
}

TAVRIN_CHECK(parse_doctor_fix) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "doctor", "--fix"}));
  const auto& doctor = expect<Commands::Doctor>(command, "expected Doctor, got ");
  ASSERT_TRUE(doctor.fix);
}

TAVRIN_CHECK(parse_send) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "send", "target", "from"}));
  const auto& send = expect<Commands::Send>(command, "expected Send, got ");
  ASSERT_EQ(send.target, "target");
  // The field is optional, and an empty optional is unequal to any string, so a missing word fails
  // here without a value being read from nothing.
  ASSERT_EQ(send.from, "from");
  ASSERT_EQ(send.reply_to, std::nullopt);
  ASSERT_TRUE(!send.deferred);
}

TAVRIN_CHECK(parse_send_without_from) {
  // The sender may be left out. The field then stays empty, which a caller can tell apart from an
  // empty string.
  const auto command = command_of(Cli::parse_argv({"tavrin", "send", "target"}));
  const auto& send = expect<Commands::Send>(command, "expected Send, got ");
  ASSERT_EQ(send.target, "target");
  ASSERT_EQ(send.from, std::nullopt);
  ASSERT_EQ(send.reply_to, std::nullopt);
  ASSERT_TRUE(!send.deferred);
}

TAVRIN_CHECK(parse_send_with_reply_to) {
  // "myid" is the value of --reply-to and must not slip into from, although it is the next word
  // without dashes after the target. That is why from is asserted empty as well.
  const auto command = command_of(Cli::parse_argv({"tavrin", "send", "target", "--reply-to", "myid"}));
  const auto& send = expect<Commands::Send>(command, "expected Send with --reply-to, got ");
  ASSERT_EQ(send.target, "target");
  ASSERT_EQ(send.from, std::nullopt);
  ASSERT_EQ(send.reply_to, "myid");
  ASSERT_TRUE(!send.deferred);
}

TAVRIN_CHECK(parse_send_deferred) {
  // The switch comes after both plain words here, and from must still be filled as in parse_send.
  const auto command = command_of(Cli::parse_argv({"tavrin", "send", "target", "from", "--deferred"}));
  const auto& send = expect<Commands::Send>(command, "expected Send with --deferred, got ");
  ASSERT_EQ(send.target, "target");
  ASSERT_EQ(send.from, "from");
  ASSERT_EQ(send.reply_to, std::nullopt);
  ASSERT_TRUE(send.deferred);
}

TAVRIN_CHECK(parse_deliver_alias) {
  // The alias leaves no mark on the record: deliver gives Commands::Send with the same fields as
  // parse_send. The mismatch text names the alias, so a failure tells which spelling was parsed.
  const auto command = command_of(Cli::parse_argv({"tavrin", "deliver", "target", "from"}));
  const auto& send = expect<Commands::Send>(command, "expected Send (via deliver alias), got ");
  ASSERT_EQ(send.target, "target");
  ASSERT_EQ(send.from, "from");
  ASSERT_EQ(send.reply_to, std::nullopt);
  ASSERT_TRUE(!send.deferred);
}

TAVRIN_CHECK(parse_ring) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "ring", "target", "from"}));
  const auto& ring = expect<Commands::Ring>(command, "expected Ring, got ");
  ASSERT_EQ(ring.target, "target");
  ASSERT_EQ(ring.from, "from");
}

TAVRIN_CHECK(parse_ring_without_from) {
  // As with send, a missing second word leaves from empty and does not refuse the line.
  const auto command = command_of(Cli::parse_argv({"tavrin", "ring", "target"}));
  const auto& ring = expect<Commands::Ring>(command, "expected Ring, got ");
  ASSERT_EQ(ring.target, "target");
  ASSERT_EQ(ring.from, std::nullopt);
}

TAVRIN_CHECK(parse_ask_alias) {
  // ask is to ring what deliver is to send: another word for the same alternative, with the fields
  // in the same order.
  const auto command = command_of(Cli::parse_argv({"tavrin", "ask", "target", "from"}));
  const auto& ring = expect<Commands::Ring>(command, "expected Ring (via ask alias), got ");
  ASSERT_EQ(ring.target, "target");
  ASSERT_EQ(ring.from, "from");
}

TAVRIN_CHECK(parse_reply_deprecated) {
  // The order matters: the first word is the other party and the second the caller's own id. Two
  // different words are used so that a swap would fail.
  const auto command = command_of(Cli::parse_argv({"tavrin", "reply", "sender", "myid"}));
  const auto& reply = expect<Commands::Reply>(command, "expected Reply (deprecated), got ");
  ASSERT_EQ(reply.sender, "sender");
  ASSERT_EQ(reply.my_id, "myid");
}

TAVRIN_CHECK(parse_list) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "list"}));
  // The whole record is compared at once, so a switch that is wrongly on fails without an
  // assertion of its own. The inner parentheses are needed because the preprocessor does not group
  // by braces and would split the macro's argument at the commas between the fields.
  ASSERT_TRUE((command == Commands::List{.all = false, .offline = false, .here = false, .verbose = false}));
}

TAVRIN_CHECK(parse_stop_id) {
  // An id and --all are kept in separate fields; giving the id must leave all false.
  const auto command = command_of(Cli::parse_argv({"tavrin", "stop", "myid"}));
  const auto& stop = expect<Commands::Stop>(command, "expected Stop, got ");
  ASSERT_EQ(stop.id, "myid");
  ASSERT_TRUE(!stop.all);
}

TAVRIN_CHECK(parse_stop_all) {
  // With --all no id is needed, and the word must not be taken for one: id stays empty.
  const auto command = command_of(Cli::parse_argv({"tavrin", "stop", "--all"}));
  const auto& stop = expect<Commands::Stop>(command, "expected Stop, got ");
  ASSERT_EQ(stop.id, std::nullopt);
  ASSERT_TRUE(stop.all);
}

// ---------------------------------------------------------------------------------------------
// Sessions and upkeep
TAVRIN_CHECK(parse_cleanup_session) {
  // The id may be left out, and the parser does not put a substitute in its place.
  const auto command = command_of(Cli::parse_argv({"tavrin", "cleanup-session"}));
  const auto& cleanup = expect<Commands::CleanupSession>(command, "expected CleanupSession, got ");
  ASSERT_EQ(cleanup.session_id, std::nullopt);
}

TAVRIN_CHECK(parse_cleanup_session_with_id) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "cleanup-session", "sess123"}));
  const auto& cleanup = expect<Commands::CleanupSession>(command, "expected CleanupSession, got ");
  ASSERT_EQ(cleanup.session_id, "sess123");
}

TAVRIN_CHECK(parse_gsd_setup) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "gsd-setup"}));
  // No field is asserted, so asking which alternative is held is enough. Unlike expect, this does
  // not render the command when it fails.
  ASSERT_TRUE(std::holds_alternative<Commands::GsdSetup>(command));
}

TAVRIN_CHECK(parse_reboot) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "reboot", "myid"}));
  const auto& reboot = expect<Commands::Reboot>(command, "expected Reboot, got ");
  ASSERT_EQ(reboot.id, "myid");
}

TAVRIN_CHECK(parse_reboot_without_id) {
  // A bare reboot is accepted; the missing id shows as an empty optional for the code that handles
  // the command to deal with.
  const auto command = command_of(Cli::parse_argv({"tavrin", "reboot"}));
  const auto& reboot = expect<Commands::Reboot>(command, "expected Reboot, got ");
  ASSERT_EQ(reboot.id, std::nullopt);
}

TAVRIN_CHECK(parse_stash) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "stash", "myid"}));
  const auto& stash = expect<Commands::Stash>(command, "expected Stash, got ");
  ASSERT_EQ(stash.id, "myid");
  // Left out, the field is an empty optional, not false: it holds a word, not a switch.
  ASSERT_EQ(stash.has_psyche, std::nullopt);
}

TAVRIN_CHECK(parse_stash_with_psyche) {
  // The last word is a plain argument without dashes, and the field keeps its text as written.
  // That the text equals the field's name is only the choice of this example.
  const auto command = command_of(Cli::parse_argv({"tavrin", "stash", "myid", "has_psyche"}));
  const auto& stash = expect<Commands::Stash>(command, "expected Stash, got ");
  ASSERT_EQ(stash.id, "myid");
  ASSERT_EQ(stash.has_psyche, "has_psyche");
}

TAVRIN_CHECK(parse_session_resume) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "session-resume"}));
  ASSERT_TRUE(std::holds_alternative<Commands::SessionResume>(command));
}

// ---------------------------------------------------------------------------------------------
// Live agents
TAVRIN_CHECK(parse_live_start) {
  // A live command sits two levels deep: Commands::Live holds a LiveCommands alternative.
  // expect_live opens both levels, and a wrong type at either one gives the same mismatch message
  // with the full rendering.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "start", "waffle"}));
  const auto& start = expect_live<LiveCommands::Start>(command, "expected Live Start, got ");
  ASSERT_EQ(start.id, "waffle");
  // The parser leaves a missing period empty and does not write the default into the record. The
  // number comes from resolve_period, checked in live_start_default_period_is_480.
  ASSERT_EQ(start.period, std::nullopt);
  ASSERT_TRUE(!start.pulse_psyche);
}

TAVRIN_CHECK(parse_live_start_period) {
  // The option's text "600" arrives as a number, and giving it does not switch pulse_psyche on.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "start", "waffle", "--period", "600"}));
  const auto& start = expect_live<LiveCommands::Start>(command, "expected Live Start, got ");
  ASSERT_EQ(start.id, "waffle");
  ASSERT_EQ(start.period, 600u);
  ASSERT_TRUE(!start.pulse_psyche);
}

TAVRIN_CHECK(live_start_default_period_is_480) {
  // No parsing here: an empty optional is what parse_live_start finds in the record when --period
  // is absent, and resolve_period turns it into 480.
  const std::optional<std::uint64_t> period;
  ASSERT_EQ(resolve_period(period), 480u);
}

TAVRIN_CHECK(live_start_period_60_threads_through) {
  // 60 is far from the default of 480, so a period that was dropped or replaced would show. It is
  // read from the record as parsed, before resolve_period has any part in it.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "start", "ferrox", "--period", "60"}));
  const auto& start = expect_live<LiveCommands::Start>(command, "expected Live Start, got ");
  ASSERT_EQ(start.id, "ferrox");
  ASSERT_EQ(start.period, 60u);
  ASSERT_TRUE(!start.pulse_psyche);
}

TAVRIN_CHECK(live_start_pulse_psyche_default_false) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "start", "ferrox"}));
  const auto& start = expect_live<LiveCommands::Start>(command, "expected Live Start, got ");
  // FAIL records a fatal failure and returns, as the ASSERT macros do, but lets the check word its
  // own message.
  if (start.pulse_psyche) FAIL() << "bare start must default pulse_psyche=false";
}

TAVRIN_CHECK(live_start_pulse_psyche_flag_parses) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "start", "ferrox", "--pulse-psyche"}));
  const auto& start = expect_live<LiveCommands::Start>(command, "expected Live Start, got ");
  if (!start.pulse_psyche) FAIL() << "--pulse-psyche must parse to true";
}

TAVRIN_CHECK(live_revive_pulse_psyche_flag_parses) {
  // start, revive and fork each have their own record with its own pulse_psyche field, so the
  // switch is checked once for each of them.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "revive", "ferrox", "--pulse-psyche"}));
  const auto& revive = expect_live<LiveCommands::Revive>(command, "expected Live Revive, got ");
  if (!revive.pulse_psyche) FAIL() << "--pulse-psyche must parse to true on revive";
}

TAVRIN_CHECK(live_fork_pulse_psyche_flag_parses) {
  // The switch follows two plain words here, where start and revive take one. Only the switch is
  // asserted; the two words are not compared.
  const auto command = command_of(
      Cli::parse_argv({"tavrin", "live", "fork", "src", "new", "--pulse-psyche"}));
  const auto& fork = expect_live<LiveCommands::Fork>(command, "expected Live Fork, got ");
  if (!fork.pulse_psyche) FAIL() << "--pulse-psyche must parse to true on fork";
}

TAVRIN_CHECK(parse_live_stop) {
  // The same words without "live" give Commands::Stop, a different type from LiveCommands::Stop,
  // so expect_live would refuse them.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "stop", "myid"}));
  const auto& stop = expect_live<LiveCommands::Stop>(command, "expected Live Stop, got ");
  ASSERT_EQ(stop.id, "myid");
  ASSERT_TRUE(!stop.all);
}

TAVRIN_CHECK(parse_live_stop_all) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "stop", "--all"}));
  const auto& stop = expect_live<LiveCommands::Stop>(command, "expected Live Stop, got ");
  // As at the top level, --all must not end up as the id.
  ASSERT_EQ(stop.id, std::nullopt);
  ASSERT_TRUE(stop.all);
}

TAVRIN_CHECK(parse_live_list) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "list"}));
  // This compares the whole record as parse_list does, but through expect_live_equal, so a switch
  // that is wrongly on appears by name in the rendered command.
  expect_live_equal(command,
                    LiveCommands::List{.all = false, .offline = false, .here = false, .verbose = false},
                    "expected Live List, got ");
}

TAVRIN_CHECK(parse_live_commune) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "commune", "selfid"}));
  const auto& commune = expect_live<LiveCommands::Commune>(command, "expected Live Commune, got ");
  ASSERT_EQ(commune.self_id, "selfid");
}

TAVRIN_CHECK(parse_live_commune_no_id) {
  // The id may be left out here too, and it stays empty in the record.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "commune"}));
  const auto& commune = expect_live<LiveCommands::Commune>(command, "expected Live Commune, got ");
  ASSERT_EQ(commune.self_id, std::nullopt);
}

TAVRIN_CHECK(parse_live_amend_signoff) {
  // The first word after the command is the id and the rest are the message. "ferrox extra work
  // done" therefore gives self_id "ferrox" and three message words.
  const auto command = command_of(
      Cli::parse_argv({"tavrin", "live", "amend-signoff", "ferrox", "extra", "work", "done"}));
  const auto& amend = expect_live<LiveCommands::AmendSignoff>(command, "expected Live AmendSignoff, got ");
  ASSERT_EQ(amend.self_id, "ferrox");
  // The words stay separate strings, in order, and are not joined with spaces. The parentheses
  // again keep the commas away from the macro.
  ASSERT_EQ(amend.message, (std::vector<std::string>{"extra", "work", "done"}));
}

TAVRIN_CHECK(parse_live_pulse_wait) {
  // The plain word "120" is converted to a number; no option name is needed.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "pulse-wait", "120"}));
  const auto& wait = expect_live<LiveCommands::PulseWait>(command, "expected Live PulseWait, got ");
  ASSERT_EQ(wait.seconds, 120u);
}

TAVRIN_CHECK(parse_live_list_psyches) {
  // There are no fields to assert, so reaching the end of expect_live is the check. The cast drops
  // the returned reference on purpose.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "list-psyches"}));
  (void)expect_live<LiveCommands::ListPsyches>(command, "expected Live ListPsyches, got ");
}

TAVRIN_CHECK(parse_live_psyche_download) {
  // This takes the same single id as clear-psyche below but must give another alternative, so a
  // mix-up of the two commands fails in expect_live.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "psyche-download", "selfid"}));
  const auto& download = expect_live<LiveCommands::PsycheDownload>(command,
                                                                   "expected Live PsycheDownload, got ");
  ASSERT_EQ(download.self_id, "selfid");
}

TAVRIN_CHECK(parse_live_clear_psyche) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "clear-psyche", "selfid"}));
  const auto& clear = expect_live<LiveCommands::ClearPsyche>(command, "expected Live ClearPsyche, got ");
  ASSERT_EQ(clear.self_id, "selfid");
}

TAVRIN_CHECK(parse_live_revive) {
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "revive", "myid"}));
  const auto& revive = expect_live<LiveCommands::Revive>(command, "expected Live Revive, got ");
  ASSERT_EQ(revive.id, "myid");
  // revive leaves a missing period empty just as start does, so an absent option can be told from
  // one that was given.
  ASSERT_EQ(revive.period, std::nullopt);
  ASSERT_TRUE(!revive.pulse_psyche);
}

TAVRIN_CHECK(parse_live_revive_period) {
  // 300 is neither the start default nor a value used in the start checks, so it can only come
  // from this line.
  const auto command = command_of(Cli::parse_argv({"tavrin", "live", "revive", "myid", "--period", "300"}));
  const auto& revive = expect_live<LiveCommands::Revive>(command, "expected Live Revive, got ");
  ASSERT_EQ(revive.id, "myid");
  ASSERT_EQ(revive.period, 300u);
  ASSERT_TRUE(!revive.pulse_psyche);
}

// ---------------------------------------------------------------------------------------------
// The root
TAVRIN_CHECK(reject_unknown_subcommand) {
  // The result is kept as it is and not passed to command_of, because command_of would fail the
  // check on the very error wanted here. The kind of error is not compared; check_given_a_refusal
  // expects InvalidSubcommand for the same words.
  const auto parsed = Cli::parse_argv({"tavrin", "foobar"});
  if (parsed) fail_check("unknown subcommand 'foobar' should fail to parse");
}

// ---------------------------------------------------------------------------------------------
// Registration, in ascending name order.
constexpr CheckEntry registered_checks[] = {
    TAVRIN_CHECK_ENTRY(live_fork_pulse_psyche_flag_parses),
    TAVRIN_CHECK_ENTRY(live_revive_pulse_psyche_flag_parses),
    TAVRIN_CHECK_ENTRY(live_start_default_period_is_480),
    TAVRIN_CHECK_ENTRY(live_start_period_60_threads_through),
    TAVRIN_CHECK_ENTRY(live_start_pulse_psyche_default_false),
    TAVRIN_CHECK_ENTRY(live_start_pulse_psyche_flag_parses),
    TAVRIN_CHECK_ENTRY(parse_ask_alias),
    TAVRIN_CHECK_ENTRY(parse_cleanup_session),
    TAVRIN_CHECK_ENTRY(parse_cleanup_session_with_id),
    TAVRIN_CHECK_ENTRY(parse_deliver_alias),
    TAVRIN_CHECK_ENTRY(parse_doctor),
    TAVRIN_CHECK_ENTRY(parse_doctor_fix),
    TAVRIN_CHECK_ENTRY(parse_gsd_setup),
    TAVRIN_CHECK_ENTRY(parse_list),
    TAVRIN_CHECK_ENTRY(parse_live_amend_signoff),
    TAVRIN_CHECK_ENTRY(parse_live_clear_psyche),
    TAVRIN_CHECK_ENTRY(parse_live_commune),
    TAVRIN_CHECK_ENTRY(parse_live_commune_no_id),
    TAVRIN_CHECK_ENTRY(parse_live_list),
    TAVRIN_CHECK_ENTRY(parse_live_list_psyches),
    TAVRIN_CHECK_ENTRY(parse_live_psyche_download),
    TAVRIN_CHECK_ENTRY(parse_live_pulse_wait),
    TAVRIN_CHECK_ENTRY(parse_live_revive),
    TAVRIN_CHECK_ENTRY(parse_live_revive_period),
    TAVRIN_CHECK_ENTRY(parse_live_start),
    TAVRIN_CHECK_ENTRY(parse_live_start_period),
    TAVRIN_CHECK_ENTRY(parse_live_stop),
    TAVRIN_CHECK_ENTRY(parse_live_stop_all),
    TAVRIN_CHECK_ENTRY(parse_poll_all_flags),
    TAVRIN_CHECK_ENTRY(parse_poll_minimal),
    TAVRIN_CHECK_ENTRY(parse_poll_session_id),
    TAVRIN_CHECK_ENTRY(parse_reboot),
    TAVRIN_CHECK_ENTRY(parse_reboot_without_id),
    TAVRIN_CHECK_ENTRY(parse_reply_deprecated),
    TAVRIN_CHECK_ENTRY(parse_ring),
    TAVRIN_CHECK_ENTRY(parse_ring_without_from),
    TAVRIN_CHECK_ENTRY(parse_send),
    TAVRIN_CHECK_ENTRY(parse_send_deferred),
    TAVRIN_CHECK_ENTRY(parse_send_with_reply_to),
    TAVRIN_CHECK_ENTRY(parse_send_without_from),
    TAVRIN_CHECK_ENTRY(parse_session_resume),
    TAVRIN_CHECK_ENTRY(parse_setup),
    TAVRIN_CHECK_ENTRY(parse_setup_with_mode),
    TAVRIN_CHECK_ENTRY(parse_stash),
    TAVRIN_CHECK_ENTRY(parse_stash_with_psyche),
    TAVRIN_CHECK_ENTRY(parse_stop_all),
    TAVRIN_CHECK_ENTRY(parse_stop_id),
    TAVRIN_CHECK_ENTRY(reject_unknown_subcommand),
};
// A name out of order or entered twice stops the build. Order is by byte and a prefix comes first:
// parse_send, then parse_send_deferred, then parse_send_with_reply_to before
// parse_send_without_from, since '_' (95) is below 'o' (111). Only the entries of the table are
// registered, so a new check needs a line there as well as its body.
static_assert(sorted_and_unique(registered_checks), "checks are registered in ascending, unique name order");

// The result of the run becomes the exit status, which is nonzero when a check has failed.
int main(int argc, char** argv) { return run_checks(registered_checks, argc, argv); }
