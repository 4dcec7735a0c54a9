// The grammar as the library builds it: the rules of the engine, checked again on the tree
// Cli::build_command returns; the conventions of this grammar that the engine leaves open; and
// the settings and sizes of the tree, pinned so that a change to the command list is made on
// purpose. That fields follow their members' order is held while compiling (derive_commands.hpp).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "cli/field.hpp"
#include "cmdline/check_tree.hpp"
#include "cmdline/help.hpp"

// A record in no namespace, whose name the compiler writes without a qualifier.
struct Unqualified {};

namespace tavrin {
namespace {

using cmdline::Command;

// What to update, in one place, when the command list changes on purpose.
constexpr const char* update_on_purpose =
    "\nIf the command list changed on purpose, update this number in tests/cli/grammar_test.cpp, then the "
    "pinned lists named in docs/maintaining.md under \"Adding a command\"";

TEST(Grammar, TheBuiltTreeKeepsEveryRuleOfTheEngine) {
  EXPECT_EQ(cmdline::find_tree_fault(Cli::build_command()).view(), "");
}

// Every argument is named after its field: the long flag is the id with `-` for `_`, the value
// name the id in capitals; a group only names its command's arguments together, it neither
// requires nor excludes any.
void check_names_follow_ids(const Command& command, const std::string& path) {
  for (const auto& arg : command.args) {
    std::string upper(arg.id);
    std::ranges::transform(upper, upper.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    EXPECT_EQ(arg.value_name, upper) << path << ": argument " << arg.id;
    if (!arg.is_positional()) {
      std::string flag(arg.id);
      std::ranges::replace(flag, '_', '-');
      EXPECT_EQ(arg.long_name, flag) << path << ": argument " << arg.id;
    }
  }
  for (const auto& group : command.groups) {
    EXPECT_TRUE(group.multiple) << path << ": group " << group.id;
    EXPECT_FALSE(group.required) << path << ": group " << group.id;
  }
  for (const auto& sub : command.subcommands) check_names_follow_ids(sub, path + " " + std::string(sub.name));
}

TEST(Grammar, ArgumentsAreNamedAfterTheirFields) { check_names_follow_ids(Cli::build_command(), "tavrin"); }

// A field's conflicts accumulate, however many ids each call names.
struct Scope {
  bool all = false;
  bool here = false;
  bool offline = false;
  bool verbose = false;
};
constexpr auto all_field =
    detail::flag(&Scope::all, "all").conflicts_with("here").conflicts_with("offline", "verbose");

constexpr detail::ArgTexts all_texts = detail::arg_texts(all_field);

TEST(Grammar, AFieldConflictsWithEveryIdItNames) {
  const cmdline::Arg arg = detail::make_arg(all_field, all_texts);
  EXPECT_EQ(std::vector(arg.conflicts.begin(), arg.conflicts.end()),
            (std::vector<std::string_view>{"here", "offline", "verbose"}));
}

// A record's name is read from its struct, wherever the struct is declared, and names its
// command in kebab case.
TEST(Grammar, RecordNamesComeFromTheirStructs) {
  EXPECT_EQ(detail::record_name<Commands::ListWorking>.view(), "ListWorking");
  EXPECT_EQ(detail::record_name<LiveCommands::AmendSignoff>.view(), "AmendSignoff");
  EXPECT_EQ(detail::record_name<Scope>.view(), "Scope");
  EXPECT_EQ(detail::record_name<Unqualified>.view(), "Unqualified");
  EXPECT_EQ(detail::to_kebab_case("ListWorking").view(), "list-working");
  EXPECT_EQ(detail::to_kebab_case("Live").view(), "live");
}

TEST(Grammar, TheTreeHasItsSettings) {
  const Command root = Cli::build_command();
  EXPECT_EQ(root.name, "tavrin");
  EXPECT_EQ(root.version, TAVRIN_PACKAGE_VERSION);
  EXPECT_TRUE(root.help_when_empty);
  EXPECT_FALSE(root.subcommand_required);
  EXPECT_EQ(root.subcommands.size(), 31u) << "top-level commands" << update_on_purpose;
  EXPECT_EQ(std::ranges::count_if(root.subcommands, [](const Command& c) { return !cmdline::is_listed(c); }),
            13)
      << "hidden top-level commands" << update_on_purpose;
  ASSERT_EQ(root.groups.size(), 1u);
  EXPECT_EQ(root.groups[0].id, "Cli");
  EXPECT_TRUE(root.groups[0].members.empty());
  for (const auto& sub : root.subcommands) EXPECT_TRUE(sub.version.empty()) << sub.name;

  const auto live = std::ranges::find(root.subcommands, std::string_view("live"), &Command::name);
  ASSERT_NE(live, root.subcommands.end()) << "the grammar has no command `live`";
  EXPECT_EQ(live - root.subcommands.begin(), 17) << "commands declared before `live`" << update_on_purpose;
  EXPECT_TRUE(live->subcommand_required);
  EXPECT_TRUE(live->help_when_empty);
  EXPECT_EQ(live->subcommands.size(), 15u) << "subcommands of `live`" << update_on_purpose;
  ASSERT_EQ(live->groups.size(), 1u);
  EXPECT_EQ(live->groups[0].id, "Live");
}

}  // namespace
}  // namespace tavrin
