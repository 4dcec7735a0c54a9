// Reading records out of match results that the parser of this grammar would never produce:
// no subcommand, an unknown one, a required field with nothing recorded, and reads in a kind
// the grammar does not declare.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/parser.hpp"

namespace tavrin {
namespace {

using cmdline::Arg;
using cmdline::Command;

// The real poll arguments with nothing required and no defaults: a grammar that disagrees
// with its record.
const std::vector<Arg> relaxed_poll_args = [] {
  const Command root = Cli::build_command();
  const auto poll = std::ranges::find(root.subcommands, std::string_view("poll"), &Command::name);
  std::vector<Arg> args(poll->args.begin(), poll->args.end());
  for (Arg& arg : args) {
    arg.required = false;
    arg.default_value.reset();
  }
  return args;
}();

constexpr Command live_without_subcommands{.name = "live"};
const Command disagreeing_commands[] = {
    {.name = "poll", .args = relaxed_poll_args},
    {.name = "foobar"},
    live_without_subcommands,
};
const Command disagreeing_root{.name = "tavrin", .subcommands = disagreeing_commands};

// The result holds its own copy of each value's text, so it outlives the list it was parsed from.
cmdline::Matches matches_of(std::initializer_list<std::string_view> words) {
  auto matches = cmdline::parse(disagreeing_root, std::span(words.begin(), words.size()));
  EXPECT_TRUE(matches.has_value());
  return std::move(*matches);
}

TEST(Extraction, NoRecordedSubcommandIsAMissingSubcommand) {
  auto matches = matches_of({"tavrin", "live"});
  auto root = matches.root();
  auto live = root.remove_subcommand();
  ASSERT_TRUE(live.has_value());
  EXPECT_EQ(LiveCommands::from_matches(live->matches).error(),
            (ParseError{{ErrorKind::MissingSubcommand},
                        "a subcommand is required but one was not provided",
                        RefusedBy::extraction}));
  EXPECT_EQ(Commands::from_matches(root).error(),
            (ParseError{{ErrorKind::MissingSubcommand},
                        "a subcommand is required but one was not provided",
                        RefusedBy::extraction}));
}

TEST(Extraction, AnUnknownRecordedNameIsAnInvalidSubcommand) {
  auto matches = matches_of({"tavrin", "foobar"});
  auto root = matches.root();
  EXPECT_EQ(Commands::from_matches(root).error(), (ParseError{{ErrorKind::InvalidSubcommand},
                                                              "the subcommand 'foobar' wasn't recognized",
                                                              RefusedBy::extraction,
                                                              "foobar"}));
  // The root step asks first, so a record comes back without a command.
  auto again = matches_of({"tavrin", "foobar"});
  const auto cli = Cli::from_matches(again.root());
  ASSERT_TRUE(cli.has_value());
  EXPECT_FALSE(cli->command.has_value());
}

TEST(Extraction, FirstMissingRequiredFieldInOrderEndsIt) {
  auto matches = matches_of({"tavrin", "poll"});
  auto root = matches.root();
  const ParseError error = Commands::from_matches(root).error();
  EXPECT_EQ(error.kind, ErrorKind::MissingRequiredArgument);
  EXPECT_EQ(error.refused_by, RefusedBy::extraction);
  EXPECT_EQ(error.message, "the following required argument was not provided: id");
  ASSERT_NE(error.context.args[0], nullptr);
  EXPECT_EQ(error.context.args[0]->id, "id");

  auto with_id = matches_of({"tavrin", "poll", "myid"});
  auto with_id_root = with_id.root();
  EXPECT_EQ(Commands::from_matches(with_id_root).error().message,
            "the following required argument was not provided: mode");
}

// What extraction refuses is a value like the parser's refusals: the parse entry writes it
// framed against the root, with the texts of extraction as its words, in any presentation.
TEST(Extraction, ParseEntryFramesTheErrorAgainstTheRoot) {
  static constexpr Arg timeout{.id = "timeout", .long_name = "timeout", .value_name = "TIMEOUT"};
  ParseError missing_field{{ErrorKind::MissingRequiredArgument}, {}, RefusedBy::extraction};
  missing_field.context.args[0] = &timeout;
  const struct {
    ParseError error;
    std::string_view words;
  } cases[] = {
      {{{ErrorKind::MissingSubcommand}, {}, RefusedBy::extraction},
       "a subcommand is required but one was not provided"},
      {missing_field, "the following required argument was not provided: timeout"},
      {{{ErrorKind::InvalidSubcommand}, {}, RefusedBy::extraction, "foobar"},
       "the subcommand 'foobar' wasn't recognized"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cli::render_message(c.error, cmdline::Presentation::plain()),
              "error: " + std::string(c.words) +
                  "\n\n"
                  "Usage: tavrin [COMMAND]\n\n"
                  "For more information, try 'tavrin --help'.");
    EXPECT_EQ(Cli::render_message(c.error, cmdline::Presentation::terminal(true, 80)),
              "\x1b[1;31merror:\x1b[0m " + std::string(c.words) +
                  "\n\n"
                  "\x1b[1;4mUsage:\x1b[0m \x1b[1mtavrin\x1b[0m [COMMAND]\n\n"
                  "For more information, try \x1b[1m'tavrin --help'\x1b[0m.");
  }
}

TEST(Extraction, ValuesAreTakenOnce) {
  auto matches = matches_of({"tavrin", "poll", "myid", "--timeout", "7"});
  auto root = matches.root();
  auto poll = root.remove_subcommand();
  ASSERT_TRUE(poll.has_value());
  EXPECT_EQ(poll->name, "poll");
  EXPECT_FALSE(root.remove_subcommand().has_value());
  auto& values = poll->matches;
  EXPECT_EQ(values.take_text(values.index_of("id")), "myid");
  EXPECT_EQ(values.take_text(values.index_of("id")), std::nullopt);
  EXPECT_EQ(values.take_u64(values.index_of("timeout")), 7u);
  EXPECT_EQ(values.take_boolean(values.index_of("once")), false);
}

using ExtractionDeathTest = testing::Test;

TEST_F(ExtractionDeathTest, WrongKindOrUnknownIdStopsNamingTheId) {
  EXPECT_DEATH(
      {
        auto matches = matches_of({"tavrin", "poll", "myid"});
        auto poll = matches.root().remove_subcommand();
        (void)poll->matches.take_u64(poll->matches.index_of("id"));
      },
      "argument 'id'");
  EXPECT_DEATH(
      {
        auto matches = matches_of({"tavrin", "poll", "myid"});
        auto poll = matches.root().remove_subcommand();
        (void)poll->matches.index_of("no_such_field");
      },
      "argument 'no_such_field'");
  EXPECT_DEATH(
      {
        auto matches = matches_of({"tavrin", "poll", "myid"});
        auto poll = matches.root().remove_subcommand();
        (void)poll->matches.take_text(poll->matches.command().args.size());
      },
      "command 'poll': has no argument at that index");
}

// A record without a command comes only from matches of another tree; asking it for its
// command is code that mistook it for one parse_argv returned.
TEST_F(ExtractionDeathTest, ARecordWithoutACommandHasNoParsedCommand) {
  auto matches = matches_of({"tavrin", "foobar"});
  const auto cli = Cli::from_matches(matches.root());
  ASSERT_TRUE(cli.has_value());
  EXPECT_DEATH((void)cli->parsed_command(), "command 'tavrin': a parsed record holds no command");
}

// Extraction's refusals are three, and a missing field names its argument: a value claiming
// another is code that built it by hand, wrongly.
TEST_F(ExtractionDeathTest, AnExtractionRefusalItNeverMakesStopsItsText) {
  const auto text_of = [](ErrorKind kind) {
    return Cli::render_message({{kind}, {}, RefusedBy::extraction}, cmdline::Presentation::plain());
  };
  EXPECT_DEATH((void)text_of(ErrorKind::UnknownArgument), "extraction has no refusal of this kind");
  EXPECT_DEATH((void)text_of(ErrorKind::MissingRequiredArgument), "a refusal of this kind names no argument");
}

}  // namespace
}  // namespace tavrin
