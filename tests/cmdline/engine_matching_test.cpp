// The engine's matching rules on a grammar of its own: what each line records, and the kind
// of each refusal.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "case_table.hpp"
#include "cmdline/check_tree.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/refusal_text.hpp"
#include "engine_grammar.hpp"

namespace engine_test {
namespace {

using cmdline::ErrorKind;

struct Case {
  std::vector<std::string_view> words;  // after the program path
  std::string recorded;                 // empty when refused
  ErrorKind kind = ErrorKind::UnknownArgument;
  friend void PrintTo(const Case& c, std::ostream* out) {
    for (const auto word : c.words) *out << '[' << word << ']';
  }
};

// The program path, then `words`. The match result views these words, so the caller keeps
// them for as long as it reads the result.
std::vector<std::string_view> with_program(const std::vector<std::string_view>& words) {
  std::vector<std::string_view> all{"tool"};
  all.insert(all.end(), words.begin(), words.end());
  return all;
}

void matching_outcome(const Case& c) {
  const auto words = with_program(c.words);
  auto matches = cmdline::parse(root, words);
  if (c.recorded.empty()) {
    ASSERT_FALSE(matches.has_value()) << dump(*matches);
    const std::string text = cmdline::render_message(root, matches.error());
    EXPECT_EQ(matches.error().kind, c.kind) << text;
    EXPECT_FALSE(text.empty());
  } else {
    ASSERT_TRUE(matches.has_value()) << matches.error().kind;
    EXPECT_EQ(dump(*matches), c.recorded);
  }
}

// Each case is named after its words.
const auto by_words = [](const testing::TestParamInfo<Case>& info) {
  return test_support::case_name(info.param.words);
};
// What `wide` records: the flags in `given` true, the others false, and its positional.
std::string wide_recorded(std::initializer_list<std::string_view> given, std::string_view last) {
  std::string out = "{} wide{";
  for (std::size_t i = 0; i < wide_flag_count; ++i) {
    const auto flag = numbered<'f', wide_flag_count>(i);
    out += std::string(flag) + (std::ranges::find(given, flag) != given.end() ? "=true " : "=false ");
  }
  return out + "last=\"" + std::string(last) + "\"}";
}

constexpr const char* copy_defaults =
    R"( copy{src="a" dst="out" force=false quiet=false level=- size=10 file=- name=-})";

const Case accepted[] = {
    // Names: exact and full; an alias records the primary name; hidden commands parse.
    {{"copy", "a"}, std::string("{}") + copy_defaults},
    {{"cp", "a"}, std::string("{}") + copy_defaults},
    {{"secret"}, "{} secret{}"},
    // Flags before, between and after positionals; values joined with "=" or in the next word.
    {{"copy", "--force", "a", "--level", "3", "b", "--size=0"},
     R"({} copy{src="a" dst="b" force=true quiet=false level=3 size=0 file=- name=-})"},
    {{"copy", "a", "--level=4294967295", "--size", "18446744073709551615"},
     R"({} copy{src="a" dst="out" force=false quiet=false level=4294967295 size=18446744073709551615 file=- name=-})"},
    {{"copy", "a", "--size", "007"},
     R"({} copy{src="a" dst="out" force=false quiet=false level=- size=7 file=- name=-})"},
    // Short flags: alone, clustered, with the value attached, after "=", or in the next word.
    {{"copy", "-q", "a"},
     R"({} copy{src="a" dst="out" force=false quiet=true level=- size=10 file=- name=-})"},
    {{"copy", "-qnx", "a"},
     R"({} copy{src="a" dst="out" force=false quiet=true level=- size=10 file=- name="x"})"},
    {{"copy", "-n=x", "a"},
     R"({} copy{src="a" dst="out" force=false quiet=false level=- size=10 file=- name="x"})"},
    {{"copy", "a", "-n", "x"},
     R"({} copy{src="a" dst="out" force=false quiet=false level=- size=10 file=- name="x"})"},
    // A lone "-" is a value; "--" ends the flags; empty texts are texts.
    {{"copy", "-", "--name", "-"},
     R"({} copy{src="-" dst="out" force=false quiet=false level=- size=10 file=- name="-"})"},
    {{"copy", "--", "-a", "--force"},
     R"({} copy{src="-a" dst="--force" force=false quiet=false level=- size=10 file=- name=-})"},
    {{"copy", "", "--name="},
     R"({} copy{src="" dst="out" force=false quiet=false level=- size=10 file=- name=""})"},
    // A path takes any bytes but the empty word.
    {{"copy", "a", "--file", "d\xFFir/f"},
     R"({} copy{src="a" dst="out" force=false quiet=false level=- size=10 file="d\xFFir/f" name=-})"},
    // A trailing list takes every later word once it has its first; a plain list keeps flags.
    {{"run", "x", "a", "-b", "--c", "--", "-h"}, R"({} run{program="x" args=["a","-b","--c","--","-h",]})"},
    {{"run", "x"}, R"({} run{program="x" args=[]})"},
    {{"gather", "a", "--all", "b"}, R"({} gather{items=["a","b",] all=true})"},
    {{"gather"}, R"({} gather{items=[] all=false})"},
    {{"sync", "--token", "t"}, R"({} sync{token="t"})"},
    {{"group", "a"}, "{} group{} a{}"},
    {{"group", "b"}, "{} group{} b{}"},
    // A command with as many arguments as allowed: the last of them is matched like the first.
    {{"wide", "x"}, wide_recorded({}, "x")},
    {{"wide", "--f62", "x", "--f00"}, wide_recorded({"f00", "f62"}, "x")},
    {{"many", "zebra"}, "{} many{} zebra{}"},
};
[[maybe_unused]] const bool accepted_outcome = test_support::register_cases(
    "Accepted/Matching", "Outcome", accepted, by_words, matching_outcome);

const Case refused[] = {
    {{"cop", "a"}, "", ErrorKind::InvalidSubcommand},
    {{"COPY", "a"}, "", ErrorKind::InvalidSubcommand},
    {{"group", "c"}, "", ErrorKind::InvalidSubcommand},
    {{"help", "nope"}, "", ErrorKind::InvalidSubcommand},
    {{"copy"}, "", ErrorKind::MissingRequiredArgument},
    {{"copy", "--force"}, "", ErrorKind::MissingRequiredArgument},
    {{"sync"}, "", ErrorKind::MissingRequiredArgument},
    {{"run"}, "", ErrorKind::MissingRequiredArgument},
    {{"group", "--"}, "", ErrorKind::MissingSubcommand},
    {{"copy", "a", "b", "c"}, "", ErrorKind::UnknownArgument},
    {{"copy", "a", "--nope"}, "", ErrorKind::UnknownArgument},
    {{"copy", "a", "-z"}, "", ErrorKind::UnknownArgument},
    {{"copy", "a", "-qz"}, "", ErrorKind::UnknownArgument},
    {{"--nope"}, "", ErrorKind::UnknownArgument},
    {{"secret", "x"}, "", ErrorKind::UnknownArgument},
    {{"copy", "a", "-V"}, "", ErrorKind::UnknownArgument},
    {{"copy", "a", "--version"}, "", ErrorKind::UnknownArgument},
    {{"copy", "a", "--level", "4294967296"}, "", ErrorKind::ValueValidation},
    {{"copy", "a", "--size", "18446744073709551616"}, "", ErrorKind::ValueValidation},
    {{"copy", "a", "--size", "99999999999999999999999"}, "", ErrorKind::ValueValidation},
    {{"copy", "a", "--level", "1x"}, "", ErrorKind::ValueValidation},
    {{"copy", "a", "--level", " 1"}, "", ErrorKind::ValueValidation},
    {{"copy", "a", "--level=+1"}, "", ErrorKind::ValueValidation},
    {{"copy", "a", "--level="}, "", ErrorKind::ValueValidation},
    {{"copy", "a", "--file="}, "", ErrorKind::InvalidValue},
    {{"copy", "a", "--file", ""}, "", ErrorKind::InvalidValue},
    {{"copy", "a", "--level"}, "", ErrorKind::InvalidValue},
    {{"copy", "a", "--name", "--force"}, "", ErrorKind::InvalidValue},
    {{"copy", "a", "--force=1"}, "", ErrorKind::TooManyValues},
    {{"copy", "a", "--force="}, "", ErrorKind::TooManyValues},
    {{"--help=x"}, "", ErrorKind::TooManyValues},
    {{"copy", "a", "-q", "--force"}, "", ErrorKind::ArgumentConflict},
    {{"copy", "a", "--force", "-q"}, "", ErrorKind::ArgumentConflict},
    {{"copy", "a", "--force", "--force"}, "", ErrorKind::ArgumentConflict},
    {{"copy", "a", "--level", "1", "--level", "1"}, "", ErrorKind::ArgumentConflict},
    {{"copy", "a", "-nx", "--name", "y"}, "", ErrorKind::ArgumentConflict},
    {{"wide"}, "", ErrorKind::MissingRequiredArgument},
    {{"wide", "x", "y"}, "", ErrorKind::UnknownArgument},
    {{"wide", "--f63", "x"}, "", ErrorKind::UnknownArgument},
    {{"wide", "x", "--f62", "--f62"}, "", ErrorKind::ArgumentConflict},
    {{"copy", "\xFF"}, "", ErrorKind::InvalidUtf8},
    {{"copy", "a", "--name", "\xC3"}, "", ErrorKind::InvalidUtf8},
    {{"\xFF"}, "", ErrorKind::InvalidUtf8},
    {{"copy", "a", "--na\xFFme"}, "", ErrorKind::InvalidUtf8},
    {{"-h"}, "", ErrorKind::DisplayHelp},
    {{"copy", "--help"}, "", ErrorKind::DisplayHelp},
    {{"copy", "--nope", "--help"}, "", ErrorKind::UnknownArgument},
    {{"copy", "--help", "--nope"}, "", ErrorKind::DisplayHelp},
    {{"help"}, "", ErrorKind::DisplayHelp},
    {{"help", "group", "a"}, "", ErrorKind::DisplayHelp},
    {{"group", "help", "a"}, "", ErrorKind::DisplayHelp},
    {{"help", "help"}, "", ErrorKind::DisplayHelp},
    {{}, "", ErrorKind::DisplayHelpOnMissing},
    {{"group"}, "", ErrorKind::DisplayHelpOnMissing},
    {{"-V"}, "", ErrorKind::DisplayVersion},
    {{"--version"}, "", ErrorKind::DisplayVersion},
};
[[maybe_unused]] const bool refused_outcome = test_support::register_cases(
    "Refused/Matching", "Outcome", refused, by_words, matching_outcome);

TEST(Matching, AnEmptyVectorIsLikeAProgramPathAlone) {
  const auto empty = cmdline::parse(root, {});
  const std::string_view program_only[] = {"tool"};
  const auto alone = cmdline::parse(root, program_only);
  ASSERT_FALSE(empty.has_value());
  ASSERT_FALSE(alone.has_value());
  EXPECT_EQ(empty.error(), alone.error());
}

TEST(Matching, MissingRequiredArgumentsAreAllNamed) {
  const std::string_view words[] = {"tool", "run"};
  const auto text_of = [](std::span<const std::string_view> line) {
    return cmdline::render_message(root, cmdline::parse(root, line).error());
  };
  EXPECT_NE(text_of(words).find("not provided: <PROGRAM>"), std::string::npos);
  const std::string_view sync[] = {"tool", "sync"};
  EXPECT_NE(text_of(sync).find("not provided: --token <TOKEN>"), std::string::npos);
  const std::string_view wide[] = {"tool", "wide"};
  EXPECT_NE(text_of(wide).find("not provided: <LAST>"), std::string::npos);
}

// Words a program writes for a refusal of its own get the frame of the parser's refusals: the
// usage line of the command concerned, under the program name the parse saw.
TEST(Matching, ACallersWordsAreFramedAsTheParsersOwn) {
  const std::string_view words[] = {"/opt/bin/other", "run"};
  const auto refused = cmdline::parse(root, words);
  ASSERT_FALSE(refused.has_value());
  const std::string own = cmdline::render_message(root, refused.error());
  const std::string head = "error: " + cmdline::render_summary(root, refused.error());
  ASSERT_TRUE(own.starts_with(head)) << own;
  const std::string framed = cmdline::render_framed(root, refused.error().context, "the caller's words");
  EXPECT_EQ(framed, "error: the caller's words" + own.substr(head.size()));
  EXPECT_NE(framed.find("Usage: other run"), std::string::npos) << framed;
}

// A refusal's tip: the subcommands that are listed, all of them, and the nearest to a typo
// wherever it stands among them.
TEST(Matching, TipsNameEveryListedSubcommandAndNoHiddenOne) {
  const struct {
    std::vector<std::string_view> words;
    std::string_view tip;
  } cases[] = {
      {{"group", "--"}, "tip: subcommands: a\n"},
      {{"many"}, ", s68, zebra\n"},
      {{"many", "zebar"}, "tip: a similar subcommand exists: 'zebra'\n"},
  };
  for (const auto& c : cases) {
    const auto words = with_program(c.words);
    const auto message = cmdline::render_message(root, cmdline::parse(root, words).error());
    EXPECT_NE(message.find(c.tip), std::string::npos) << message;
  }
}

// The deepest tree the check lets through, built at run time and checked there: every level
// is matched, and the help subcommand follows it to the bottom, without reaching a bound.
TEST(Matching, TheDeepestTreeTheCheckAdmitsIsFollowedToTheBottom) {
  std::array<Command, cmdline::max_depth> chain{};
  for (std::size_t k = chain.size(); k-- > 0;)
    chain[k] = Command{.name = k == 0 ? "tool" : s_names[k],
                       .subcommands = k + 1 < chain.size()
                                          ? cmdline::ListView<const Command>(&chain[k + 1], 1)
                                          : cmdline::ListView<const Command>()};
  ASSERT_EQ(cmdline::find_tree_fault(chain[0]).view(), "");
  std::vector<std::string_view> words = {"tool"};
  for (std::size_t k = 1; k < chain.size(); ++k) words.push_back(s_names[k]);
  auto matches = cmdline::parse(chain[0], words);
  ASSERT_TRUE(matches.has_value()) << matches.error().kind;
  words.insert(words.begin() + 1, "help");
  EXPECT_EQ(cmdline::parse(chain[0], words).error().kind, ErrorKind::DisplayHelp);
  words.back() = "help";
  EXPECT_EQ(cmdline::parse(chain[0], words).error().kind, ErrorKind::DisplayHelp);
}

TEST(MatchingDeathTest, ACommandWithMoreArgumentsThanAllowedIsAProgrammingFault) {
  static constexpr std::array<Arg, max_args + 1> args{};
  static constexpr Command too_wide{.name = "too-wide", .args = args};
  const std::string_view words[] = {"too-wide"};
  EXPECT_DEATH((void)cmdline::parse(too_wide, words), "more than 64 arguments");
}

// A refusal's own words, without the tip its message gives: a built-in flag with a value is
// named as typed before its "=", a letter of a cluster by itself.
TEST(Matching, SummariesSayWhatWasRefusedWithoutTheTip) {
  const struct {
    std::vector<std::string_view> words;
    std::string_view summary;
  } cases[] = {
      {{"--help=x"}, "unexpected value 'x' for '--help' found; no more were expected"},
      {{"--version=2"}, "unexpected value '2' for '--version' found; no more were expected"},
      {{"copy", "a", "-qz"}, "unexpected argument '-z' found"},
      {{"cop", "a"}, "unrecognized subcommand 'cop'"},
      {{"copy", "a", "--forse"}, "unexpected argument '--forse' found"},
  };
  for (const auto& c : cases) {
    const auto words = with_program(c.words);
    EXPECT_EQ(cmdline::render_summary(root, cmdline::parse(root, words).error()), c.summary)
        << testing::PrintToString(c.words);
  }
}

// A refusal read against a tree it did not come from: a step one past the last subcommand
// leaves the tree, which is a fault of the program, never a text about some other command.
TEST(MatchingDeathTest, ARefusalPathOnePastTheLastSubcommandIsAProgrammingFault) {
  cmdline::Refusal refusal{ErrorKind::MissingSubcommand};
  refusal.context.path.push_back(static_cast<std::uint16_t>(root.subcommands.size()));
  EXPECT_DEATH((void)cmdline::render_message(root, refusal), "has no subcommand at a step");
}

}  // namespace
}  // namespace engine_test
