// The rules every command tree keeps, checked while compiling: a tree that breaks one yields
// a fault naming the command and the argument, and the trees the tests build keep them all.
// Each fault is found at compile time; the comparison runs as a test, so a wrong message shows
// as a failure rather than a build that stops. tests/compile_fail/ shows the build stopping.

#include <gtest/gtest.h>

#include <string_view>

#include "cmdline/check_tree.hpp"
#include "engine_grammar.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::find_tree_fault;
using cmdline::Group;
using cmdline::ValueKind;

// `demo one` with the arguments given, below a root that also has `demo two`.
template <std::size_t N>
consteval cmdline::TreeFault fault_with_args(const Arg (&args)[N]) {
  // The arrays are locals that die when this consteval call ends, and the cases below store its
  // result in a constexpr table, so the returned fault cannot point into them.
  const Command subs[] = {{.name = "one", .args = args}, {.name = "two"}};
  return find_tree_fault(Command{.name = "demo", .subcommands = subs});
}

// A short name left at '\0' means the flag has none: two such flags do not count as sharing one.
// No value name is set, since set_true takes no value.
constexpr Arg flag(std::string_view id, std::string_view long_name, char short_name = '\0') {
  return {.id = id, .long_name = long_name, .short_name = short_name, .action = Action::set_true};
}
// Having neither a long nor a short name is what makes this a positional. The value name is filled
// in so that a case fails on the rule it tests and not on the missing value name.
constexpr Arg positional(std::string_view id, bool required, bool multiple = false) {
  return {.id = id,
          .value_name = "V",
          .action = multiple ? Action::append : Action::set,
          .multiple = multiple,
          .required = required};
}

constexpr std::string_view all_conflicts[] = {"everything"};
// The case declares `all` but not `missing`, so the fault has to name the second member and pass
// over the first.
constexpr std::string_view group_members[] = {"all", "missing"};
constexpr std::string_view sibling_alias[] = {"one"};
constexpr std::string_view help_alias[] = {"help"};
constexpr std::string_view twice_alias[] = {"uno", "uno"};

// One broken tree: `rule` is only the label printed on a mismatch, while `fault` is what the check
// returned and `message` the exact text expected of it.
struct Case {
  std::string_view rule;
  cmdline::TreeFault fault;
  std::string_view message;
};

// Each row calls its consteval lambda on the spot, so the table holds finished faults and no
// trees. A tree should break only the rule of its row; otherwise the message could come from
// another rule.
constexpr Case cases[] = {
    {"ids are unique", []() consteval {const Arg args[] = {flag("all", "all"), flag("all", "every")};
// The long names differ, so the repeated id is the only clash.
return fault_with_args(args);
}  // namespace
(), "demo one: argument all: the id is declared twice"
}
, {"ids are given", []() consteval {const Arg args[] = {flag("all", "all"), flag("", "every")};
// With no id to print, the message gives the argument's position counted from one: the second
// entry is number 2.
return fault_with_args(args);
}
(), "demo one: argument number 2 has no id"
}
, {"long flags are unique", []() consteval {const Arg args[] = {flag("all", "all"), flag("every", "all")};
// The fault is reported on the later argument, `every`, and names the earlier one that already
// holds the flag.
return fault_with_args(args);
}
(), "demo one: argument every: the long flag --all is also the flag of argument all"
}
, {"short flags are unique",
   []() consteval {const Arg args[] = {flag("all", "all", 'a'), flag("any", "any", 'a')};
return fault_with_args(args);
}
(), "demo one: argument any: the short flag -a is also the flag of argument all"
}
, {"no long flag is a built-in one", []() consteval {const Arg args[] = {flag("version", "version")};
return fault_with_args(args);
}
(), "demo one: argument version: the long flag --version is a built-in flag"
}
, {"no short flag is a built-in one", []() consteval {const Arg args[] = {flag("host", "host", 'h')};
return fault_with_args(args);
}
(), "demo one: argument host: the short flag -h is a built-in flag"
}
, {"conflicts name declared ids", []() consteval {Arg all = flag("all", "all");
all.conflicts = all_conflicts;
const Arg args[] = {all};
return fault_with_args(args);
}
(), "demo one: argument all: it conflicts with everything, which the command does not declare"
}
, {"groups name declared ids", []() consteval {const Arg args[] = {flag("all", "all")};
// fault_with_args takes no groups, so this case builds the same kind of tree by hand.
const Group groups[] = {{.id = "scope", .members = group_members}};
const Command subs[] = {{.name = "one", .args = args, .groups = groups}};
return find_tree_fault(Command{.name = "demo", .subcommands = subs});
}
(), "demo one: group scope lists missing, which the command does not declare"
}
, {"no required positional after an optional one",
   []() consteval {const Arg args[] = {positional("first", false), positional("second", true)};
// If a single word were given, it would be unclear whether it belongs to `first` or to the
// required `second`.
return fault_with_args(args);
}
(), "demo one: argument second: a required positional comes after the optional positional first"
}
, {"a list positional comes last",
   []() consteval {const Arg args[] = {positional("items", true, true), positional("last", false)};
// `items` is required and `last` is optional, so the order of required and optional is kept and
// only the list rule is broken.
return fault_with_args(args);
}
(), "demo one: argument last: a positional comes after items, which takes every word that is left"
}
, {"only a list positional is trailing", []() consteval {Arg single = positional("single", true);
single.trailing = true;
const Arg args[] = {single};
return fault_with_args(args);
}
(), "demo one: argument single: only a positional that takes a list can be trailing"
}
, {"a positional takes a value",
   []() consteval {const Arg args[] = {{.id = "on", .value_name = "ON", .action = Action::set_true}};
// Without a long or short name this is a positional, yet set_true would leave it no value to take.
return fault_with_args(args);
}
(), "demo one: argument on: a positional takes a value, so it cannot be a flag that is only set"
}
, {"a value has a value name", []() consteval {const Arg args[] = {{.id = "name", .long_name = "name"}};
// No action is given, and the default one counts as taking a value, hence the demand for a value
// name.
return fault_with_args(args);
}
(), "demo one: argument name: it takes a value but has no value name"
}
, {"a numeric default is a number of its kind",
   []() consteval {const Arg args[] = {{.id = "count",
                                        .long_name = "count",
                                        .value_name = "N",
                                        .kind = ValueKind::u32,
                                        .default_value = "4294967296"}};
// The largest u32 is 4294967295, so this default is one too many: all digits, but out of range.
return fault_with_args(args);
}
(), "demo one: argument count: the default 4294967296 is not a number of its kind"
}
, {"sibling names are unique, aliases included",
   []() consteval {const Command subs[] = {{.name = "one"}, {.name = "two", .aliases = sibling_alias}};
// The alias of `two` equals the name of `one`; the fault falls on the later sibling and names the
// earlier.
return find_tree_fault(Command{.name = "demo", .subcommands = subs});
}
(), "demo two: the name one is also a name of demo one"
}
, {"a command's own names are unique",
   []() consteval {const Command subs[] = {{.name = "one", .aliases = twice_alias}};
return find_tree_fault(Command{.name = "demo", .subcommands = subs});
}
(), "demo one: the name uno is given twice"
}
, {"no subcommand is called help",
   []() consteval {const Command subs[] = {{.name = "one", .aliases = help_alias}};
return find_tree_fault(Command{.name = "demo", .subcommands = subs});
}
(), "demo one: the name help is the built-in help subcommand"
}
, {"faults are found at any depth",
   []() consteval {const Arg args[] = {flag("all", "all"), flag("all", "every")};
// The clash sits two levels below the root, and the message must spell the whole path, `demo two
// leaf`.
const Command leaves[] = {{.name = "leaf", .args = args}};
const Command subs[] = {{.name = "one"}, {.name = "two", .subcommands = leaves}};
return find_tree_fault(Command{.name = "demo", .subcommands = subs});
}
(), "demo two leaf: argument all: the id is declared twice"
}
,
}
;

TEST(TreeCheck, EachBrokenRuleIsNamedWithItsCommandAndArgument) {
  for (const Case& c : cases) EXPECT_EQ(c.fault.view(), c.message) << c.rule;
}

TEST(TreeCheck, TreesThatKeepTheRulesHaveNoFault) {
  // Declaring the result constexpr forces the check to run during compilation; an empty text means
  // that no fault was found.
  constexpr auto engine_tree = find_tree_fault(engine_test::root);
  EXPECT_EQ(engine_tree.view(), "");
  constexpr auto with_defaults = []() consteval {
    // These arguments go right up to the limits: a required positional, then optional ones, with
    // the list last. The default 18446744073709551615 is the largest u64, so it must pass where
    // the u32 case above, one past its maximum, fails.
    const Arg args[] = {
        positional("first", true),
        {.id = "size", .value_name = "SIZE", .kind = ValueKind::u64, .default_value = "18446744073709551615"},
        positional("rest", false, true)};
    return fault_with_args(args);
  }
  ();
  EXPECT_EQ(with_defaults.view(), "");
}

}  // namespace
