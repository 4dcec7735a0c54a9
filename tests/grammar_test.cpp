// The grammar checked once as data: names, ids and positionals that hold together on every
// command, records whose fields stand in declaration order, and the settings of the tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <tuple>

#include "cli/cli.hpp"
#include "cli/grammar.hpp"
#include "cmdline/help.hpp"

namespace tavrin {
namespace {

using cmdline::Command;

void check_command(const Command& command, const std::string& path) {
  SCOPED_TRACE(path);
  std::set<std::string_view> ids, longs, names;
  std::set<char> shorts{'h'};
  if (!command.version.empty()) shorts.insert('V');
  longs.insert("help");
  std::size_t positionals_seen = 0;
  bool list_seen = false;
  for (const auto& arg : command.args) {
    EXPECT_TRUE(ids.insert(arg.id).second) << "duplicate id " << arg.id;
    if (!arg.long_name.empty()) {
      EXPECT_TRUE(longs.insert(arg.long_name).second) << arg.long_name;
    }
    if (arg.short_name != '\0') {
      EXPECT_TRUE(shorts.insert(arg.short_name).second) << arg.short_name;
    }
    std::string upper(arg.id);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(arg.value_name, upper);
    if (arg.is_positional()) {
      EXPECT_FALSE(list_seen) << "a list positional must come last: " << arg.id;
      list_seen = arg.multiple;
      ++positionals_seen;
    } else {
      std::string flag(arg.id);
      std::ranges::replace(flag, '_', '-');
      EXPECT_EQ(arg.long_name, flag);
    }
    if (arg.trailing) {
      EXPECT_TRUE(arg.multiple && arg.is_positional()) << arg.id;
    }
  }
  for (const auto& arg : command.args)
    for (const auto other : arg.conflicts) EXPECT_TRUE(ids.contains(other)) << arg.id << " conflicts with " << other;
  for (const auto& group : command.groups)
    for (const auto member : group.members) EXPECT_TRUE(ids.contains(member)) << group.id << " lists " << member;
  for (const auto& sub : command.subcommands) {
    EXPECT_TRUE(names.insert(sub.name).second) << sub.name;
    for (const auto alias : sub.aliases) EXPECT_TRUE(names.insert(alias).second) << alias;
    EXPECT_NE(sub.name, "help");
    check_command(sub, path + " " + std::string(sub.name));
  }
}

TEST(Grammar, EveryCommandHoldsTogether) { check_command(Cli::build_command(), "tavrin"); }

TEST(Grammar, TheTreeHasItsSettings) {
  const Command root = Cli::build_command();
  EXPECT_EQ(root.name, "tavrin");
  EXPECT_EQ(root.version, TAVRIN_PACKAGE_VERSION);
  EXPECT_TRUE(root.help_when_empty);
  EXPECT_FALSE(root.subcommand_required);
  ASSERT_EQ(root.subcommands.size(), 31u);
  ASSERT_EQ(root.groups.size(), 1u);
  EXPECT_EQ(root.groups[0].id, "Cli");
  EXPECT_TRUE(root.groups[0].members.empty());
  EXPECT_EQ(std::ranges::count_if(root.subcommands, [](const Command& c) { return !cmdline::is_listed(c); }), 13);

  const auto& live = root.subcommands[17];
  EXPECT_EQ(live.name, "live");
  EXPECT_TRUE(live.subcommand_required);
  EXPECT_TRUE(live.help_when_empty);
  EXPECT_EQ(live.subcommands.size(), 15u);
  ASSERT_EQ(live.groups.size(), 1u);
  EXPECT_EQ(live.groups[0].id, "Live");
  for (const auto& sub : root.subcommands) EXPECT_TRUE(sub.version.empty()) << sub.name;
}

// Command names follow the record names: `CleanupSession` is "cleanup-session", and the
// spawned loops carry a leading "_".
template <class Union>
void check_names() {
  []<class... A>(std::type_identity<std::variant<A...>>) {
    (
        [] {
          const auto& info = detail::Declaration<A>::info;
          std::string expected;
          for (const char c : info.alternative) {
            if (std::isupper(static_cast<unsigned char>(c)) && !expected.empty()) expected += '-';
            expected += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          }
          EXPECT_TRUE(info.name == expected || info.name == "_" + expected) << info.name;
          // A record with fields names a group after itself listing every argument field.
          const auto command = detail::command_of<A>;
          if (detail::field_count<A> > 0) {
            ASSERT_EQ(command.groups.size(), 1u) << info.name;
            EXPECT_EQ(command.groups[0].id, info.alternative);
            EXPECT_EQ(command.groups[0].members.size(), command.args.size());
          } else {
            EXPECT_TRUE(command.groups.empty()) << info.name;
          }
        }(),
        ...);
  }(std::type_identity<typename Union::variant>{});
}

TEST(Grammar, CommandNamesFollowTheirRecords) {
  check_names<Commands>();
  check_names<LiveCommands>();
}

// Declared fields stand in the order of the record's members, so declarations, extraction and
// rendering all walk a record in member order.
template <class Record>
void check_member_order_of() {
  const Record record{};
  const char* previous = reinterpret_cast<const char*>(&record);
  const auto check = [&](const auto& field) {
    const char* at = reinterpret_cast<const char*>(&(record.*field.member));
    EXPECT_GE(at, previous) << detail::Declaration<Record>::info.name << "." << field.name;
    previous = at + 1;
  };
  std::apply([&](const auto&... field) { (check(field), ...); }, detail::fields_of<Record>);
}

template <class... A>
void check_member_order(std::type_identity<std::variant<A...>>) {
  (check_member_order_of<A>(), ...);
}

TEST(Grammar, FieldsAreDeclaredInMemberOrder) {
  check_member_order(std::type_identity<Commands::variant>{});
  check_member_order(std::type_identity<LiveCommands::variant>{});
}

}  // namespace
}  // namespace tavrin
