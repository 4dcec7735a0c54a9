// The grammar as the library builds it: the rules of the engine, checked again on the tree
// Cli::build_command returns; the conventions of this grammar that the engine leaves open;
// the settings and sizes of the tree, pinned so that a change to the command list is made on
// purpose; and records whose fields stand in declaration order.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/cli.hpp"
#include "cli/field.hpp"
#include "cmdline/check_tree.hpp"
#include "cmdline/help.hpp"

namespace tavrin {
namespace {

using cmdline::Command;

// What to update, in one place, when the command list changes on purpose.
constexpr const char* update_on_purpose =
    "\nIf the command list changed on purpose, update this number in tests/grammar_test.cpp, then the "
    "pinned lists named in README.md under \"Adding a command\"";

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

TEST(Grammar, AFieldConflictsWithEveryIdItNames) {
  const cmdline::Arg arg = all_field.arg();
  EXPECT_EQ(std::vector(arg.conflicts.begin(), arg.conflicts.end()),
            (std::vector<std::string_view>{"here", "offline", "verbose"}));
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
