// Whole records for the command lines people and hooks actually write, and the kind of
// refusal for the ones the grammar turns away. A record is written as its one-line rendering,
// which shows every field: the tables stay constant data that costs nothing to compile. Then
// records as values: their copies, moves and comparisons.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "case_name.hpp"
#include "case_table.hpp"
#include "cli/cli.hpp"
#include "parse_line.hpp"
#include "round_trip.hpp"
#include "word_list.hpp"

namespace tavrin {
namespace {

using test_support::WordList;

// Joins the words with single blanks for failure messages, without quotes. An empty word therefore
// shows only as a doubled blank: `send`, an empty target and `--reply-to=` give `tavrin send
// --reply-to=`.
std::string shown(const WordList& words) {
  std::string out;
  for (const std::string_view word : words) {
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

// Each case is named after its command line, less the program name.
const auto by_command_line = [](const auto& info) {
  // Takes any case type with a `words` member, so records and refusals share it. subspan(1) needs
  // at least one word in the row. GoogleTest wants the names within one instantiation to differ,
  // so two rows of a table must not come to the same name.
  return test_support::case_name(std::span(info.param.words.begin(), info.param.words.end()).subspan(1));
};

// Holds only views and literals, which lets the tables below be constexpr.
struct RecordCase {
  WordList words;
  std::string_view expected;  // the record's rendering
  // GoogleTest finds this by argument-dependent lookup and prints the command line for a case,
  // where it would otherwise dump the bytes of the struct.
  friend void PrintTo(const RecordCase& c, std::ostream* out) { *out << shown(c.words); }
};

void records_parse(const RecordCase& param) {
  const auto& [words, expected] = param;
  const auto parsed = test_support::parse_line(words.strings());
  ASSERT_TRUE(parsed.has_value()) << shown(words) << "\n" << parsed.error();
  ASSERT_TRUE(parsed->command.has_value()) << shown(words);
  EXPECT_EQ(to_string(*parsed->command), expected) << shown(words);
  EXPECT_EQ(test_support::round_trip_fault(*parsed->command), "");
}

constexpr RecordCase messaging[] = {
    {{"tavrin", "setup", "testid"}, R"(Setup { id: "testid", mode: "listen" })"},
    {{"tavrin", "setup", "testid", "wait"}, R"(Setup { id: "testid", mode: "wait" })"},
    {{"tavrin", "poll", "myid"},
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: None, pulse_interval: None, parent: None, once: false })"},
    {{"tavrin", "poll", "myid", "listen", "--setup", "--live", "--psyche"},
     R"(Poll { id: "myid", mode: "listen", setup: true, live: true, psyche: true, timeout: 500, session_id: None, pulse_interval: None, parent: None, once: false })"},
    {{"tavrin", "poll", "--once", "myid", "--timeout", "0", "wait", "--parent=p"},
     R"(Poll { id: "myid", mode: "wait", setup: false, live: false, psyche: false, timeout: 0, session_id: None, pulse_interval: None, parent: Some("p"), once: true })"},
    {{"tavrin", "poll", "myid", "--session-id", "abc-123-uuid"},
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: Some("abc-123-uuid"), pulse_interval: None, parent: None, once: false })"},
    {{"tavrin", "poll", "myid", "--pulse-interval", "30", "--timeout", "18446744073709551615"},
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 18446744073709551615, session_id: None, pulse_interval: Some(30), parent: None, once: false })"},
    {{"tavrin", "send", "target", "from"},
     R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
    {{"tavrin", "send", "target"},
     R"(Send { target: "target", from: None, reply_to: None, deferred: false })"},
    {{"tavrin", "send", "target", "--reply-to", "myid"},
     R"(Send { target: "target", from: None, reply_to: Some("myid"), deferred: false })"},
    {{"tavrin", "send", "--deferred", "target", "from"},
     R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: true })"},
    {{"tavrin", "deliver", "target", "from"},
     R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: false })"},
    {{"tavrin", "send", "target", "--", "--from-looks-like-a-flag"},
     R"(Send { target: "target", from: Some("--from-looks-like-a-flag"), reply_to: None, deferred: false })"},
    {{"tavrin", "send", "", "--reply-to="},
     R"(Send { target: "", from: None, reply_to: Some(""), deferred: false })"},
    {{"tavrin", "ring", "target"}, R"(Ring { target: "target", from: None })"},
    {{"tavrin", "ask", "target", "from"}, R"(Ring { target: "target", from: Some("from") })"},
    {{"tavrin", "list"}, R"(List { all: false, offline: false, here: false, verbose: false })"},
    {{"tavrin", "list", "--all", "--here", "--verbose"},
     R"(List { all: true, offline: false, here: true, verbose: true })"},
    {{"tavrin", "list", "--offline", "--here"},
     R"(List { all: false, offline: true, here: true, verbose: false })"},
    {{"tavrin", "whoami"}, R"(Whoami)"},
    {{"tavrin", "stop"}, R"(Stop { id: None, all: false })"},
    {{"tavrin", "stop", "myid", "--all"}, R"(Stop { id: Some("myid"), all: true })"},
    {{"tavrin", "reply", "sender", "myid"}, R"(Reply { sender: "sender", my_id: Some("myid") })"},
};
[[maybe_unused]] const bool messaging_parse = test_support::register_cases(
    "Messaging/Records", "Parse", messaging, by_command_line, records_parse);

constexpr RecordCase sessions[] = {
    {{"tavrin", "cleanup-session"}, R"(CleanupSession { session_id: None })"},
    {{"tavrin", "cleanup-session", "sess123"}, R"(CleanupSession { session_id: Some("sess123") })"},
    {{"tavrin", "gsd-setup"}, R"(GsdSetup)"},
    {{"tavrin", "reboot"}, R"(Reboot { id: None })"},
    {{"tavrin", "signoff", "myid", "has_psyche"},
     R"(Signoff { id: "myid", has_psyche: Some("has_psyche") })"},
    {{"tavrin", "stash", "myid"}, R"(Stash { id: "myid", has_psyche: None })"},
    {{"tavrin", "session-resume"}, R"(SessionResume)"},
    {{"tavrin", "plugin-session-start"}, R"(PluginSessionStart)"},
    {{"tavrin", "sync-pull-async", "--agent", "ferrox"},
     R"(SyncPullAsync { agent: "ferrox", project: None })"},
    {{"tavrin", "sync-pull-async", "--project=p", "--agent=a"},
     R"(SyncPullAsync { agent: "a", project: Some("p") })"},
    {{"tavrin", "psyche-sync-setup", "--disable"}, R"(PsycheSyncSetup { disable: true })"},
    {{"tavrin", "new-alarm", "me", "5m", "take", "a", "break"},
     R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: ["take", "a", "break"] })"},
    {{"tavrin", "new-alarm", "me", "5m"},
     R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: [] })"},
    {{"tavrin", "new-alarm", "me", "5m", "--message-file", "body.txt"},
     R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("body.txt"), message: [] })"},
    {{"tavrin", "new-alarm", "--message-file", "b", "me", "5m", "x", "-x", "--y"},
     R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("b"), message: ["x", "-x", "--y"] })"},
    {{"tavrin", "new-alarm", "me", "5m", "hello", "--message-file", "body.txt"},
     R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: ["hello", "--message-file", "body.txt"] })"},
    {{"tavrin", "new-alarm", "me", "5m", "--message-file", "caf\xC3\xA9\xFF.txt"},
     "NewAlarm { self_id: \"me\", time_spec: \"5m\", message_file: Some(\"caf\xC3\xA9\\xFF.txt\"), message: "
     "[] }"},
    {{"tavrin", "version-remind", "1.10.9"}, R"(VersionRemind { old: "1.10.9" })"},
    {{"tavrin", "list-working"}, R"(ListWorking { self_id: None })"},
    {{"tavrin", "doctor", "--fix"}, R"(Doctor { fix: true })"},
};
[[maybe_unused]] const bool sessions_parse = test_support::register_cases(
    "Sessions/Records", "Parse", sessions, by_command_line, records_parse);

constexpr RecordCase hooks[] = {
    {{"tavrin", "hook-subagent-start"}, R"(HookSubagentStart)"},
    {{"tavrin", "hook-subagent-stop"}, R"(HookSubagentStop)"},
    {{"tavrin", "hook-check"}, R"(HookCheck)"},
    {{"tavrin", "hook-idle"}, R"(HookIdle)"},
    {{"tavrin", "hook-prompt"}, R"(HookPrompt)"},
    {{"tavrin", "_psyche-wrapper", "ferrox", "480", "3", "main"},
     R"(PsycheWrapper { self_id: "ferrox", period: 480, gen: 3, session_name: "main", pulse_psyche: "0" })"},
    {{"tavrin", "_psyche-wrapper", "ferrox", "480", "4294967295", "main", "yes"},
     R"(PsycheWrapper { self_id: "ferrox", period: 480, gen: 4294967295, session_name: "main", pulse_psyche: "yes" })"},
    {{"tavrin", "_spine-wrapper", "s1", "t1"}, R"(SpineWrapper { spine_id: "s1", touch_id: "t1" })"},
    {{"tavrin", "_touch-wrapper", "s1", "t1"}, R"(TouchWrapper { spine_id: "s1", touch_id: "t1" })"},
    {{"tavrin", "_echo-commune", "u1", "s1", "p1"},
     R"(EchoCommune { force: false, forward_to_self: false, source: None, session_uuid: "u1", self_id: "s1", psyche_id: "p1" })"},
    {{"tavrin", "_echo-commune", "--source", "clear", "u1", "s1", "p1"},
     R"(EchoCommune { force: false, forward_to_self: false, source: Some("clear"), session_uuid: "u1", self_id: "s1", psyche_id: "p1" })"},
    {{"tavrin", "_echo-commune", "u1", "--force", "s1", "p1", "--source", "clear", "--forward-to-self"},
     R"(EchoCommune { force: true, forward_to_self: true, source: Some("clear"), session_uuid: "u1", self_id: "s1", psyche_id: "p1" })"},
};
[[maybe_unused]] const bool hooks_parse = test_support::register_cases("Hooks/Records", "Parse", hooks,
                                                                       by_command_line, records_parse);

constexpr RecordCase live[] = {
    {{"tavrin", "live", "start", "waffle"},
     R"(Live { command: Start { id: "waffle", period: None, pulse_psyche: false } })"},
    {{"tavrin", "live", "start", "waffle", "--period", "600", "--pulse-psyche"},
     R"(Live { command: Start { id: "waffle", period: Some(600), pulse_psyche: true } })"},
    {{"tavrin", "live", "stop", "--all"}, R"(Live { command: Stop { id: None, all: true } })"},
    {{"tavrin", "live", "list", "--verbose"},
     R"(Live { command: List { all: false, offline: false, here: false, verbose: true } })"},
    {{"tavrin", "live", "commune"}, R"(Live { command: Commune { self_id: None } })"},
    {{"tavrin", "live", "pulse-wait", "120"}, R"(Live { command: PulseWait { seconds: 120 } })"},
    {{"tavrin", "live", "list-psyches"}, R"(Live { command: ListPsyches })"},
    {{"tavrin", "live", "psyche-download"}, R"(Live { command: PsycheDownload { self_id: None } })"},
    {{"tavrin", "live", "clear-psyche", "me"}, R"(Live { command: ClearPsyche { self_id: Some("me") } })"},
    {{"tavrin", "live", "suppress-drift", "me", "proj"},
     R"(Live { command: SuppressDrift { self_id: "me", project: "proj" } })"},
    {{"tavrin", "live", "revive", "myid", "--period", "300"},
     R"(Live { command: Revive { id: "myid", period: Some(300), pulse_psyche: false } })"},
    {{"tavrin", "live", "boot-spine", "spine"}, R"(Live { command: BootSpine { id: "spine" } })"},
    {{"tavrin", "live", "signoff", "ferrox", "has_psyche", "-m", "done"},
     R"(Live { command: Signoff { id: "ferrox", has_psyche: Some("has_psyche"), message: Some("done") } })"},
    {{"tavrin", "live", "signoff", "ferrox", "has_psyche", "--message", "done"},
     R"(Live { command: Signoff { id: "ferrox", has_psyche: Some("has_psyche"), message: Some("done") } })"},
    {{"tavrin", "live", "signoff", "-mdone", "ferrox"},
     R"(Live { command: Signoff { id: "ferrox", has_psyche: None, message: Some("done") } })"},
    {{"tavrin", "live", "amend-signoff", "ferrox", "extra", "work", "done"},
     R"(Live { command: AmendSignoff { self_id: "ferrox", message: ["extra", "work", "done"] } })"},
    {{"tavrin", "live", "amend-signoff", "ferrox"},
     R"(Live { command: AmendSignoff { self_id: "ferrox", message: [] } })"},
    {{"tavrin", "live", "amend-signoff", "ferrox", "note", "--all", "-h"},
     R"(Live { command: AmendSignoff { self_id: "ferrox", message: ["note", "--all", "-h"] } })"},
    {{"tavrin", "live", "fork", "src", "new", "--pulse-psyche"},
     R"(Live { command: Fork { src: "src", new_id: "new", period: None, pulse_psyche: true } })"},
    {{"tavrin", "live", "pick-spec", "--resolve", "waffle"},
     R"(Live { command: PickSpec { resolve: Some("waffle") } })"},
    {{"tavrin", "live", "stop"}, R"(Live { command: Stop { id: None, all: false } })"},
};
[[maybe_unused]] const bool live_parse = test_support::register_cases("Live/Records", "Parse", live,
                                                                      by_command_line, records_parse);

// A command added to the grammar fails here until its command lines are in the tables above.
TEST(RecordTables, CoverEveryCommandAndEveryLiveSubcommand) {
  const cmdline::Command root = Cli::build_command();
  const auto live_command = std::ranges::find(root.subcommands, std::string_view("live"),
                                              &cmdline::Command::name);
  ASSERT_NE(live_command, root.subcommands.end()) << "the grammar has no command `live`";
  std::vector<bool> covered(root.subcommands.size());
  std::vector<bool> live_covered(live_command->subcommands.size());
  const std::span<const RecordCase> tables[] = {messaging, sessions, hooks, live};
  for (const auto table : tables) {
    for (const RecordCase& c : table) {
      // Rows that do not parse fail in Records.Parse; here they cover nothing.
      const auto parsed = test_support::parse_line(c.words.strings());
      if (!parsed || !parsed->command) continue;
      covered.at(parsed->command->index()) = true;
      if (const auto* live_record = std::get_if<Commands::Live>(&*parsed->command))
        live_covered.at(live_record->command.index()) = true;
    }
  }
  for (std::size_t i = 0; i < covered.size(); ++i)
    EXPECT_TRUE(covered[i])
        << "`tavrin " << root.subcommands[i].name
        << "` has no row in the records tables of tests/cli/commands_test.cpp: add the command "
           "lines it accepts, with the record each one yields";
  for (std::size_t i = 0; i < live_covered.size(); ++i)
    EXPECT_TRUE(live_covered[i])
        << "`tavrin live " << live_command->subcommands[i].name
        << "` has no row in the `live` table of tests/cli/commands_test.cpp: add the "
           "command lines it accepts, with the record each one yields";
}

// Holds the kind of error but not its text, so a message can be reworded without touching the
// table.
struct RefusalCase {
  WordList words;
  ErrorKind kind;
  friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << shown(c.words); }
};

void refusals_kind(const RefusalCase& param) {
  const auto& [words, kind] = param;
  const auto parsed = test_support::parse_line(words.strings());
  ASSERT_FALSE(parsed.has_value()) << shown(words) << " parsed to " << *parsed->command;
  EXPECT_EQ(parsed.error().kind, kind) << shown(words) << "\n" << parsed.error().message;
}

constexpr RefusalCase refusals[] = {
    {{"tavrin", "setup"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "poll", "--setup"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "send"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "ask"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "reply"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "signoff"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "new-alarm", "me"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "version-remind"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "sync-pull-async", "--project", "p"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "_psyche-wrapper", "ferrox", "480", "3"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "_echo-commune", "u1", "s1"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "live", "pulse-wait"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "live", "suppress-drift", "me"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "live", "amend-signoff"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "live", "fork", "src"}, ErrorKind::MissingRequiredArgument},
    {{"tavrin", "list", "--offline", "--all"}, ErrorKind::ArgumentConflict},
    {{"tavrin", "list", "--all", "--offline"}, ErrorKind::ArgumentConflict},
    {{"tavrin", "live", "list", "--offline", "--all"}, ErrorKind::ArgumentConflict},
    {{"tavrin", "live", "list", "--all", "--offline"}, ErrorKind::ArgumentConflict},
    {{"tavrin", "poll", "x", "--timeout", "1", "--timeout", "2"}, ErrorKind::ArgumentConflict},
    {{"tavrin", "doctor", "--fix", "--fix"}, ErrorKind::ArgumentConflict},
    {{"tavrin", "live", "signoff", "x", "-m", "a", "--message", "b"}, ErrorKind::ArgumentConflict},
    {{"tavrin", "send", "target", "--deferred=yes"}, ErrorKind::TooManyValues},
    {{"tavrin", "doctor", "--fix=yes"}, ErrorKind::TooManyValues},
    {{"tavrin", "whoami", "extra"}, ErrorKind::UnknownArgument},
    {{"tavrin", "hook-check", "payload"}, ErrorKind::UnknownArgument},
    {{"tavrin", "gsd-setup", "x"}, ErrorKind::UnknownArgument},
    {{"tavrin", "reboot", "myid", "again"}, ErrorKind::UnknownArgument},
    {{"tavrin", "send", "target", "from", "third"}, ErrorKind::UnknownArgument},
    {{"tavrin", "_psyche-wrapper", "f", "1", "2", "m", "1", "sixth"}, ErrorKind::UnknownArgument},
    {{"tavrin", "live", "boot-spine", "a", "b"}, ErrorKind::UnknownArgument},
    {{"tavrin", "poll", "x", "--bogus"}, ErrorKind::UnknownArgument},
    {{"tavrin", "--bogus", "poll", "x"}, ErrorKind::UnknownArgument},
    {{"tavrin", "live", "start", "x", "-p"}, ErrorKind::UnknownArgument},
    {{"tavrin", "new-alarm", "me", "5m", "-x"}, ErrorKind::UnknownArgument},
    {{"tavrin", "poll", "x", "--timeout", "abc"}, ErrorKind::ValueValidation},
    {{"tavrin", "poll", "x", "--timeout", "18446744073709551616"}, ErrorKind::ValueValidation},
    {{"tavrin", "poll", "x", "--pulse-interval", "-1"}, ErrorKind::InvalidValue},
    {{"tavrin", "poll", "x", "--pulse-interval=-1"}, ErrorKind::ValueValidation},
    {{"tavrin", "_psyche-wrapper", "ferrox", "480", "4294967296", "main"}, ErrorKind::ValueValidation},
    {{"tavrin", "live", "pulse-wait", "+5"}, ErrorKind::ValueValidation},
    {{"tavrin", "live", "start", "x", "--period", ""}, ErrorKind::ValueValidation},
    {{"tavrin", "new-alarm", "me", "5m", "--message-file="}, ErrorKind::InvalidValue},
    {{"tavrin", "new-alarm", "me", "5m", "--message-file"}, ErrorKind::InvalidValue},
    {{"tavrin", "send", "\xFF"}, ErrorKind::InvalidUtf8},
    {{"tavrin", "poll", "x", "--parent", "a\xC0\xAF"}, ErrorKind::InvalidUtf8},
    {{"tavrin", "new-alarm", "me", "5m", "ok", "\xED\xA0\x80"}, ErrorKind::InvalidUtf8},
    {{"tavrin", "foobar"}, ErrorKind::InvalidSubcommand},
    {{"tavrin", "Send", "target"}, ErrorKind::InvalidSubcommand},
    {{"tavrin", "sen", "target"}, ErrorKind::InvalidSubcommand},
    {{"tavrin", "live", "begin"}, ErrorKind::InvalidSubcommand},
    {{"tavrin", "live"}, ErrorKind::DisplayHelpOnMissing},
    {{"tavrin", "live", "--"}, ErrorKind::MissingSubcommand},
    {{"tavrin", "live", "--version"}, ErrorKind::UnknownArgument},
    {{"tavrin", "poll", "--help"}, ErrorKind::DisplayHelp},
    {{"tavrin", "live", "start", "-h"}, ErrorKind::DisplayHelp},
    {{"tavrin", "help", "live", "start"}, ErrorKind::DisplayHelp},
    {{"tavrin", "help", "live", "begin"}, ErrorKind::InvalidSubcommand},
};
[[maybe_unused]] const bool grammar_kind = test_support::register_cases("Grammar/Refusals", "Kind", refusals,
                                                                        by_command_line, refusals_kind);

TEST(Aliases, ParseExactlyLikeTheirCommand) {
  EXPECT_EQ(test_support::parse_line({"tavrin", "deliver", "target", "from"}),
            test_support::parse_line({"tavrin", "send", "target", "from"}));
  EXPECT_EQ(test_support::parse_line({"tavrin", "ask", "target", "from"}),
            test_support::parse_line({"tavrin", "ring", "target", "from"}));
}

// The three cases are absent, given, and given as zero.
TEST(LivePeriod, FallsBackWhenAbsentKeptWhenGiven) {
  EXPECT_EQ(resolve_period(std::nullopt), 480u);
  EXPECT_EQ(resolve_period(60), 60u);
  // Zero is a value like any other here: only an absent period becomes 480.
  EXPECT_EQ(resolve_period(0), 0u);
}

// Records as values: copied, moved and compared member by member through the records' tables,
// for every member type, a nested union included.

using C = Commands;
using L = LiveCommands;

// Between them, every member type holding a value that is not its default. Each record is made
// afresh where it is needed, so that no copy under test goes into the expected value.
using Make = Commands (*)();
// The lambdas capture nothing, so each converts to the plain function pointer Make. Whoami has no
// members; with it among the six, the assignments below also go between a record that holds data
// and one that holds none.
const Make filled[] = {
    []() -> Commands {
      // The values differ from those a command line falls back to, 7 and not 500, `m` and not
      // `listen`, so a member set back to its default instead of copied would show.
      return C::Poll{.id = "myid",
                     .mode = "m",
                     .setup = true,
                     .timeout = 7,
                     .session_id = "s",
                     .pulse_interval = 9,
                     .parent = "p",
                     .once = true};
    },
    []() -> Commands {
      // The path has a byte that is not UTF-8, and the list an empty string between two others, so
      // a lost or merged element changes the rendering.
      return C::NewAlarm{
          .self_id = "me", .time_spec = "5m", .message_file = "dir/b\xFF.txt", .message = {"a", "", "-x"}};
    },
    []() -> Commands {
      // The greatest u64 and u32: a copy that went through a narrower type would change them.
      return C::PsycheWrapper{
          .self_id = "w", .period = 18446744073709551615U, .gen = 4294967295U, .pulse_psyche = "1"};
    },
    []() -> Commands { return C::Live{L::Start{.id = "ferrox", .period = 60, .pulse_psyche = true}}; },
    []() -> Commands {
      // A list inside a nested record, so a copy has to go through both unions down to the
      // strings.
      return C::Live{L::AmendSignoff{.self_id = "ferrox", .message = {"extra", "work"}}};
    },
    []() -> Commands { return C::Whoami{}; },
};

// Equal to a record made afresh, and rendered alike: the rendering reads every member itself.
void expect_same(const Commands& got, const Commands& fresh, const std::string& context) {
  EXPECT_EQ(got, fresh) << context;
  // A member left out of both the copying and the comparison would pass the check above; it shows
  // here.
  EXPECT_EQ(to_string(got), to_string(fresh)) << context;
}

// Tries each way a record can be duplicated or handed on: construction by copy and by move, both
// assignments, and assignment to itself. With six records the inner loop makes 36 pairs, in six of
// which both sides start out equal.
TEST(RecordValues, CopiesAndMovesKeepEveryMember) {
  for (const Make make : filled) {
    const Commands record = make();
    // Rendered once, before any assignment, as the label of the messages below; inside this test
    // it hides the function of the same name.
    const std::string shown = to_string(record);
    const Commands copy = record;
    // Compared with a new record and not with `record`, since a copy that disturbed its source
    // could still agree with it.
    expect_same(copy, make(), "copy of " + shown);

    Commands moved_from = make();
    // moved_from is not looked at afterwards: a move may leave it with any contents.
    const Commands moved = std::move(moved_from);
    expect_same(moved, make(), "move of " + shown);

    // Assigned over a record of another command, and of the same command.
    for (const Make make_other : filled) {
      // For another command the old record has to be destroyed and the new one put in its place;
      // for the same command its members can be assigned where they are. The two loops together
      // reach both cases.
      Commands assigned = make_other();
      assigned = record;
      expect_same(assigned, make(), to_string(make_other()) + " = " + shown);
      Commands move_assigned = make_other();
      // Made anew for each pair, because the move below uses it up.
      Commands source = make();
      move_assigned = std::move(source);
      // The label calls make_other() again, as move_assigned no longer holds what it started with.
      expect_same(move_assigned, make(), to_string(make_other()) + " = move of " + shown);
    }

    Commands self = make();
    // Assigning through a reference reaches the same object without spelling `self = self`, which
    // compilers can warn about. An assignment that cleared its target before reading the source
    // would lose the values here.
    const Commands& alias = self;
    self = alias;
    expect_same(self, make(), "self-assignment of " + shown);
  }
}

// A union built from a record holds every member of it; one built from a named record leaves
// that record whole, one built from a temporary takes its members.
TEST(RecordValues, BuiltFromARecordHoldEveryMember) {
  C::NewAlarm alarm{.self_id = "me", .message_file = "f", .message = {"a", "b"}};
  const C::NewAlarm same = alarm;
  const Commands copied = alarm;
  EXPECT_EQ(alarm, same);
  EXPECT_EQ(std::get<C::NewAlarm>(copied), same);
  const Commands moved = std::move(alarm);
  EXPECT_EQ(std::get<C::NewAlarm>(moved), same);
  L::Signoff signoff{.id = "me", .message = "bye"};
  const Commands live = C::Live{signoff};
  EXPECT_EQ(std::get<L::Signoff>(std::get<C::Live>(live).command), signoff);
}

// Each pair is equal but for the one thing its label names, so a comparison that passed over a
// member of that type would find the two equal and fail.
TEST(RecordValues, OneMemberApartIsUnequal) {
  const C::Poll poll{.id = "myid", .timeout = 7, .session_id = "s", .pulse_interval = 9};
  // Removing the last element turns `a`, `b` into `a`: the lists agree as far as the shorter one
  // goes, and only their length tells them apart.
  const C::NewAlarm alarm{.self_id = "me", .message_file = "f", .message = {"a", "b"}};
  const C::PsycheWrapper wrapper{.gen = 3};
  // Takes the record by value, so the change is made to a copy and the original can serve the next
  // row. `change` gets that copy by reference and alters one member.
  const auto changed = [](auto record, auto change) {
    change(record);
    return Commands(record);
  };
  // `left` and `right` are Commands, so the plain records in the rows are converted, and the
  // comparison is the one of the union, which has to look at the kind of record as well as at its
  // members.
  const struct {
    const char* what;
    Commands left;
    Commands right;
  } cases[] = {
      {"text", poll, changed(poll, [](C::Poll& r) { r.id = "other"; })},
      {"optional text", poll, changed(poll, [](C::Poll& r) { r.session_id.reset(); })},
      {"boolean", poll, changed(poll, [](C::Poll& r) { r.once = true; })},
      {"u64", poll, changed(poll, [](C::Poll& r) { r.timeout = 8; })},
      {"optional u64", poll, changed(poll, [](C::Poll& r) { r.pulse_interval = 10; })},
      {"u32", wrapper, changed(wrapper, [](C::PsycheWrapper& r) { r.gen = 4; })},
      {"optional path", alarm, changed(alarm, [](C::NewAlarm& r) { r.message_file = "g"; })},
      {"list", alarm, changed(alarm, [](C::NewAlarm& r) { r.message.pop_back(); })},
      {"nested union, other record", C::Live{L::Stop{}}, C::Live{L::List{}}},
      {"nested union, other member", C::Live{L::Stop{.all = true}}, C::Live{L::Stop{}}},
      {"other command, both without members", C::Whoami{}, C::GsdSetup{}},
      {"namesakes of `live` and the top level", C::Stop{}, C::Live{L::Stop{}}},
  };
  for (const auto& c : cases) {
    EXPECT_NE(c.left, c.right) << c.what;
    // Asked the other way round too, since a comparison that walks only one side could give
    // different answers.
    EXPECT_NE(c.right, c.left) << c.what;
    // Without this, a comparison that found everything unequal would pass. The copy is a separate
    // object, so the answer cannot come from both sides having one address.
    EXPECT_EQ(c.left, Commands(c.left)) << c.what;
  }
}

}  // namespace
}  // namespace tavrin
