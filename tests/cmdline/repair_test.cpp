// The repairs of a refusal on the engine's own grammar: each edit at the fault, the words it
// drops or replaces (a value attached with '=', letters among short flags, a value in the word
// after its flag), and the refusals no edit repairs.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "case_name.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/repair.hpp"
#include "engine_grammar.hpp"

namespace engine_test {
namespace {

using Line = std::vector<std::string>;

struct Case {
  std::vector<std::string_view> words;  // after the program path
  std::vector<Line> repairs;
  friend void PrintTo(const Case& c, std::ostream* out) {
    for (const auto word : c.words) *out << '[' << word << ']';
  }
};

class Repairs : public testing::TestWithParam<Case> {};

TEST_P(Repairs, OfTheRefusal) {
  const Case& c = GetParam();
  std::vector<std::string_view> words{"tool"};
  words.insert(words.end(), c.words.begin(), c.words.end());
  const auto parsed = cmdline::parse(root, words);
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(cmdline::repairs(root, words, parsed.error()), c.repairs) << parsed.error().message;
}

const auto by_words = [](const testing::TestParamInfo<Case>& info) {
  return test_support::case_name(info.param.words);
};

INSTANTIATE_TEST_SUITE_P(
    NameSuggested, Repairs,
    testing::Values(Case{{"cpoy", "a"}, {{"copy", "a"}}},
                    // A typo of the alias `cp`: the command by its name, which means the same.
                    Case{{"cq", "a"}, {{"copy", "a"}}}, Case{{"help", "cpoy"}, {{"help", "copy"}}},
                    Case{{"copy", "a", "--levle=3"}, {{"copy", "a", "--level=3"}}},
                    Case{{"copy", "a", "--levle", "3"}, {{"copy", "a", "--level", "3"}}},
                    Case{{"--verison"}, {{"--version"}}}),
    by_words);

INSTANTIATE_TEST_SUITE_P(
    ConflictDropsEither, Repairs,
    testing::Values(
        Case{{"copy", "a", "--quiet", "--force"}, {{"copy", "a", "--quiet"}, {"copy", "a", "--force"}}},
        // Among short flags only the letter goes; the word goes when no letter is left.
        Case{{"copy", "a", "--force", "-qnx"}, {{"copy", "a", "--force", "-nx"}, {"copy", "a", "-qnx"}}},
        Case{{"copy", "a", "--force", "-qn", "x"},
             {{"copy", "a", "--force", "-n", "x"}, {"copy", "a", "-qn", "x"}}},
        Case{{"copy", "-q", "a", "--force"}, {{"copy", "-q", "a"}, {"copy", "a", "--force"}}}),
    by_words);

INSTANTIATE_TEST_SUITE_P(
    RepeatDropped, Repairs,
    testing::Values(Case{{"copy", "a", "--name", "x", "--name=x"}, {{"copy", "a", "--name", "x"}}},
                    Case{{"copy", "a", "--level", "7", "--level=07"}, {{"copy", "a", "--level", "7"}}},
                    Case{{"copy", "a", "-qq"}, {{"copy", "a", "-q"}}},
                    Case{{"copy", "a", "-n", "x", "-qn", "x"}, {{"copy", "a", "-n", "x", "-q"}}}),
    by_words);

// No edit that guesses: a value left out or refused, a repeat with another value, a missing
// argument; nor one whose line is still refused further on.
INSTANTIATE_TEST_SUITE_P(NoneOffered, Repairs,
                         testing::Values(Case{{"copy", "a", "-n", "x", "--name", "y"}, {}},
                                         Case{{"copy", "a", "--name"}, {}},
                                         Case{{"copy", "a", "--force=yes"}, {}},
                                         Case{{"copy", "a", "--level", "x"}, {}}, Case{{"sync"}, {}},
                                         Case{{"cpoy"}, {}},
                                         Case{{"copy", "a", "--quiet", "--force", "--force"}, {}},
                                         Case{{"foobar"}, {}}, Case{{"copy", "a", "--zzz"}, {}}),
                         by_words);

// The tip a person reads names the alias's command as help lists it.
TEST(RepairsOfAliases, TheTipNamesTheCommand) {
  constexpr std::string_view words[] = {"tool", "cq", "a"};
  const auto parsed = cmdline::parse(root, words);
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error().context.suggestion, "copy");
  EXPECT_NE(parsed.error().message.find("a similar subcommand exists: 'copy'"), std::string::npos)
      << parsed.error().message;
}

// A refusal that those words do not give is not repaired from them.
TEST(RepairsOfOtherWords, AreNone) {
  constexpr std::string_view conflict[] = {"tool", "copy", "a", "--quiet", "--force"};
  const auto parsed = cmdline::parse(root, conflict);
  ASSERT_FALSE(parsed.has_value());
  auto swapped = parsed.error();
  swapped.context.args = {swapped.context.args[1], swapped.context.args[0]};
  EXPECT_TRUE(cmdline::repairs(root, conflict, swapped).empty());

  constexpr std::string_view typo[] = {"tool", "cpoy", "a"};
  constexpr std::string_view other_typo[] = {"tool", "cpoz", "a"};
  const auto refused = cmdline::parse(root, typo);
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(cmdline::repairs(root, other_typo, refused.error()).empty());
}

}  // namespace
}  // namespace engine_test
