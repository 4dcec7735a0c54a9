// Canonical words: the form of each kind of field, and the round trip of every command with
// values chosen to be mistaken for something else.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "cli/canonical_words.hpp"
#include "cli/cli.hpp"
#include "parse_line.hpp"
#include "round_trip.hpp"

namespace tavrin {
namespace {

using Words = std::vector<std::string>;

struct FormCase {
  Commands record;
  Words words;
};

TEST(CanonicalWords, FlagsFirstThenDashDashAndPositionals) {
  const FormCase cases[] = {
      {Commands::Live{LiveCommands::Start{.id = "ferrox", .period = 60, .pulse_psyche = true}},
       {"live", "start", "--period=60", "--pulse-psyche", "--", "ferrox"}},
      // A false flag and an absent value leave no word, nor does an absent optional positional.
      {Commands::Send{.target = "t"}, {"send", "--", "t"}},
      {Commands::Stop{.all = true}, {"stop", "--all"}},
      {Commands::List{.all = true, .here = true}, {"list", "--all", "--here"}},
      {Commands::Whoami{}, {"whoami"}},
      // Flags declared after positionals still come first; a list gives one word per value.
      {Commands::NewAlarm{.self_id = "me", .time_spec = "5m", .message_file = "f", .message = {"-x", "--"}},
       {"new-alarm", "--message-file=f", "--", "me", "5m", "-x", "--"}},
      {Commands::Live{LiveCommands::AmendSignoff{.self_id = "me"}}, {"live", "amend-signoff", "--", "me"}},
      // A value with `=` or that looks like a flag stays inside its flag's word.
      {Commands::Send{.target = "", .reply_to = "--from=x"}, {"send", "--reply-to=--from=x", "--", ""}},
      {Commands::Poll{.id = "i", .mode = "listen", .timeout = std::numeric_limits<std::uint64_t>::max()},
       {"poll", "--timeout=18446744073709551615", "--", "i", "listen"}},
  };
  for (const auto& [record, words] : cases) {
    EXPECT_EQ(canonical_words(record), words) << to_string(record);
    EXPECT_EQ(test_support::round_trip_fault(record), "");
  }
}

// For every command, the words written by the rule with each field holding a hostile value
// parse to a record holding exactly those values, and are that record's canonical words.
TEST(CanonicalWords, HostileValuesRoundTripForEveryCommand) {
  const std::string hostile[] = {
      "",
      "-x",
      "--help",
      "--",
      "-",
      "-h",
      "--reply-to=x",
      "a=b",
      "two words",
      "help",
      "live",
      "-V",
      "\n\t\x1b[31m",
      "caf\xC3\xA9 \xF0\x9F\x98\x80 e\xCC\x81\xE2\x80\x8B",
      "--version",
      "--=",
  };
  for (const std::string& value : hostile) {
    for (const Commands& blank : one_record_per_command()) {
      const RecordView view = view_of(blank);
      Words flags;
      Words positionals;
      for (const FieldView& field : view.fields) {
        const cmdline::Arg& arg = *field.arg;
        Words values;
        switch (arg.kind) {
          case cmdline::ValueKind::boolean: break;
          case cmdline::ValueKind::u32: values = {"4294967295"}; break;
          case cmdline::ValueKind::u64: values = {"18446744073709551615"}; break;
          case cmdline::ValueKind::path:
            if (!value.empty()) values = {value + "\xFF"};  // any bytes but none
            break;
          case cmdline::ValueKind::text: values = {value}; break;
        }
        if (arg.action == cmdline::Action::append) values.push_back(value);
        for (const std::string& v : values) {
          if (arg.is_positional()) positionals.push_back(v);
          else flags.push_back("--" + std::string(arg.long_name) + "=" + v);
        }
      }
      Words words(view.command.begin(), view.command.end());
      words.insert(words.end(), flags.begin(), flags.end());
      if (!positionals.empty()) words.emplace_back("--");
      words.insert(words.end(), positionals.begin(), positionals.end());

      Words argv{"tavrin"};
      argv.insert(argv.end(), words.begin(), words.end());
      const auto parsed = test_support::parse_line(argv);
      ASSERT_TRUE(parsed.has_value()) << testing::PrintToString(words) << "\n" << parsed.error();
      EXPECT_EQ(canonical_words(*parsed->command), words) << testing::PrintToString(words);
      EXPECT_EQ(test_support::round_trip_fault(*parsed->command), "");
    }
  }
}

}  // namespace
}  // namespace tavrin
