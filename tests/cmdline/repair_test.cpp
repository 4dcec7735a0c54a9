// The repairs of a refusal on the engine's own grammar: each edit at the fault, the words it
// drops or replaces (a value attached with '=', letters among short flags, a value in the word
// after its flag), and the refusals no edit repairs.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "case_name.hpp"
#include "case_table.hpp"
#include "cmdline/check_tree.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/refusal_text.hpp"
#include "cmdline/repair.hpp"
#include "engine_grammar.hpp"
#include "word_list.hpp"

namespace engine_test {
namespace {

using test_support::WordList;

// The repairs are lines of literals, constant data rather than strings built before main.
struct RepairCase {
  std::vector<std::string_view> words;  // after the program path
  std::vector<WordList> repairs;
  friend void PrintTo(const RepairCase& c, std::ostream* out) {
    for (const auto word : c.words) *out << '[' << word << ']';
  }
};

void repairs_of_the_refusal(const RepairCase& c) {
  std::vector<std::string_view> words{"tool"};
  words.insert(words.end(), c.words.begin(), c.words.end());
  const auto parsed = cmdline::parse(root, words);
  ASSERT_FALSE(parsed.has_value());
  std::vector<std::vector<std::string>> expected;
  for (const WordList& repair : c.repairs) expected.push_back(repair.strings());
  EXPECT_EQ(cmdline::repairs(root, words, parsed.error()), expected) << parsed.error().kind;
}

const auto by_refused_words = [](const testing::TestParamInfo<RepairCase>& info) {
  return test_support::case_name(info.param.words);
};

[[maybe_unused]] const bool name_suggested_of_the_refusal = test_support::register_cases(
    "NameSuggested/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{RepairCase{{"cpoy", "a"}, {{"copy", "a"}}},
                            // A typo of the alias `cp`: the command by its name, which means the same.
                            RepairCase{{"cq", "a"}, {{"copy", "a"}}},
                            RepairCase{{"help", "cpoy"}, {{"help", "copy"}}},
                            RepairCase{{"copy", "a", "--levle=3"}, {{"copy", "a", "--level=3"}}},
                            RepairCase{{"copy", "a", "--levle", "3"}, {{"copy", "a", "--level", "3"}}},
                            RepairCase{{"--verison"}, {{"--version"}}}},
    by_refused_words, repairs_of_the_refusal);

[[maybe_unused]] const bool conflict_drops_either_of_the_refusal = test_support::register_cases(
    "ConflictDropsEither/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{
        RepairCase{{"copy", "a", "--quiet", "--force"}, {{"copy", "a", "--quiet"}, {"copy", "a", "--force"}}},
        // Among short flags only the letter goes; the word goes when no letter is left.
        RepairCase{{"copy", "a", "--force", "-qnx"},
                   {{"copy", "a", "--force", "-nx"}, {"copy", "a", "-qnx"}}},
        RepairCase{{"copy", "a", "--force", "-qn", "x"},
                   {{"copy", "a", "--force", "-n", "x"}, {"copy", "a", "-qn", "x"}}},
        RepairCase{{"copy", "-q", "a", "--force"}, {{"copy", "-q", "a"}, {"copy", "a", "--force"}}},
        // The repeat dropped first, then each way out of the conflict left.
        RepairCase{{"copy", "a", "--quiet", "--force", "--force"},
                   {{"copy", "a", "--quiet"}, {"copy", "a", "--force"}}}},
    by_refused_words, repairs_of_the_refusal);

[[maybe_unused]] const bool repeat_dropped_of_the_refusal = test_support::register_cases(
    "RepeatDropped/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{
        RepairCase{{"copy", "a", "--name", "x", "--name=x"}, {{"copy", "a", "--name", "x"}}},
        RepairCase{{"copy", "a", "--level", "7", "--level=07"}, {{"copy", "a", "--level", "7"}}},
        RepairCase{{"copy", "a", "-qq"}, {{"copy", "a", "-q"}}},
        RepairCase{{"copy", "a", "-n", "x", "-qn", "x"}, {{"copy", "a", "-n", "x", "-q"}}}},
    by_refused_words, repairs_of_the_refusal);

// A name typed otherwise: in another case, with `_` for `-`, as a command's words joined into
// one, two edits away in a long name.
[[maybe_unused]] const bool name_typed_otherwise_of_the_refusal = test_support::register_cases(
    "NameTypedOtherwise/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{RepairCase{{"COPY", "a"}, {{"copy", "a"}}},
                            RepairCase{{"copy", "a", "--FORCE"}, {{"copy", "a", "--force"}}},
                            RepairCase{{"CP", "a"}, {{"copy", "a"}}},
                            RepairCase{{"group_a"}, {{"group", "a"}}},
                            RepairCase{{"gthaer", "x"}, {{"gather", "x"}}},
                            // Each fault mended by its own edit.
                            RepairCase{{"GROUP", "A"}, {{"group", "a"}}},
                            RepairCase{{"COPY", "a", "-force"}, {{"copy", "a", "--force"}}}},
    by_refused_words, repairs_of_the_refusal);

// A flag in the short form of a long one: the long name after one dash, or the first letter of
// the one long flag that begins with it.
[[maybe_unused]] const bool short_for_long_of_the_refusal = test_support::register_cases(
    "ShortForLong/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{RepairCase{{"copy", "a", "-force"}, {{"copy", "a", "--force"}}},
                            RepairCase{{"copy", "a", "-level=3"}, {{"copy", "a", "--level=3"}}},
                            RepairCase{{"copy", "a", "-s", "5"}, {{"copy", "a", "--size", "5"}}},
                            RepairCase{{"copy", "a", "-l", "3"}, {{"copy", "a", "--level", "3"}}}},
    by_refused_words, repairs_of_the_refusal);

// A value given to a flag that takes none: a true one keeps the flag, a false one drops it, the
// value attached or in the word after.
[[maybe_unused]] const bool flag_value_dropped_of_the_refusal = test_support::register_cases(
    "FlagValueDropped/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{
        RepairCase{{"copy", "a", "--force=yes"}, {{"copy", "a", "--force"}}},
        RepairCase{{"copy", "a", "--force=TRUE"}, {{"copy", "a", "--force"}}},
        RepairCase{{"copy", "a", "--force=false"}, {{"copy", "a"}}},
        RepairCase{{"copy", "a", "--force=no", "b"}, {{"copy", "a", "b"}}},
        RepairCase{{"copy", "a", "b", "--force", "true"}, {{"copy", "a", "b", "--force"}}},
        RepairCase{{"copy", "a", "b", "--force", "no"}, {{"copy", "a", "b"}}},
        RepairCase{{"--version=yes"}, {{"--version"}}}},
    by_refused_words, repairs_of_the_refusal);

// A word at another level than its own: a command's name below another, one above, a flag
// before the command that declares it, or one that a single command declares on a line that
// names none.
[[maybe_unused]] const bool wrong_level_of_the_refusal = test_support::register_cases(
    "WrongLevel/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{RepairCase{{"a"}, {{"group", "a"}}},
                            RepairCase{{"group", "copy", "x"}, {{"copy", "x"}}},
                            RepairCase{{"--force", "copy", "a"}, {{"copy", "--force", "a"}}},
                            RepairCase{{"--level", "3", "copy", "a"}, {{"copy", "--level", "3", "a"}}},
                            RepairCase{{"--level=3", "copy", "a"}, {{"copy", "--level=3", "a"}}},
                            RepairCase{{"--token", "t"}, {{"sync", "--token", "t"}}},
                            // `--all` is also gather's: the command named keeps it.
                            RepairCase{{"--force", "gather"}, {}}},
    by_refused_words, repairs_of_the_refusal);

// A positional's name written as a flag: its value goes where the positional takes it.
[[maybe_unused]] const bool positional_as_flag_of_the_refusal = test_support::register_cases(
    "PositionalAsFlag/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{RepairCase{{"copy", "--src", "a"}, {{"copy", "a"}}},
                            RepairCase{{"copy", "--src=a", "b"}, {{"copy", "a", "b"}}},
                            RepairCase{{"copy", "--dst", "b", "a"}, {{"copy", "a", "b"}}},
                            RepairCase{{"run", "--PROGRAM", "x"}, {{"run", "x"}}}},
    by_refused_words, repairs_of_the_refusal);

// A value that begins with '-' in the word after its flag: attached with '='.
[[maybe_unused]] const bool dash_value_attached_of_the_refusal = test_support::register_cases(
    "DashValueAttached/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{RepairCase{{"copy", "a", "--name", "-x"}, {{"copy", "a", "--name=-x"}}},
                            RepairCase{{"copy", "a", "-qn", "-x"}, {{"copy", "a", "-qn=-x"}}}},
    by_refused_words, repairs_of_the_refusal);

// No edit that guesses: a value left out or refused, a repeat with another value, a missing
// argument; nor one whose line is still refused further on.
[[maybe_unused]] const bool none_offered_of_the_refusal = test_support::register_cases(
    "NoneOffered/Repairs", "OfTheRefusal",
    std::vector<RepairCase>{
        RepairCase{{"copy", "a", "-n", "x", "--name", "y"}, {}}, RepairCase{{"copy", "a", "--name"}, {}},
        RepairCase{{"copy", "a", "--force=maybe"}, {}},
        RepairCase{{"copy", "a", "b", "--force", "maybe"}, {}},
        // `-f` begins `--force` and `--file`, `-z` nothing.
        RepairCase{{"copy", "a", "-f"}, {}}, RepairCase{{"copy", "a", "-z"}, {}},
        RepairCase{{"copy", "a", "--level", "x"}, {}}, RepairCase{{"sync"}, {}}, RepairCase{{"cpoy"}, {}},
        RepairCase{{"foobar"}, {}}, RepairCase{{"copy", "a", "--zzz"}, {}}},
    by_refused_words, repairs_of_the_refusal);

// The tip a person reads names the alias's command as help lists it.
TEST(RepairsOfAliases, TheTipNamesTheCommand) {
  constexpr std::string_view words[] = {"tool", "cq", "a"};
  const auto parsed = cmdline::parse(root, words);
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error().context.suggestion, "copy");
  const std::string text = cmdline::render_message(root, parsed.error());
  EXPECT_NE(text.find("a similar subcommand exists: 'copy'"), std::string::npos) << text;
}

// Two short flags that conflict, given in one word (a tree of its own: the grammar has no two
// conflicting flags with short names): the repairs drop the one given later first,
// by its place in the word as by its word.
TEST(RepairsOfShortFlags, ConflictingLettersOfOneWordDropTheLaterFirst) {
  static constexpr std::string_view all_conflicts[] = {"brief"};
  static constexpr Arg args[] = {
      {.id = "all",
       .short_name = 'a',
       .kind = ValueKind::boolean,
       .action = Action::set_true,
       .conflicts = all_conflicts},
      {.id = "brief", .short_name = 'b', .kind = ValueKind::boolean, .action = Action::set_true},
  };
  static constexpr Command tool{.name = "prog", .args = args};
  static_assert(cmdline::check_tree<tool>());
  using Lines = std::vector<std::vector<std::string>>;
  const struct {
    std::vector<std::string_view> words;
    Lines repairs;
  } cases[] = {
      {{"prog", "-ab"}, {{"-a"}, {"-b"}}},
      {{"prog", "-ba"}, {{"-b"}, {"-a"}}},
      {{"prog", "-a", "-b"}, {{"-a"}, {"-b"}}},
      {{"prog", "-b", "-a"}, {{"-b"}, {"-a"}}},
  };
  for (const auto& c : cases) {
    const auto parsed = cmdline::parse(tool, c.words);
    ASSERT_FALSE(parsed.has_value()) << testing::PrintToString(c.words);
    EXPECT_EQ(cmdline::repairs(tool, c.words, parsed.error()), c.repairs) << testing::PrintToString(c.words);
  }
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
