// The rules every command tree keeps, checked while compiling: a tree that breaks one yields
// a fault naming the command and the argument, and the trees the tests build keep them all.
// Each fault is found at compile time; the comparison runs as a test, so a wrong message shows
// as a failure rather than a build that stops. tests/compile_fail/ shows the build stopping.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "cmdline/check_tree.hpp"
#include "cmdline/limits.hpp"
#include "engine_grammar.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::find_tree_fault;
using cmdline::Group;
using cmdline::TreeFault;
using cmdline::ValueKind;

// `demo one` with the arguments given, below a root that also has `demo two`.
template <std::size_t N>
consteval TreeFault fault_with_args(const Arg (&args)[N]) {
  // These arrays end with the call, so a TreeFault has to carry its message in its own storage
  // instead of pointing into the tree.
  const Command subs[] = {{.name = "one", .args = args}, {.name = "two"}};
  return find_tree_fault(Command{.name = "demo", .subcommands = subs});
}

// `demo` over the subcommands given.
template <std::size_t N>
consteval TreeFault fault_with_subcommands(const Command (&subs)[N]) {
  // For rules about the commands themselves, or for a command that needs more than arguments, such
  // as groups or aliases.
  return find_tree_fault(Command{.name = "demo", .subcommands = subs});
}

// Left at its default, the NUL short name means that the flag has no short form. Kind and action
// are set as a pair, since a boolean that is not set_true is a fault of its own.
constexpr Arg flag(std::string_view id, std::string_view long_name, char short_name = '\0') {
  return {.id = id,
          .long_name = long_name,
          .short_name = short_name,
          .kind = ValueKind::boolean,
          .action = Action::set_true};
}
// Having neither a long nor a short name is what makes the argument positional. The value name and
// the pairing of multiple with append keep it clear of two other rules, so a test that uses it
// breaks just the rule it means to.
constexpr Arg positional(std::string_view id, bool required, bool multiple = false) {
  return {.id = id,
          .value_name = "V",
          .action = multiple ? Action::append : Action::set,
          .multiple = multiple,
          .required = required};
}

// The faulty trees, one rule broken in each.

consteval TreeFault id_twice() {
  // The long flags differ, which leaves the repeated id as the one fault to report.
  const Arg args[] = {flag("all", "all"), flag("all", "every")};
  return fault_with_args(args);
}

consteval TreeFault id_missing() {
  // With no id to quote, the message gives the argument's position counted from one, hence number
  // 2 for the second entry.
  const Arg args[] = {flag("all", "all"), flag("", "every")};
  return fault_with_args(args);
}

consteval TreeFault long_flag_twice() {
  // The ids differ here, and the message names both: the later argument as the one at fault, the
  // earlier as the owner of the flag.
  const Arg args[] = {flag("all", "all"), flag("every", "all")};
  return fault_with_args(args);
}

consteval TreeFault short_flag_twice() {
  const Arg args[] = {flag("all", "all", 'a'), flag("any", "any", 'a')};
  return fault_with_args(args);
}

consteval TreeFault built_in_long_flag() {
  // No other argument uses this name; the clash is with a flag that exists without being declared.
  const Arg args[] = {flag("version", "version")};
  return fault_with_args(args);
}

consteval TreeFault built_in_short_flag() {
  // The long name host is free, so the fault can come from the short name alone.
  const Arg args[] = {flag("host", "host", 'h')};
  return fault_with_args(args);
}

// Names an id that `one` does not declare; its single argument is `all`.
constexpr std::string_view undeclared_conflict[] = {"everything"};
consteval TreeFault conflict_with_undeclared() {
  Arg all = flag("all", "all");
  all.conflicts = undeclared_conflict;
  const Arg args[] = {all};
  return fault_with_args(args);
}

// The first member is declared and the second is not, so the check has to look past a good entry
// to find the bad one.
constexpr std::string_view group_members[] = {"all", "missing"};
consteval TreeFault group_with_undeclared() {
  const Arg args[] = {flag("all", "all")};
  const Group groups[] = {{.id = "scope", .members = group_members}};
  const Command subs[] = {{.name = "one", .args = args, .groups = groups}};
  return fault_with_subcommands(subs);
}

// Takes the whole group so that one builder serves two rules: the table passes it a group that is
// required, and one that admits a single member.
consteval TreeFault group_declaring(Group group) {
  const Arg args[] = {flag("all", "all")};
  const Group groups[] = {group};
  const Command subs[] = {{.name = "one", .args = args, .groups = groups}};
  return fault_with_subcommands(subs);
}

consteval TreeFault required_after_optional() {
  // The order is the fault: the same two arguments with the required one first would be allowed.
  const Arg args[] = {positional("first", false), positional("second", true)};
  return fault_with_args(args);
}

consteval TreeFault positional_after_list() {
  // The list comes first and takes the words that are left, so `last` could never receive one.
  const Arg args[] = {positional("items", true, true), positional("last", false)};
  return fault_with_args(args);
}

consteval TreeFault trailing_single() {
  // The helper has no parameter for trailing, so it is set afterwards on an argument that is
  // otherwise valid.
  Arg single = positional("single", true);
  single.trailing = true;
  const Arg args[] = {single};
  return fault_with_args(args);
}

consteval TreeFault positional_only_set() {
  // Without a long or short name this is a positional, yet set_true takes no word from the command
  // line. It has a value name, so that rule is not the one broken.
  const Arg args[] = {
      {.id = "on", .value_name = "ON", .kind = ValueKind::boolean, .action = Action::set_true}};
  return fault_with_args(args);
}

consteval TreeFault value_without_name() {
  // The action is left at its default, which takes a value, so the missing value name is the
  // fault.
  const Arg args[] = {{.id = "name", .long_name = "name"}};
  return fault_with_args(args);
}

consteval TreeFault default_out_of_kind() {
  // 4294967296 is 2 to the power 32, one more than the largest u32. The text is made of digits
  // throughout, so the check has to consider the range and not just the characters.
  const Arg args[] = {{.id = "count",
                       .long_name = "count",
                       .value_name = "N",
                       .kind = ValueKind::u32,
                       .default_value = "4294967296"}};
  return fault_with_args(args);
}

consteval TreeFault boolean_with_value() {
  // The value name is present, so what remains wrong is the action, left at its default instead of
  // set_true.
  const Arg args[] = {{.id = "b", .long_name = "b", .value_name = "B", .kind = ValueKind::boolean}};
  return fault_with_args(args);
}

consteval TreeFault only_set_text() {
  const Arg args[] = {{.id = "quiet", .long_name = "quiet", .action = Action::set_true}};
  return fault_with_args(args);
}

consteval TreeFault list_positional_keeping_one() {
  // Several words are accepted, but the default action would keep a single value.
  const Arg args[] = {{.id = "items", .value_name = "ITEMS", .multiple = true}};
  return fault_with_args(args);
}

consteval TreeFault number_list() {
  const Arg args[] = {{.id = "sizes",
                       .long_name = "size",
                       .value_name = "SIZE",
                       .kind = ValueKind::u64,
                       .action = Action::append}};
  return fault_with_args(args);
}

// One argument more than a command may have: the flags f00 to f64.
consteval TreeFault too_many_args() {
  // One slot more than the limit, 65 in all. The last index is 64, which is why the message names
  // f64.
  std::array<Arg, cmdline::max_args + 1> args{};
  for (std::size_t i = 0; i < args.size(); ++i)
    args[i] = flag(engine_test::f_names[i], engine_test::f_names[i]);
  const Command subs[] = {{.name = "one", .args = args}};
  return fault_with_subcommands(subs);
}

// A chain of single subcommands from `demo` down, `levels` commands long, the root included:
// demo s01 s02 ...
consteval TreeFault chain_of(std::size_t levels) {
  // Has room for one level beyond the limit, the longest chain asked for here. A larger `levels`
  // would index past the array, which stops constant evaluation.
  std::array<Command, cmdline::max_depth + 1> chain{};
  // The test comes before the decrement, so k runs from levels - 1 down to 0 and each command is
  // filled in before its parent views it. The deepest gets an empty list. With 17 levels the path
  // reads demo, s01 and so on to s16.
  for (std::size_t k = levels; k-- > 0;)
    chain[k] = Command{.name = k == 0 ? "demo" : engine_test::s_names[k],
                       .subcommands = k + 1 < levels ? cmdline::ListView<const Command>(&chain[k + 1], 1)
                                                     : cmdline::ListView<const Command>()};
  return find_tree_fault(chain[0]);
}

// An alias equal to the main name of a sibling. The message blames `two`, the later command, and
// names `one` as the owner.
constexpr std::string_view sibling_aliases[] = {"one"};
consteval TreeFault sibling_alias() {
  const Command subs[] = {{.name = "one"}, {.name = "two", .aliases = sibling_aliases}};
  return fault_with_subcommands(subs);
}

constexpr std::string_view aliases_twice[] = {"uno", "uno"};
consteval TreeFault own_alias_twice() {
  const Command subs[] = {{.name = "one", .aliases = aliases_twice}};
  return fault_with_subcommands(subs);
}

// The clash comes through an alias, which shows that the reserved name is checked against more
// than a command's main name.
constexpr std::string_view help_aliases[] = {"help"};
consteval TreeFault named_help() {
  const Command subs[] = {{.name = "one", .aliases = help_aliases}};
  return fault_with_subcommands(subs);
}

consteval TreeFault fault_deep_down() {
  const Arg args[] = {flag("all", "all"), flag("all", "every")};
  // The broken command sits two levels below the root, and the message must spell out the path to
  // it: demo two leaf.
  const Command leaves[] = {{.name = "leaf", .args = args}};
  const Command subs[] = {{.name = "one"}, {.name = "two", .subcommands = leaves}};
  return fault_with_subcommands(subs);
}

// The rule is text for failure output, so that a mismatch says which row of the table it came
// from.
struct Case {
  std::string_view rule;
  TreeFault fault;
  std::string_view message;
};

// Being constexpr, the table has its faults computed by the compiler and stored as plain data. A
// new rule needs a builder above and a row here with the exact message.
constexpr Case cases[] = {
    {"ids are unique", id_twice(), "demo one: argument all: the id is declared twice"},
    {"ids are given", id_missing(), "demo one: argument number 2 has no id"},
    {"long flags are unique", long_flag_twice(),
     "demo one: argument every: the long flag --all is also the flag of argument all"},
    {"short flags are unique", short_flag_twice(),
     "demo one: argument any: the short flag -a is also the flag of argument all"},
    {"no long flag is a built-in one", built_in_long_flag(),
     "demo one: argument version: the long flag --version is a built-in flag"},
    {"no short flag is a built-in one", built_in_short_flag(),
     "demo one: argument host: the short flag -h is a built-in flag"},
    {"conflicts name declared ids", conflict_with_undeclared(),
     "demo one: argument all: it conflicts with everything, which the command does not declare"},
    {"groups name declared ids", group_with_undeclared(),
     "demo one: group scope lists missing, which the command does not declare"},
    {"no group is required", group_declaring({.id = "scope", .required = true}),
     "demo one: group scope is required, which matching does not enforce"},
    {"no group admits one member only", group_declaring({.id = "scope", .multiple = false}),
     "demo one: group scope admits one member only, which matching does not enforce"},
    {"no required positional after an optional one", required_after_optional(),
     "demo one: argument second: a required positional comes after the optional positional first"},
    {"a list positional comes last", positional_after_list(),
     "demo one: argument last: a positional comes after items, which takes every word that is left"},
    {"only a list positional is trailing", trailing_single(),
     "demo one: argument single: only a positional that takes a list can be trailing"},
    {"a positional takes a value", positional_only_set(),
     "demo one: argument on: a positional takes a value, so it cannot be a flag that is only set"},
    {"a value has a value name", value_without_name(),
     "demo one: argument name: it takes a value but has no value name"},
    {"a numeric default is a number of its kind", default_out_of_kind(),
     "demo one: argument count: the default 4294967296 is not a number of its kind"},
    {"a boolean takes no value", boolean_with_value(),
     "demo one: argument b: a boolean takes no value, so its action is set_true"},
    {"only a boolean is only set", only_set_text(),
     "demo one: argument quiet: a flag that is only set is a boolean"},
    {"a positional of several words keeps them all", list_positional_keeping_one(),
     "demo one: argument items: a positional that takes several words keeps them all, so its action is "
     "append"},
    {"a list holds text", number_list(),
     "demo one: argument sizes: an argument that keeps every value holds text"},
    {"a command has at most 64 arguments", too_many_args(),
     "demo one: argument f64: a command has at most 64 arguments"},
    {"commands nest at most 16 levels", chain_of(cmdline::max_depth + 1),
     "demo s01 s02 s03 s04 s05 s06 s07 s08 s09 s10 s11 s12 s13 s14 s15 s16: commands nest deeper than 16 "
     "levels"},
    {"sibling names are unique, aliases included", sibling_alias(),
     "demo two: the name one is also a name of demo one"},
    {"a command's own names are unique", own_alias_twice(), "demo one: the name uno is given twice"},
    {"no subcommand is called help", named_help(), "demo one: the name help is the built-in help subcommand"},
    {"faults are found at any depth", fault_deep_down(),
     "demo two leaf: argument all: the id is declared twice"},
};

TEST(TreeCheck, EachBrokenRuleIsNamedWithItsCommandAndArgument) {
  for (const Case& c : cases) {
    EXPECT_EQ(c.fault.view(), c.message) << c.rule;
    // none() is checked beside the text because the two are separate ways to ask about a fault and
    // must agree.
    EXPECT_FALSE(c.fault.none()) << c.rule;
  }
}

// The compiler shows a fault as lines (FaultLines): each full width and free of NUL up to its
// end, which is how clang shows it as text, and together every character of the fault, even the
// longest a TreeFault holds, broken after words of the length that uses the most lines.
TEST(TreeCheck, TheBuildShowsEveryFaultWhole) {
  using cmdline::FaultLines;
  TreeFault longest{};
  // Fills the array except for its last character, which stays NUL from the initialisation. Index
  // 24, 49 and so on get a blank, so the text is a run of words of 24 letters each.
  for (; longest.size < sizeof longest.text - 1; ++longest.size)
    longest.text[longest.size] = longest.size % 25 == 24 ? ' ' : 'w';
  // Breaking a text into lines pads them with blanks and may drop the blank at a break, so both
  // sides are compared with blanks removed.
  const auto without_spaces = [](std::string_view text) {
    std::string out;
    for (const char c : text)
      if (c != ' ') out += c;
    return out;
  };
  for (const TreeFault& fault : {cases[0].fault, cases[std::size(cases) - 1].fault, longest}) {
    const FaultLines lines = cmdline::fault_lines(fault.view());
    std::string shown;
    for (const auto& line : lines.line) {
      const std::string_view text(line, FaultLines::width);
      // A line that starts with NUL was not needed for this fault.
      if (text.front() == '\0') continue;
      EXPECT_EQ(text.find('\0'), std::string_view::npos) << text;
      // Each line has one character beyond its width, which must hold the NUL that ends it as a C
      // string.
      EXPECT_EQ(line[FaultLines::width], '\0') << text;
      shown += text;
    }
    EXPECT_EQ(without_spaces(shown), without_spaces(fault.view()));
  }
  // A line breaks after a word that leaves it 24 characters or more, and is padded to its width.
  const FaultLines lines = cmdline::fault_lines(longest.view());
  // The width is 34. The first word and its blank take 25 columns, the next word of 24 does not
  // fit in the remaining 9, so the line ends after the first word with 10 blanks of padding.
  EXPECT_EQ(std::string_view(lines.line[0], FaultLines::width), std::string(24, 'w') + std::string(10, ' '));
  // A rest that fits a line whole is not broken, even with a blank in its last columns.
  const FaultLines one = cmdline::fault_lines(std::string(30, 'w') + " end");
  EXPECT_EQ(std::string_view(one.line[0], FaultLines::width), std::string(30, 'w') + " end");
  EXPECT_EQ(one.line[1][0], '\0');
  // Breaking after the first word would leave a line of 23 characters, one too few, so the second
  // word is split instead: 23 letters, a blank and 10 letters fill the 34 columns.
  const FaultLines unbroken = cmdline::fault_lines(std::string(23, 'w') + " " + std::string(20, 'w'));
  EXPECT_EQ(std::string_view(unbroken.line[0], FaultLines::width),
            std::string(23, 'w') + " " + std::string(10, 'w'));
}

// A fault longer than a TreeFault holds (names can be of any length) is cut to its start, and
// the array still ends in NUL, as a C string.
TEST(TreeCheck, AFaultTooLongToHoldIsCutToItsStart) {
  // The id must be longer than a TreeFault can hold for the cut to happen, so it has to grow if
  // that array does. It is known at run time, so find_tree_fault must remain callable outside
  // constant evaluation.
  const std::string id(300, 'x');
  const Arg args[] = {flag(id, "a"), flag(id, "b")};
  const TreeFault fault = find_tree_fault(Command{.name = "demo", .args = args});
  const std::string whole = "demo: argument " + id + ": the id is declared twice";
  // One character of the array is kept for the closing NUL, so the longest message is one shorter
  // than the array.
  EXPECT_EQ(fault.view(), std::string_view(whole).substr(0, sizeof fault.text - 1));
  EXPECT_EQ(fault.text[sizeof fault.text - 1], '\0');
}

// Trees at the very bounds.

consteval TreeFault defaults_and_lists() {
  // The default is 2 to the power 64 minus 1, the largest u64. The order is also the tightest
  // allowed: required first, then one with a default, then an optional list at the end.
  const Arg args[] = {
      positional("first", true),
      {.id = "size", .value_name = "SIZE", .kind = ValueKind::u64, .default_value = "18446744073709551615"},
      positional("rest", false, true)};
  return fault_with_args(args);
}

TEST(TreeCheck, TreesThatKeepTheRulesHaveNoFault) {
  // Declaring the results constexpr makes the compiler do the checks, as in a real build; the
  // expectations then look at the stored outcome.
  constexpr auto engine_tree = find_tree_fault(engine_test::root);
  EXPECT_EQ(engine_tree.view(), "") << "the engine's test grammar, with a command of 64 arguments";
  // One level fewer than the chain in the table of faults, so the two together fix the limit from
  // both sides.
  constexpr auto deepest = chain_of(cmdline::max_depth);
  EXPECT_EQ(deepest.view(), "");
  constexpr auto with_defaults = defaults_and_lists();
  EXPECT_EQ(with_defaults.view(), "");
  EXPECT_TRUE(engine_tree.none() && deepest.none() && with_defaults.none());
}

}  // namespace
