// Whole records for the command lines people and hooks actually write, and the kind of
// refusal for the ones the grammar turns away.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "cli/cli.hpp"
#include "round_trip.hpp"

namespace tavrin {
namespace {

using Words = std::vector<std::string>;
using Live = Commands::Live;

// Joins the words for messages only and adds no quoting, so an empty word shows as two spaces in a
// row: the case with "" after send prints as "tavrin send  --reply-to=".
std::string shown(const Words& words) {
  std::string out;
  for (const auto& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Each case is named after its command line, less the program name.
const auto by_command_line = [](const auto& info) {
  // Needs at least one word, since subspan(1) drops the first. GoogleTest requires the names
  // within one instantiation to be unique, so the same command line must not be listed twice in a
  // table. The parameter is generic because both RecordCase and RefusalCase use it.
  return test_support::case_name(std::span(info.param.words).subspan(1));
};

// The expected side can hold the record of any command, which lets one test body serve all four
// tables below. Commands under `live` are wrapped once more, as Live{LiveCommands::...}.
struct RecordCase {
  Words words;
  Commands expected;
  // Makes GoogleTest print the command line in place of the record's bytes.
  friend void PrintTo(const RecordCase& c, std::ostream* out) { *out << shown(c.words); }
};

class Records : public testing::TestWithParam<RecordCase> {};

TEST_P(Records, Parse) {
  const auto& [words, expected] = GetParam();
  // The words include the program name, as an argv would.
  const auto parsed = Cli::parse_argv(words);
  // ASSERT, because the lines below dereference the result and would be undefined on a refusal.
  // The error is read only when the assertion fails, which is when there is one.
  ASSERT_TRUE(parsed.has_value()) << shown(words) << "\n" << parsed.error();
  // A successful parse may still carry no command, so this is checked on its own before the
  // dereference.
  ASSERT_TRUE(parsed->command.has_value()) << shown(words);
  // Compares the whole record, so a field the case does not mention must hold its default; a flag
  // that set the wrong field fails here even if the right one was set too.
  EXPECT_EQ(*parsed->command, expected) << shown(words);
  // An empty string means the record survived the round trip; otherwise the text says what went
  // wrong and appears in the failure.
  EXPECT_EQ(test_support::round_trip_fault(*parsed->command), "");
}

// Several expected values are defaults absent from the words: mode is "listen" and timeout is 500
// unless given. The aliases deliver and ask expect the records of send and ring. Flags may stand
// before, between or after the positionals. After "--" a word that looks like a flag is an
// ordinary value, so --from-looks-like-a-flag becomes from. An empty word and an empty --reply-to=
// are values that were given, not absent ones. The largest timeout, 18446744073709551615, is the
// top of the 64-bit range and must not be cut short.
const RecordCase messaging[] = {
    {{"tavrin", "setup", "testid"}, Commands::Setup{"testid", "listen"}},
    {{"tavrin", "setup", "testid", "wait"}, Commands::Setup{"testid", "wait"}},
    {{"tavrin", "poll", "myid"}, Commands::Poll{.id = "myid", .mode = "listen", .timeout = 500}},
    {{"tavrin", "poll", "myid", "listen", "--setup", "--live", "--psyche"},
     Commands::Poll{
         .id = "myid", .mode = "listen", .setup = true, .live = true, .psyche = true, .timeout = 500}},
    {{"tavrin", "poll", "--once", "myid", "--timeout", "0", "wait", "--parent=p"},
     Commands::Poll{.id = "myid", .mode = "wait", .timeout = 0, .parent = "p", .once = true}},
    {{"tavrin", "poll", "myid", "--session-id", "abc-123-uuid"},
     Commands::Poll{.id = "myid", .mode = "listen", .timeout = 500, .session_id = "abc-123-uuid"}},
    {{"tavrin", "poll", "myid", "--pulse-interval", "30", "--timeout", "18446744073709551615"},
     Commands::Poll{.id = "myid", .mode = "listen", .timeout = 18446744073709551615u, .pulse_interval = 30}},
    {{"tavrin", "send", "target", "from"}, Commands::Send{.target = "target", .from = "from"}},
    {{"tavrin", "send", "target"}, Commands::Send{.target = "target"}},
    {{"tavrin", "send", "target", "--reply-to", "myid"},
     Commands::Send{.target = "target", .reply_to = "myid"}},
    {{"tavrin", "send", "--deferred", "target", "from"},
     Commands::Send{.target = "target", .from = "from", .deferred = true}},
    {{"tavrin", "deliver", "target", "from"}, Commands::Send{.target = "target", .from = "from"}},
    {{"tavrin", "send", "target", "--", "--from-looks-like-a-flag"},
     Commands::Send{.target = "target", .from = "--from-looks-like-a-flag"}},
    {{"tavrin", "send", "", "--reply-to="}, Commands::Send{.target = "", .reply_to = ""}},
    {{"tavrin", "ring", "target"}, Commands::Ring{.target = "target"}},
    {{"tavrin", "ask", "target", "from"}, Commands::Ring{.target = "target", .from = "from"}},
    {{"tavrin", "list"}, Commands::List{}},
    {{"tavrin", "list", "--all", "--here", "--verbose"},
     Commands::List{.all = true, .here = true, .verbose = true}},
    {{"tavrin", "list", "--offline", "--here"}, Commands::List{.offline = true, .here = true}},
    {{"tavrin", "whoami"}, Commands::Whoami{}},
    {{"tavrin", "stop"}, Commands::Stop{}},
    {{"tavrin", "stop", "myid", "--all"}, Commands::Stop{.id = "myid", .all = true}},
    {{"tavrin", "reply", "sender", "myid"}, Commands::Reply{.sender = "sender", .my_id = "myid"}},
};
// The first argument starts each test's name, so the tables sharing this fixture need different
// ones.
INSTANTIATE_TEST_SUITE_P(Messaging, Records, testing::ValuesIn(messaging), by_command_line);

// The new-alarm rows fix where flags stop. Before the first message word, --message-file is still
// a flag; from that word on, everything belongs to the message, so "hello --message-file body.txt"
// gives three message words and no file. The file name may hold bytes that are not UTF-8:
// caf\xC3\xA9\xFF.txt comes through unchanged, while the refusals below show text arguments being
// turned away for such bytes.
const RecordCase sessions[] = {
    {{"tavrin", "cleanup-session"}, Commands::CleanupSession{}},
    {{"tavrin", "cleanup-session", "sess123"}, Commands::CleanupSession{"sess123"}},
    {{"tavrin", "gsd-setup"}, Commands::GsdSetup{}},
    {{"tavrin", "reboot"}, Commands::Reboot{}},
    {{"tavrin", "signoff", "myid", "has_psyche"},
     Commands::Signoff{.id = "myid", .has_psyche = "has_psyche"}},
    {{"tavrin", "stash", "myid"}, Commands::Stash{.id = "myid"}},
    {{"tavrin", "session-resume"}, Commands::SessionResume{}},
    {{"tavrin", "plugin-session-start"}, Commands::PluginSessionStart{}},
    {{"tavrin", "sync-pull-async", "--agent", "ferrox"}, Commands::SyncPullAsync{.agent = "ferrox"}},
    {{"tavrin", "sync-pull-async", "--project=p", "--agent=a"},
     Commands::SyncPullAsync{.agent = "a", .project = "p"}},
    {{"tavrin", "psyche-sync-setup", "--disable"}, Commands::PsycheSyncSetup{.disable = true}},
    {{"tavrin", "new-alarm", "me", "5m", "take", "a", "break"},
     Commands::NewAlarm{.self_id = "me", .time_spec = "5m", .message = {"take", "a", "break"}}},
    {{"tavrin", "new-alarm", "me", "5m"}, Commands::NewAlarm{.self_id = "me", .time_spec = "5m"}},
    {{"tavrin", "new-alarm", "me", "5m", "--message-file", "body.txt"},
     Commands::NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = "body.txt"}},
    {{"tavrin", "new-alarm", "--message-file", "b", "me", "5m", "x", "-x", "--y"},
     Commands::NewAlarm{
         .self_id = "me", .time_spec = "5m", .message_file = "b", .message = {"x", "-x", "--y"}}},
    {{"tavrin", "new-alarm", "me", "5m", "hello", "--message-file", "body.txt"},
     Commands::NewAlarm{
         .self_id = "me", .time_spec = "5m", .message = {"hello", "--message-file", "body.txt"}}},
    {{"tavrin", "new-alarm", "me", "5m", "--message-file", "caf\xC3\xA9\xFF.txt"},
     Commands::NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = "caf\xC3\xA9\xFF.txt"}},
    {{"tavrin", "version-remind", "1.10.9"}, Commands::VersionRemind{"1.10.9"}},
    {{"tavrin", "list-working"}, Commands::ListWorking{}},
    {{"tavrin", "doctor", "--fix"}, Commands::Doctor{.fix = true}},
};
INSTANTIATE_TEST_SUITE_P(Sessions, Records, testing::ValuesIn(sessions), by_command_line);

// In _psyche-wrapper the fifth positional is optional and becomes "0" when left out; it is text,
// so "yes" is kept as written. 4294967295 is the largest 32-bit value, and the refusals hold the
// next one up. The last _echo-commune row mixes three flags in among the positionals, which must
// still fill session_uuid, self_id and psyche_id in their order.
const RecordCase hooks[] = {
    {{"tavrin", "hook-subagent-start"}, Commands::HookSubagentStart{}},
    {{"tavrin", "hook-subagent-stop"}, Commands::HookSubagentStop{}},
    {{"tavrin", "hook-check"}, Commands::HookCheck{}},
    {{"tavrin", "hook-idle"}, Commands::HookIdle{}},
    {{"tavrin", "hook-prompt"}, Commands::HookPrompt{}},
    {{"tavrin", "_psyche-wrapper", "ferrox", "480", "3", "main"},
     Commands::PsycheWrapper{
         .self_id = "ferrox", .period = 480, .gen = 3, .session_name = "main", .pulse_psyche = "0"}},
    {{"tavrin", "_psyche-wrapper", "ferrox", "480", "4294967295", "main", "yes"},
     Commands::PsycheWrapper{.self_id = "ferrox",
                             .period = 480,
                             .gen = 4294967295u,
                             .session_name = "main",
                             .pulse_psyche = "yes"}},
    {{"tavrin", "_spine-wrapper", "s1", "t1"}, Commands::SpineWrapper{.spine_id = "s1", .touch_id = "t1"}},
    {{"tavrin", "_touch-wrapper", "s1", "t1"}, Commands::TouchWrapper{.spine_id = "s1", .touch_id = "t1"}},
    {{"tavrin", "_echo-commune", "u1", "s1", "p1"},
     Commands::EchoCommune{.session_uuid = "u1", .self_id = "s1", .psyche_id = "p1"}},
    {{"tavrin", "_echo-commune", "--source", "clear", "u1", "s1", "p1"},
     Commands::EchoCommune{.source = "clear", .session_uuid = "u1", .self_id = "s1", .psyche_id = "p1"}},
    {{"tavrin", "_echo-commune", "u1", "--force", "s1", "p1", "--source", "clear", "--forward-to-self"},
     Commands::EchoCommune{.force = true,
                           .forward_to_self = true,
                           .source = "clear",
                           .session_uuid = "u1",
                           .self_id = "s1",
                           .psyche_id = "p1"}},
};
INSTANTIATE_TEST_SUITE_P(Hooks, Records, testing::ValuesIn(hooks), by_command_line);

// Three spellings of the signoff message, -m done, --message done and -mdone, must give the same
// field. In amend-signoff the words after the first message word are taken as they come, so even
// --all and -h end up in the message and no help is shown. With no words at all the message is an
// empty list, not an error. Numbers such as the period in live start are stored parsed: "600"
// becomes 600.
const RecordCase live[] = {
    {{"tavrin", "live", "start", "waffle"}, Live{LiveCommands::Start{.id = "waffle"}}},
    {{"tavrin", "live", "start", "waffle", "--period", "600", "--pulse-psyche"},
     Live{LiveCommands::Start{.id = "waffle", .period = 600, .pulse_psyche = true}}},
    {{"tavrin", "live", "stop", "--all"}, Live{LiveCommands::Stop{.all = true}}},
    {{"tavrin", "live", "list", "--verbose"}, Live{LiveCommands::List{.verbose = true}}},
    {{"tavrin", "live", "commune"}, Live{LiveCommands::Commune{}}},
    {{"tavrin", "live", "pulse-wait", "120"}, Live{LiveCommands::PulseWait{120}}},
    {{"tavrin", "live", "list-psyches"}, Live{LiveCommands::ListPsyches{}}},
    {{"tavrin", "live", "psyche-download"}, Live{LiveCommands::PsycheDownload{}}},
    {{"tavrin", "live", "clear-psyche", "me"}, Live{LiveCommands::ClearPsyche{"me"}}},
    {{"tavrin", "live", "suppress-drift", "me", "proj"}, Live{LiveCommands::SuppressDrift{"me", "proj"}}},
    {{"tavrin", "live", "revive", "myid", "--period", "300"},
     Live{LiveCommands::Revive{.id = "myid", .period = 300}}},
    {{"tavrin", "live", "boot-spine", "spine"}, Live{LiveCommands::BootSpine{"spine"}}},
    {{"tavrin", "live", "signoff", "ferrox", "has_psyche", "-m", "done"},
     Live{LiveCommands::Signoff{.id = "ferrox", .has_psyche = "has_psyche", .message = "done"}}},
    {{"tavrin", "live", "signoff", "ferrox", "has_psyche", "--message", "done"},
     Live{LiveCommands::Signoff{.id = "ferrox", .has_psyche = "has_psyche", .message = "done"}}},
    {{"tavrin", "live", "signoff", "-mdone", "ferrox"},
     Live{LiveCommands::Signoff{.id = "ferrox", .message = "done"}}},
    {{"tavrin", "live", "amend-signoff", "ferrox", "extra", "work", "done"},
     Live{LiveCommands::AmendSignoff{.self_id = "ferrox", .message = {"extra", "work", "done"}}}},
    {{"tavrin", "live", "amend-signoff", "ferrox"}, Live{LiveCommands::AmendSignoff{.self_id = "ferrox"}}},
    {{"tavrin", "live", "amend-signoff", "ferrox", "note", "--all", "-h"},
     Live{LiveCommands::AmendSignoff{.self_id = "ferrox", .message = {"note", "--all", "-h"}}}},
    {{"tavrin", "live", "fork", "src", "new", "--pulse-psyche"},
     Live{LiveCommands::Fork{.src = "src", .new_id = "new", .pulse_psyche = true}}},
    {{"tavrin", "live", "pick-spec", "--resolve", "waffle"}, Live{LiveCommands::PickSpec{"waffle"}}},
    {{"tavrin", "live", "stop"}, Live{LiveCommands::Stop{}}},
};
INSTANTIATE_TEST_SUITE_P(Live, Records, testing::ValuesIn(live), by_command_line);

// Only the kind is fixed here, so the wording of an error can change without touching this table.
struct RefusalCase {
  Words words;
  ErrorKind kind;
  friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << shown(c.words); }
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, Kind) {
  const auto& [words, kind] = GetParam();
  const auto parsed = Cli::parse_argv(words);
  // The error below exists only when parsing failed, so the test has to stop here otherwise. The
  // record that was wrongly accepted is printed to show how the words were understood.
  ASSERT_FALSE(parsed.has_value()) << shown(words) << " parsed to " << *parsed->command;
  // The message is printed to help with a failure but is not itself compared.
  EXPECT_EQ(parsed.error().kind, kind) << shown(words) << "\n" << parsed.error().message;
}

// Some neighbouring rows differ in one detail that changes the kind. "--pulse-interval -1" is
// InvalidValue, because a separate word starting with a dash is not taken as the value;
// "--pulse-interval=-1" does hand the value over, and it then fails as a number. A timeout of
// 18446744073709551616 is one past the 64-bit maximum. Conflicts are listed in both orders, since
// neither flag may win by coming first, and giving a single-value flag twice counts as a conflict
// as well, even when one use is -m and the other --message.
const RefusalCase refusals[] = {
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
// Requests for help are in the refusals because they too come back as an error rather than a
// record, with the kind telling them apart: --help and the help subcommand give DisplayHelp, while
// a bare `live` gives DisplayHelpOnMissing. Adding "--" after `live` turns that into
// MissingSubcommand. Asking for help on a command that does not exist is an InvalidSubcommand.
INSTANTIATE_TEST_SUITE_P(Grammar, Refusals, testing::ValuesIn(refusals), by_command_line);

// Compares complete results, so any difference between alias and command shows up. Two equal
// errors would satisfy it as well; the Messaging table closes that gap by expecting actual records
// for the same alias lines.
TEST(Aliases, ParseExactlyLikeTheirCommand) {
  EXPECT_EQ(Cli::parse_argv({"tavrin", "deliver", "target", "from"}),
            Cli::parse_argv({"tavrin", "send", "target", "from"}));
  EXPECT_EQ(Cli::parse_argv({"tavrin", "ask", "target", "from"}),
            Cli::parse_argv({"tavrin", "ring", "target", "from"}));
}

// The fallback depends on the value being absent, not on its being zero: a period of 0 that was
// given explicitly stays 0, and 480 applies only to nullopt. A test for truth on the number itself
// would break the last line.
TEST(LivePeriod, FallsBackWhenAbsentKeptWhenGiven) {
  EXPECT_EQ(resolve_period(std::nullopt), 480u);
  EXPECT_EQ(resolve_period(60), 60u);
  EXPECT_EQ(resolve_period(0), 0u);
}

}  // namespace
}  // namespace tavrin
