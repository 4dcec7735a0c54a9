// Warnings of an accepted line on the engine's own grammar: a true or false word after a flag
// that takes no value taken by a positional, a long flag's name after one dash read as short
// flags, and the lines that get none.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.hpp"
#include "case_table.hpp"
#include "cmdline/warning.hpp"
#include "engine_grammar.hpp"

namespace engine_test {
namespace {

using Line = std::vector<std::string>;
using cmdline::WarningKind;

// One accepted line that should draw exactly one warning, with each part of that warning spelled
// out. The arguments are given by id, not by address, so a row can be written without reaching
// into the grammar's arrays.
struct WarningCase {
  std::vector<std::string_view> words;  // after the program path
  // Counted with the program path as word 0, though `words` leaves the path out. In `copy a
  // --force true` the word `true` has index 4 and stands at `words[3]`, so an index here is at
  // least 1.
  std::size_t word_index;
  WarningKind kind;
  std::string_view taken_by;  // the id of the argument that took the word, if any
  std::string_view flag;
  // The whole corrected line, again without the program path; `nullopt` means that the warning
  // must offer no repair, which differs from an empty line.
  std::optional<Line> repair;
  // GoogleTest finds this friend by argument-dependent lookup and prints it when a case fails. The
  // brackets keep word borders visible: `[copy][a][--force][true]`.
  friend void PrintTo(const WarningCase& c, std::ostream* out) {
    for (const auto word : c.words) *out << '[' << word << ']';
  }
};

// A flag `--here` whose first letter asks for the help.
constexpr Arg here_args[] = {{.id = "here",
                              .long_name = "here",
                              .value_name = "HERE",
                              .kind = ValueKind::boolean,
                              .action = Action::set_true}};
constexpr Command here_commands[] = {{.name = "look", .args = here_args}};
// A tree apart from the engine's, because the case needs a long flag that starts with `h`, the
// letter that already asks for the help.
constexpr Command here_root{.name = "seer", .subcommands = here_commands};

// Puts a program path before the words, as a real argv has one. The path need not match the root's
// name: `here_root` is named `seer` and is still read after `tool`. Warnings point at arguments of
// `tree`, so the tree must outlive the result.
std::vector<cmdline::Warning> warnings_of(const Command& tree, const std::vector<std::string_view>& words) {
  std::vector<std::string_view> argv{"tool"};
  argv.insert(argv.end(), words.begin(), words.end());
  return cmdline::warnings(tree, argv);
}

// Shared body of both tables below, run against the engine's `root`. The size is asserted first
// because `front()` on an empty vector is undefined; the later checks are expectations, so one
// failure shows all the fields that differ.
void warnings_name_the_word_and_its_repair(const WarningCase& c) {
  const auto found = warnings_of(root, c.words);
  ASSERT_EQ(found.size(), 1u);
  const cmdline::Warning& warning = found.front();
  EXPECT_EQ(warning.kind, c.kind);
  EXPECT_EQ(warning.word_index, c.word_index);
  // Ties the reported text to the reported index: the subtraction skips the program path that
  // `warnings_of` added.
  EXPECT_EQ(warning.word, c.words[c.word_index - 1]);
  // A null pointer is compared as an empty id, so a case can state that no argument is involved
  // without the check dereferencing null.
  EXPECT_EQ(warning.taken_by == nullptr ? std::string_view{} : warning.taken_by->id, c.taken_by);
  EXPECT_EQ(warning.flag == nullptr ? std::string_view{} : warning.flag->id, c.flag);
  EXPECT_EQ(warning.repair, c.repair);
}

const auto by_words = [](const testing::TestParamInfo<WarningCase>& info) {
  return test_support::case_name(info.param.words);
};

// The initializer registers the tests, so they exist before `main` runs them; the bool itself is
// never read. A word meaning true is dropped and its flag kept, while `No` takes `--force` away
// with it, leaving `copy a`.
[[maybe_unused]] const bool truth_as_positional_name_the_word_and_its_repair = test_support::register_cases(
    "TruthAsPositional/Warnings", "NameTheWordAndItsRepair",
    std::vector<WarningCase>{WarningCase{{"copy", "a", "--force", "true"},
                                         4,
                                         WarningKind::truth_as_positional,
                                         "dst",
                                         "force",
                                         Line{"copy", "a", "--force"}},
                             WarningCase{{"copy", "a", "--force", "No"},
                                         4,
                                         WarningKind::truth_as_positional,
                                         "dst",
                                         "force",
                                         Line{"copy", "a"}},
                             // Among short flags, `no` drops the letter alone.
                             WarningCase{{"copy", "a", "-q", "yes"},
                                         4,
                                         WarningKind::truth_as_positional,
                                         "dst",
                                         "quiet",
                                         Line{"copy", "a", "-q"}},
                             WarningCase{{"gather", "--all", "yes"},
                                         3,
                                         WarningKind::truth_as_positional,
                                         "items",
                                         "all",
                                         Line{"gather", "--all"}},
                             // Without the word the line is refused: no repair.
                             WarningCase{{"copy", "--force", "true"},
                                         3,
                                         WarningKind::truth_as_positional,
                                         "src",
                                         "force",
                                         std::nullopt}},
    by_words, warnings_name_the_word_and_its_repair);

// Here the word is a cluster: `-n` is the short form of `--name` and swallows the rest, so both
// ids are `name`. In the first case `ame` becomes the value and `x` is left as a positional; the
// repair gives `x` back to `--name`. In the second the `=x` stays attached.
[[maybe_unused]] const bool long_flag_as_short_flags_name_the_word_and_its_repair =
    test_support::register_cases("LongFlagAsShortFlags/Warnings", "NameTheWordAndItsRepair",
                                 std::vector<WarningCase>{WarningCase{{"copy", "a", "-name", "x"},
                                                                      3,
                                                                      WarningKind::long_flag_as_short_flags,
                                                                      "name",
                                                                      "name",
                                                                      Line{"copy", "a", "--name", "x"}},
                                                          WarningCase{{"copy", "a", "-name=x"},
                                                                      3,
                                                                      WarningKind::long_flag_as_short_flags,
                                                                      "name",
                                                                      "name",
                                                                      Line{"copy", "a", "--name=x"}}},
                                 by_words, warnings_name_the_word_and_its_repair);

// `-here` stops at `-h`, so no argument takes the word: `taken_by` is null and `asked_display` is
// set instead. The warning is still given although the line leads to the help, and its repair is
// the line with the second dash.
TEST(Warnings, OfAWordThatAskedForTheHelp) {
  const auto found = warnings_of(here_root, {"look", "-here"});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().kind, WarningKind::long_flag_as_short_flags);
  EXPECT_EQ(found.front().taken_by, nullptr);
  EXPECT_TRUE(found.front().asked_display);
  EXPECT_EQ(found.front().repair, (Line{"look", "--here"}));
  EXPECT_EQ(cmdline::render_warning(found.front()),
            "'-here' was read as '-h', which asks for the help, not as the long flag '--here'");
}

// The message names arguments as the usage shows them, `[DST]` and `--name <NAME>`, not by the ids
// the tables compare.
TEST(Warnings, SayWhatTheWordBecameAndWhy) {
  const auto truth = warnings_of(root, {"copy", "a", "--force", "true"});
  ASSERT_EQ(truth.size(), 1u);
  EXPECT_EQ(cmdline::render_warning(truth.front()),
            "'true' was taken as the value of '[DST]', since '--force' takes no value");
  // Only the cluster is explained: the text quotes the value `ame` and says nothing of `x`, which
  // just the repair deals with.
  const auto cluster = warnings_of(root, {"copy", "a", "-name", "x"});
  ASSERT_EQ(cluster.size(), 1u);
  EXPECT_EQ(cmdline::render_warning(cluster.front()),
            "'-name' was read as '-n' with the value 'ame', not as the long flag '--name <NAME>'");
}

// Words taken as they read: a value after `--`, a true word that is a value of its flag or
// follows a positional, a long flag's name given as a value, a refused line.
TEST(Warnings, NoneForWordsTakenAsTheyRead) {
  // Near misses of the warned lines: `copy a --force true` warns, but not with `--` before `true`,
  // nor with `--force` gone, nor with `true` gone. A new rule that warns too eagerly should fail
  // here.
  const std::vector<std::vector<std::string_view>> lines{
      {"copy", "a", "--force", "--", "true"},
      {"copy", "a", "true"},
      {"copy", "a", "--name", "true"},
      {"copy", "a", "--name=-name"},
      {"copy", "a", "--", "-name"},
      {"copy", "-help"},
      {"copy", "a", "-quiet"},
      {"run", "x", "--force", "true"},
      {"copy", "a", "--force"},
  };
  // An expectation, not an assertion, so every line is tried and each one that warns is printed.
  for (const auto& line : lines) EXPECT_TRUE(warnings_of(root, line).empty()) << testing::PrintToString(line);
}

}  // namespace
}  // namespace engine_test
