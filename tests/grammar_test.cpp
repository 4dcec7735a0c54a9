// The grammar checked once as data, read through the library: names, ids and positionals that
// hold together on every command, records whose fields stand in declaration order, and the
// settings of the tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/cli.hpp"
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
    for (const auto other : arg.conflicts)
      EXPECT_TRUE(ids.contains(other)) << arg.id << " conflicts with " << other;
  // A group only names a command's arguments together: it neither requires nor excludes any.
  for (const auto& group : command.groups) {
    EXPECT_TRUE(group.multiple) << group.id;
    EXPECT_FALSE(group.required) << group.id;
    for (const auto member : group.members)
      EXPECT_TRUE(ids.contains(member)) << group.id << " lists " << member;
  }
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
  EXPECT_EQ(std::ranges::count_if(root.subcommands, [](const Command& c) { return !cmdline::is_listed(c); }),
            13);

  const auto& live = root.subcommands[17];
  EXPECT_EQ(live.name, "live");
  EXPECT_TRUE(live.subcommand_required);
  EXPECT_TRUE(live.help_when_empty);
  EXPECT_EQ(live.subcommands.size(), 15u);
  ASSERT_EQ(live.groups.size(), 1u);
  EXPECT_EQ(live.groups[0].id, "Live");
  for (const auto& sub : root.subcommands) EXPECT_TRUE(sub.version.empty()) << sub.name;
}

// The records are read through the library, as any user of it sees them: a record's rendering
// names its alternative and lists its fields in declaration order.

// A record's rendering split into its alternative's name and the text of each field.
struct Rendered {
  std::string alternative;
  std::vector<std::string> fields;
};

Rendered split_rendering(const std::string& text) {
  Rendered out;
  const auto open = text.find(" { ");
  out.alternative = text.substr(0, open);
  if (open == std::string::npos) return out;
  const std::string body = text.substr(open + 3, text.size() - open - 5);  // without " { " and " }"
  int depth = 0;
  bool quoted = false;
  std::string field;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (quoted) {
      if (c == '\\') field += body[i++];
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '{' || c == '[' || c == '(') {
      ++depth;
    } else if (c == '}' || c == ']' || c == ')') {
      --depth;
    } else if (depth == 0 && body.compare(i, 2, ", ") == 0) {
      out.fields.push_back(field);
      field.clear();
      ++i;
      continue;
    }
    field += c;
  }
  out.fields.push_back(field);
  return out;
}

template <class Union>
std::string rendering_of(const Union& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Command names follow the record names: `CleanupSession` is "cleanup-session", and the
// spawned loops carry a leading "_". The alternatives stand in the order of the subcommands.
template <class Union>
void check_names(const Command& command) {
  []<class... A>(const Command& parent, std::type_identity<std::variant<A...>>) {
    ASSERT_EQ(parent.subcommands.size(), sizeof...(A)) << parent.name;
    std::size_t at = 0;
    (
        [&] {
          const Command& sub = parent.subcommands[at++];
          const Rendered rendered = split_rendering(rendering_of(Union{A{}}));
          std::string expected;
          for (const char c : rendered.alternative) {
            if (std::isupper(static_cast<unsigned char>(c)) && !expected.empty()) expected += '-';
            expected += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          }
          EXPECT_TRUE(sub.name == expected || sub.name == "_" + expected)
              << sub.name << " for " << rendered.alternative;
          // A record with fields names a group after itself listing every argument field.
          if (!rendered.fields.empty()) {
            ASSERT_EQ(sub.groups.size(), 1u) << sub.name;
            EXPECT_EQ(sub.groups[0].id, rendered.alternative);
            EXPECT_EQ(sub.groups[0].members.size(), sub.args.size());
          } else {
            EXPECT_TRUE(sub.groups.empty()) << sub.name;
          }
        }(),
        ...);
  }(command, std::type_identity<typename Union::variant>{});
}

TEST(Grammar, CommandNamesFollowTheirRecords) {
  const Command root = Cli::build_command();
  check_names<Commands>(root);
  const auto live = std::ranges::find(root.subcommands, std::string_view("live"), &Command::name);
  ASSERT_NE(live, root.subcommands.end());
  check_names<LiveCommands>(*live);
}

// Declared fields stand in the order of the record's members, so declarations, extraction and
// rendering all walk a record in member order: a record with only its i-th member changed
// renders differently in its i-th field alone.

// Converts to the default of any member type, or to a value that renders otherwise.
struct Unchanged {
  template <class T>
  operator T() const {  // NOLINT(google-explicit-constructor): stands in for any member
    return T{};
  }
};
struct Changed {
  template <class T>
  operator T() const {  // NOLINT(google-explicit-constructor): stands in for any member
    if constexpr (std::is_same_v<T, bool>) return true;
    else if constexpr (std::is_integral_v<T>) return 7;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) return {"x"};
    else if constexpr (std::is_same_v<T, LiveCommands>) return LiveCommands::Stop{};
    else return T{"x"};
  }
};

template <class T, class... Values>
consteval std::size_t member_count() {
  if constexpr (requires { T{Values{}..., Unchanged{}}; }) return member_count<T, Values..., Unchanged>();
  else return sizeof...(Values);
}

// The record with member `At` changed and every other member left at its default.
template <class Record, std::size_t At, std::size_t... I>
Record with_member_changed(std::index_sequence<I...>) {
  return Record{std::conditional_t<I == At, Changed, Unchanged>{}...};
}

template <class Union, class Record, std::size_t... M>
void check_member_order_of(std::index_sequence<M...> members) {
  // Some members take the converter's value through a constructor of their own (an optional
  // holding an empty text), so the record to compare with is the one with no member changed.
  const Rendered unchanged = split_rendering(
      rendering_of(Union{with_member_changed<Record, members.size()>(members)}));
  ASSERT_EQ(unchanged.fields.size(), members.size()) << unchanged.alternative;
  [[maybe_unused]] const auto check = [&](std::size_t member, const Record& record) {
    const Rendered changed = split_rendering(rendering_of(Union{record}));
    for (std::size_t k = 0; k < members.size(); ++k)
      EXPECT_EQ(changed.fields[k] != unchanged.fields[k], k == member)
          << unchanged.alternative << ": member " << member << ", field " << unchanged.fields[k];
  };
  (check(M, with_member_changed<Record, M>(members)), ...);
}

template <class Union, class... A>
void check_member_order(std::type_identity<std::variant<A...>>) {
  (check_member_order_of<Union, A>(std::make_index_sequence<member_count<A>()>{}), ...);
}

TEST(Grammar, FieldsAreDeclaredInMemberOrder) {
  check_member_order<Commands>(std::type_identity<Commands::variant>{});
  check_member_order<LiveCommands>(std::type_identity<LiveCommands::variant>{});
}

}  // namespace
}  // namespace tavrin
