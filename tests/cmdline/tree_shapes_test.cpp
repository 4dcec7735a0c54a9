// Matching on small trees of shapes the engine's test grammar does not have: a command that
// takes positionals and has subcommands too, where a word's place decides whether it names a
// subcommand or is a value.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cmdline/check_tree.hpp"
#include "cmdline/complete.hpp"
#include "cmdline/parser.hpp"
#include "engine_grammar.hpp"

namespace engine_test {
namespace {

using cmdline::ErrorKind;

inline constexpr Arg show_args[] = {
    {.id = "all", .long_name = "all", .kind = ValueKind::boolean, .action = Action::set_true}};
inline constexpr Command show_commands[] = {{.name = "show", .args = show_args}};
// A list of items or a subcommand: the subcommand only while no item is given.
inline constexpr Arg list_args[] = {
    {.id = "items", .value_name = "ITEM", .action = Action::append, .multiple = true},
    {.id = "name", .long_name = "name", .value_name = "NAME"},
};
inline constexpr Command list_root{.name = "prog", .args = list_args, .subcommands = show_commands};
// One optional positional or a subcommand.
inline constexpr Arg single_args[] = {{.id = "target", .value_name = "TARGET"}};
inline constexpr Command single_root{.name = "prog", .args = single_args, .subcommands = show_commands};
static_assert(cmdline::check_tree<list_root>() && cmdline::check_tree<single_root>());

TEST(TreeShapes, AWordNamesASubcommandOnlyBeforeAnyPositional) {
  const struct {
    const Command& root;
    std::vector<std::string_view> words;  // after the program path
    std::string recorded;                 // empty when refused
    ErrorKind kind = ErrorKind::UnknownArgument;
  } cases[] = {
      {list_root, {"show", "--all"}, "{items=[] name=-} show{all=true}"},
      {list_root, {"--name", "n", "show"}, R"({items=[] name="n"} show{all=false})"},
      {list_root, {"a", "show"}, R"({items=["a","show",] name=-})"},
      {list_root, {"a", "--name", "n", "show", "help"}, R"({items=["a","show","help",] name="n"})"},
      {list_root, {"a", "show", "--all"}, "", ErrorKind::UnknownArgument},
      {list_root, {"sho"}, R"({items=["sho",] name=-})"},
      {single_root, {"show"}, "{target=-} show{all=false}"},
      {single_root, {"x"}, R"({target="x"})"},
      {single_root, {"x", "show"}, "", ErrorKind::UnknownArgument},
      {single_root, {"x", "help"}, "", ErrorKind::UnknownArgument},
      {single_root, {"help", "show"}, "", ErrorKind::DisplayHelp},
  };
  for (const auto& c : cases) {
    std::vector<std::string_view> words{"prog"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    auto matches = cmdline::parse(c.root, words);
    const auto line = testing::PrintToString(c.words);
    if (c.recorded.empty()) {
      ASSERT_FALSE(matches.has_value()) << line << ": " << dump(*matches);
      EXPECT_EQ(matches.error().kind, c.kind) << line;
    } else {
      ASSERT_TRUE(matches.has_value()) << line << ": " << matches.error().kind;
      EXPECT_EQ(dump(*matches), c.recorded) << line;
    }
  }
}

// A command with every argument it may have: each flag is offered once, the last as the first.
TEST(TreeShapes, TheWidestCommandOffersEachOfItsFlags) {
  const std::string_view before[] = {"wide"};
  const auto completion = cmdline::complete(root, before, "--f");
  std::vector<std::string> offered;
  for (const auto& name : completion.names) offered.push_back(name.word);
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < wide_flag_count; ++i) expected.push_back("--" + std::string(f_names[i]));
  EXPECT_EQ(offered, expected);
  EXPECT_FALSE(completion.empty());
}

// A tree built at run time is not checked: a conflict with an argument the command does not
// declare is a fault of the program, found when the flag is given.
TEST(TreeShapesDeathTest, AConflictWithAnUndeclaredArgumentIsAProgrammingFault) {
  static constexpr std::string_view conflicts[] = {"absent"};
  static constexpr Arg args[] = {
      {.id = "quiet",
       .long_name = "quiet",
       .kind = ValueKind::boolean,
       .action = Action::set_true,
       .conflicts = conflicts},
      {.id = "loud", .long_name = "loud", .kind = ValueKind::boolean, .action = Action::set_true},
  };
  static constexpr Command unchecked{.name = "prog", .args = args};
  ASSERT_NE(cmdline::find_tree_fault(unchecked).view(), "");
  const std::string_view words[] = {"prog", "--quiet"};
  EXPECT_DEATH((void)cmdline::parse(unchecked, words), "absent.*named in a conflict but not declared");
}

}  // namespace
}  // namespace engine_test
