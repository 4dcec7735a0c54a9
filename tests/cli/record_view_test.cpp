// The field view of records: command words, field names and values, tool names, and that the
// view agrees with the command tree for every command.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  EXPECT_EQ(view.effect, Effect::writes(Change::only_adds, Repeat::may_change_more, Reach::open_world));
  ASSERT_EQ(view.fields.size(), 3U);
  EXPECT_EQ(view.fields[0].name(), "id");
  EXPECT_EQ(std::get<std::string_view>(view.fields[0].value), "ferrox");
  EXPECT_EQ(view.fields[1].name(), "period");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(view.fields[1].value));
  EXPECT_EQ(view.fields[2].name(), "pulse_psyche");
  EXPECT_EQ(std::get<bool>(view.fields[2].value), true);
}

TEST(RecordView, ValuesOfEveryType) {
  const Commands alarm = Commands::NewAlarm{
      .self_id = "me", .time_spec = "5m", .message_file = "dir/b\xFF.txt", .message = {"a", "", "-x"}};
  const RecordView view = view_of(alarm);
  ASSERT_EQ(view.fields.size(), 4U);
  EXPECT_EQ(std::get<std::string_view>(view.fields[2].value), "dir/b\xFF.txt");
  const auto list = std::get<std::span<const std::string>>(view.fields[3].value);
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), (std::vector<std::string>{"a", "", "-x"}));

  const Commands wrapper = Commands::PsycheWrapper{.period = 18446744073709551615U, .gen = 4294967295U};
  const RecordView loop = view_of(wrapper);
  EXPECT_EQ(std::get<std::uint64_t>(loop.fields[1].value), 18446744073709551615U);
  EXPECT_EQ(std::get<std::uint64_t>(loop.fields[2].value), 4294967295U);
}

TEST(RecordView, HiddenCommandsAreNoTools) {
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
  const cmdline::Command root = Cli::build_command();
  std::set<std::vector<std::string_view>> paths;
  for (const Commands& record : one_record_per_command()) {
    const RecordView view = view_of(record);
    EXPECT_TRUE(paths.insert(view.command).second) << "two records with one command";
    const cmdline::Command* command = &root;
    std::vector<const cmdline::Arg*> args;
    bool hidden = false;
    for (const std::string_view word : view.command) {
      const cmdline::Command* next = nullptr;
      for (const cmdline::Command& sub : command->subcommands)
        if (sub.name == word) next = &sub;
      ASSERT_NE(next, nullptr) << word;
      command = next;
      for (const cmdline::Arg& arg : command->args) args.push_back(&arg);
      hidden = hidden || command->hidden;
    }
    EXPECT_EQ(view.hidden, hidden) << view.command[0];
    EXPECT_EQ(view.about, command->about);
    EXPECT_TRUE(command->subcommands.empty()) << view.command[0];
    ASSERT_EQ(view.fields.size(), args.size()) << view.command[0];
    for (std::size_t i = 0; i < args.size(); ++i) {
      const FieldView& field = view.fields[i];
      EXPECT_EQ(field.arg, args[i]);
    }
  }
  std::size_t leaves = 0;
  for (const cmdline::Command& command : root.subcommands)
    leaves += command.subcommands.empty() ? 1 : command.subcommands.size();
  EXPECT_EQ(paths.size(), leaves);
}

}  // namespace
}  // namespace tavrin
