// The repairs of a refusal on the engine's own grammar: each edit at the fault, the words it
// drops or replaces (a value attached with '=', letters among short flags, a value in the word
// after its flag), and the refusals no edit repairs.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "case_name.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/refusal_text.hpp"
#include "cmdline/repair.hpp"
#include "engine_grammar.hpp"

namespace engine_test {
namespace {

using Line = std::vector<std::string>;

struct RepairCase {
  std::vector<std::string_view> words;  // after the program path
  std::vector<Line> repairs;
  friend void PrintTo(const RepairCase& c, std::ostream* out) {
    for (const auto word : c.words) *out << '[' << word << ']';
  }
};

class Repairs : public testing::TestWithParam<RepairCase> {};

TEST_P(Repairs, OfTheRefusal) {
  const RepairCase& c = GetParam();
  std::vector<std::string_view> words{"tool"};
  words.insert(words.end(), c.words.begin(), c.words.end());
  const auto parsed = cmdline::parse(root, words);
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(cmdline::repairs(root, words, parsed.error()), c.repairs) << parsed.error().kind;
}

const auto by_refused_words = [](const testing::TestParamInfo<RepairCase>& info) {
  return test_support::case_name(info.param.words);
};

INSTANTIATE_TEST_SUITE_P(
    NameSuggested, Repairs,
    testing::Values(RepairCase{{"cpoy", "a"}, {{"copy", "a"}}},
                    // A typo of the alias `cp`: the command by its name, which means the same.
                    RepairCase{{"cq", "a"}, {{"copy", "a"}}},
                    RepairCase{{"help", "cpoy"}, {{"help", "copy"}}},
                    RepairCase{{"copy", "a", "--levle=3"}, {{"copy", "a", "--level=3"}}},
                    RepairCase{{"copy", "a", "--levle", "3"}, {{"copy", "a", "--level", "3"}}},
                    RepairCase{{"--verison"}, {{"--version"}}}),
    by_refused_words);

INSTANTIATE_TEST_SUITE_P(
    ConflictDropsEither, Repairs,
    testing::Values(
        RepairCase{{"copy", "a", "--quiet", "--force"}, {{"copy", "a", "--quiet"}, {"copy", "a", "--force"}}},
        // Among short flags only the letter goes; the word goes when no letter is left.
        RepairCase{{"copy", "a", "--force", "-qnx"},
                   {{"copy", "a", "--force", "-nx"}, {"copy", "a", "-qnx"}}},
        RepairCase{{"copy", "a", "--force", "-qn", "x"},
                   {{"copy", "a", "--force", "-n", "x"}, {"copy", "a", "-qn", "x"}}},
        RepairCase{{"copy", "-q", "a", "--force"}, {{"copy", "-q", "a"}, {"copy", "a", "--force"}}}),
    by_refused_words);

INSTANTIATE_TEST_SUITE_P(
    RepeatDropped, Repairs,
    testing::Values(RepairCase{{"copy", "a", "--name", "x", "--name=x"}, {{"copy", "a", "--name", "x"}}},
                    RepairCase{{"copy", "a", "--level", "7", "--level=07"}, {{"copy", "a", "--level", "7"}}},
                    RepairCase{{"copy", "a", "-qq"}, {{"copy", "a", "-q"}}},
                    RepairCase{{"copy", "a", "-n", "x", "-qn", "x"}, {{"copy", "a", "-n", "x", "-q"}}}),
    by_refused_words);

// No edit that guesses: a value left out or refused, a repeat with another value, a missing
// argument; nor one whose line is still refused further on.
INSTANTIATE_TEST_SUITE_P(NoneOffered, Repairs,
                         testing::Values(RepairCase{{"copy", "a", "-n", "x", "--name", "y"}, {}},
                                         RepairCase{{"copy", "a", "--name"}, {}},
                                         RepairCase{{"copy", "a", "--force=yes"}, {}},
                                         RepairCase{{"copy", "a", "--level", "x"}, {}},
                                         RepairCase{{"sync"}, {}}, RepairCase{{"cpoy"}, {}},
                                         RepairCase{{"copy", "a", "--quiet", "--force", "--force"}, {}},
                                         RepairCase{{"foobar"}, {}}, RepairCase{{"copy", "a", "--zzz"}, {}}),
                         by_refused_words);

// The tip a person reads names the alias's command as help lists it.
TEST(RepairsOfAliases, TheTipNamesTheCommand) {
  constexpr std::string_view words[] = {"tool", "cq", "a"};
  const auto parsed = cmdline::parse(root, words);
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error().context.suggestion, "copy");
  const std::string text = cmdline::render_message(root, parsed.error());
  EXPECT_NE(text.find("a similar subcommand exists: 'copy'"), std::string::npos) << text;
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
