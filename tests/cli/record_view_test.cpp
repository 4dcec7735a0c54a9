// The field view of records: command words, field names and values, tool names, and that the
// view agrees with the command tree for every command. Tool names and their rule (check_tool_names.hpp)
// are checked while compiling; the faults are compared here, so a wrong message shows as a
// failure rather than a build that stops (tests/compile_fail/ shows the build stopping).

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/check_tool_names.hpp"
#include "cli/cli.hpp"
#include "cli/record_view.hpp"

namespace tavrin {
namespace {

using CommandWords = std::vector<std::string_view>;

TEST(RecordView, LiveSubcommandHasBothWordsAndItsFields) {
  const Commands record = Commands::Live{LiveCommands::Start{.id = "ferrox", .pulse_psyche = true}};
  const RecordView view = view_of(record);
  EXPECT_EQ(view.command, (CommandWords{"live", "start"}));
  EXPECT_FALSE(view.hidden);
  EXPECT_EQ(tool_of(view), "live_start");
  // The subcommand's effect, not that of `live`, which tells nothing of its own.
  const Commands list = Commands::Live{LiveCommands::List{}};
  EXPECT_EQ(view_of(list).effect, Effect::reads(Reach::own_machine));
  ASSERT_EQ(view.fields.size(), 3U);
  EXPECT_EQ(view.fields[0].name(), "id");
  EXPECT_EQ(std::get<std::string_view>(view.fields[0].value), "ferrox");
  EXPECT_EQ(view.fields[1].name(), "period");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(view.fields[1].value));
  EXPECT_EQ(view.fields[2].name(), "pulse_psyche");
  EXPECT_EQ(std::get<bool>(view.fields[2].value), true);
}

// A call's effect is its command's with that of each argument it gives that raises it; the
// largest, any call's at most, is that with every such argument.
TEST(RecordView, ACallsEffectIsRaisedOnlyByTheArgumentsItGives) {
  const Effect reads = Effect::reads(Reach::open_world);
  const Effect fixes = Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::open_world);
  const Commands check = Commands::Doctor{};
  const Commands fix = Commands::Doctor{.fix = true};
  EXPECT_EQ(effect_of_call(view_of(check)), reads);
  EXPECT_EQ(effect_of_call(view_of(fix)), fixes);
  EXPECT_EQ(largest_effect(view_of(check)), fixes);
  // A command no argument raises: every call does what it declares.
  const Commands send = Commands::Send{.target = "t", .reply_to = "me", .deferred = true};
  EXPECT_EQ(effect_of_call(view_of(send)), view_of(send).effect);
  EXPECT_EQ(largest_effect(view_of(send)), view_of(send).effect);
}

TEST(RecordView, ValuesOfEveryType) {
  const Commands alarm = Commands::NewAlarm{
      .self_id = "me", .time_spec = "5m", .message_file = "dir/b\xFF.txt", .message = {"a", "", "-x"}};
  const RecordView view = view_of(alarm);
  ASSERT_EQ(view.fields.size(), 4U);
  // The path is viewed as its raw bytes; the 0xFF, which is not valid UTF-8, must not be replaced
  // or escaped.
  EXPECT_EQ(std::get<std::string_view>(view.fields[2].value), "dir/b\xFF.txt");
  const auto list = std::get<std::span<const std::string>>(view.fields[3].value);
  // A span has no equality operator, so the list is copied for the comparison. The empty word and
  // the dash word must both survive.
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"a", "", "-x"}));

  const Commands wrapper = Commands::PsycheWrapper{.period = 18446744073709551615U, .gen = 4294967295U};
  const RecordView loop = view_of(wrapper);
  EXPECT_EQ(std::get<std::uint64_t>(loop.fields[1].value), 18446744073709551615U);
  // The record holds gen as 32 bits, but the view widens it, so both numbers are read as uint64_t.
  EXPECT_EQ(std::get<std::uint64_t>(loop.fields[2].value), 4294967295U);
}

TEST(RecordView, HiddenCommandsAreNoTools) {
  // Default-made records are enough, since being hidden belongs to the command and not to its
  // values.
  for (const Commands& record :
       {Commands{Commands::PsycheWrapper{}}, Commands{Commands::Stash{}}, Commands{Commands::HookCheck{}}}) {
    const RecordView view = view_of(record);
    EXPECT_TRUE(view.hidden) << view.command[0];
    EXPECT_EQ(tool_of(view), std::nullopt) << view.command[0];
  }
}

// Listed in help, but run only by the agent host's hooks or by tavrin itself.
TEST(RecordView, CommandsOnlyHooksOrTavrinRunAreNoTools) {
  for (const auto& [record, caller] : {std::pair{Commands{Commands::PluginSessionStart{}}, Caller::hook},
                                       std::pair{Commands{Commands::SyncPullAsync{}}, Caller::spawned}}) {
    const RecordView view = view_of(record);
    EXPECT_FALSE(view.hidden) << view.command[0];
    EXPECT_EQ(view.caller, caller) << view.command[0];
    EXPECT_EQ(tool_of(view), std::nullopt) << view.command[0];
  }
  const Commands send = Commands::Send{};
  EXPECT_EQ(view_of(send).caller, Caller::anyone);
}

// The view of every command holds the arguments the tree declares for it, in the tree's order:
// the two are derived from one declaration.
TEST(RecordView, AgreesWithTheTreeForEveryCommand) {
  // Must live to the end of the test, as the walk below keeps pointers into this tree.
  const cmdline::Command root = Cli::build_command();
  std::set<std::vector<std::string_view>> paths;
  for (const Commands& record : one_record_per_command()) {
    const RecordView view = view_of(record);
    EXPECT_TRUE(paths.insert(view.command).second) << "two records with one command";
    const cmdline::Command* command = &root;
    std::vector<const cmdline::Arg*> args;
    bool hidden = false;
    // Follows the record's words down from the root and gathers arguments on the way: for "live
    // start", those of live come first, then those of start.
    for (const std::string_view word : view.command) {
      const cmdline::Command* next = nullptr;
      for (const cmdline::Command& sub : command->subcommands)
        if (sub.name == word) next = &sub;
      // Stops here on an unknown word, before the null pointer would be followed.
      ASSERT_NE(next, nullptr) << word;
      command = next;
      for (const cmdline::Arg& arg : command->args) args.push_back(&arg);
      // Once set it stays set, so a command below a hidden one counts as hidden too.
      hidden = hidden || command->hidden;
    }
    EXPECT_EQ(view.hidden, hidden) << view.command[0];
    EXPECT_EQ(view.about, command->about);
    EXPECT_TRUE(command->subcommands.empty()) << view.command[0];
    // Equal sizes are required before the loop indexes both lists.
    ASSERT_EQ(view.fields.size(), args.size()) << view.command[0];
    for (std::size_t i = 0; i < args.size(); ++i) {
      const FieldView& field = view.fields[i];
      // Compares addresses: the field must refer to the very declaration the tree holds, not to an
      // equal copy.
      EXPECT_EQ(field.arg, args[i]);
    }
  }
  std::size_t leaves = 0;
  // A command with subcommands counts as that many leaves and not as one itself. Every path above
  // is distinct and ends at a leaf, so equal totals mean no command lacks a record.
  for (const cmdline::Command& command : root.subcommands)
    leaves += command.subcommands.empty() ? 1 : command.subcommands.size();
  EXPECT_EQ(paths.size(), leaves);
}

using cmdline::Command;

TEST(ToolName, JoinsWordsWithUnderscores) {
  EXPECT_EQ(tool_name(CommandWords{"send"}), "send");
  EXPECT_EQ(tool_name(CommandWords{"cleanup-session"}), "cleanup_session");
  EXPECT_EQ(tool_name(CommandWords{"live", "amend-signoff"}), "live_amend_signoff");
}

// A fault made while compiling, kept as characters a test can read at run time.
struct Fault {
  char text[240]{};
  std::size_t size = 0;
  [[nodiscard]] constexpr std::string_view view() const { return {text, size}; }
};

// The fault of `demo` over the subcommands given.
template <std::size_t N>
consteval Fault fault_of(const Command (&subs)[N]) {
  const std::string text = tool_name_fault(Command{.name = "demo", .subcommands = subs});
  Fault fault{};
  for (const char c : text) fault.text[fault.size++] = c;
  return fault;
}

// `demo a b-c` and `demo a-b c` both flatten to a_b_c.
consteval Fault same_name() {
  const Command below_a[] = {{.name = "b-c"}};
  const Command below_a_b[] = {{.name = "c"}};
  const Command subs[] = {{.name = "a", .subcommands = below_a}, {.name = "a-b", .subcommands = below_a_b}};
  return fault_of(subs);
}

consteval Fault name_with_space() {
  const Command subs[] = {{.name = "say hello"}};
  return fault_of(subs);
}

consteval Fault name_too_long() {
  const Command leaves[] = {{.name = "ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc"}};
  const Command subs[] = {{.name = "bbb", .subcommands = leaves}};
  return fault_of(subs);
}

TEST(ToolName, EachBrokenRuleNamesTheCommand) {
  constexpr Fault same = same_name();
  EXPECT_EQ(same.view(), "demo a-b c: its tool name a_b_c is also that of demo a b-c");
  constexpr Fault space = name_with_space();
  EXPECT_EQ(space.view(), "demo say hello: its tool name say hello is not 1 to 64 letters, digits, _ or -");
  constexpr Fault too_long = name_too_long();  // 65 characters
  EXPECT_EQ(too_long.view(),
            "demo bbb ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc: its tool name "
            "bbb_ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc is not 1 to 64 letters, "
            "digits, _ or -");
}

// Hidden commands, and the commands with subcommands, are no tools; neither is the root.
consteval Fault visible_leaves_only() {
  const Command hidden_below[] = {{.name = "c"}};
  const Command below_a[] = {{.name = "b-c"}};
  const Command subs[] = {{.name = "a", .subcommands = below_a},
                          {.name = "a-b", .subcommands = hidden_below, .hidden = true},
                          {.name = "a_b_c", .hidden = true},
                          {.name = "long name that is hidden", .hidden = true}};
  return fault_of(subs);
}

consteval Fault name_of_64() {
  const Command leaves[] = {{.name = "ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc"}};
  const Command subs[] = {{.name = "bbb-", .subcommands = leaves}};
  return fault_of(subs);
}

TEST(ToolName, TreesThatKeepTheRuleHaveNoFault) {
  constexpr Fault visible = visible_leaves_only();
  EXPECT_EQ(visible.view(), "");
  constexpr Fault longest = name_of_64();
  EXPECT_EQ(longest.view(), "");
  EXPECT_EQ(tool_name_fault(Cli::build_command()), "");
}

}  // namespace
}  // namespace tavrin
