// What each command does to the world and who runs it, pinned command by command, so that a
// changed judgement is an edit of this table too; and the form an effect is declared in.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "cli/effect.hpp"
#include "cli/record_table.hpp"

namespace tavrin {

// The four hints a host reads, for a failure's message.
void PrintTo(const Effect& effect, std::ostream* out) {
  *out << "{read_only " << effect.read_only() << ", destructive " << effect.destructive() << ", idempotent "
       << effect.idempotent() << ", open_world " << effect.open_world() << "}";
}

namespace {

using enum Change;
using enum Repeat;
using enum Reach;

struct Judgement {
  Effect effect;
  Caller caller = Caller::anyone;
};

const Effect reads_here = Effect::reads(own_machine);
const Effect untold = Effect::unknown();

// Every command, `live` and its subcommands among them, by its path as typed after `tavrin`.
// clang-format off
const std::map<std::string, Judgement> judged = {
    {"setup",                {Effect::writes(only_adds, may_change_more, own_machine)}},
    {"poll",                 {Effect::writes(may_destroy, may_change_more, own_machine)}},
    {"send",                 {Effect::writes(only_adds, may_change_more, own_machine)}},
    {"ring",                 {Effect::writes(only_adds, may_change_more, own_machine)}},
    {"list",                 {reads_here}},
    {"whoami",               {reads_here}},
    {"stop",                 {Effect::writes(may_destroy, changes_nothing_more, own_machine)}},
    {"reply",                {Effect::writes(only_adds, may_change_more, own_machine)}},
    {"cleanup-session",      {Effect::writes(may_destroy, changes_nothing_more, open_world)}},
    {"gsd-setup",            {untold}},
    {"reboot",               {untold}},
    {"signoff",              {untold}},
    {"stash",                {untold}},
    {"session-resume",       {untold}},
    {"plugin-session-start", {untold, Caller::hook}},
    {"sync-pull-async",      {Effect::writes(may_destroy, changes_nothing_more, open_world), Caller::spawned}},
    {"psyche-sync-setup",    {Effect::writes(may_destroy, changes_nothing_more, open_world)}},
    {"hook-subagent-start",  {untold, Caller::hook}},
    {"hook-subagent-stop",   {untold, Caller::hook}},
    {"_psyche-wrapper",      {untold, Caller::spawned}},
    {"_spine-wrapper",       {untold, Caller::spawned}},
    {"_touch-wrapper",       {untold, Caller::spawned}},
    {"hook-check",           {untold, Caller::hook}},
    {"hook-idle",            {untold, Caller::hook}},
    {"hook-prompt",          {untold, Caller::hook}},
    {"_echo-commune",        {untold, Caller::spawned}},
    {"live",                 {untold}},
    {"new-alarm",            {Effect::writes(only_adds, may_change_more, own_machine)}},
    {"version-remind",       {untold}},
    {"list-working",         {reads_here}},
    {"doctor",               {Effect::writes(may_destroy, changes_nothing_more, open_world)}},
    {"live start",           {Effect::writes(only_adds, may_change_more, open_world)}},
    {"live stop",            {Effect::writes(may_destroy, changes_nothing_more, own_machine)}},
    {"live list",            {reads_here}},
    {"live commune",         {Effect::writes(only_adds, may_change_more, open_world)}},
    {"live pulse-wait",      {untold}},
    {"live list-psyches",    {reads_here}},
    {"live psyche-download", {untold}},
    {"live clear-psyche",    {Effect::writes(may_destroy, changes_nothing_more, own_machine)}},
    {"live suppress-drift",  {Effect::writes(only_adds, changes_nothing_more, own_machine)}},
    {"live revive",          {Effect::writes(only_adds, may_change_more, open_world)}},
    {"live boot-spine",      {Effect::writes(only_adds, may_change_more, open_world)}},
    {"live signoff",         {untold}},
    {"live amend-signoff",   {Effect::writes(only_adds, may_change_more, own_machine)}},
    {"live fork",            {Effect::writes(only_adds, may_change_more, open_world)}},
    {"live pick-spec",       {reads_here}},
};
// clang-format on

TEST(Effects, EveryCommandHasTheJudgedEffectAndCaller) {
  std::size_t commands = 0;
  const auto check = [&](const detail::UnionTable& table, const std::string& prefix) {
    for (const detail::RecordTable& record : table.alternatives) {
      ++commands;
      const std::string path = prefix + std::string(record.command->name);
      const auto row = judged.find(path);
      ASSERT_NE(row, judged.end()) << path << " has no row";
      EXPECT_EQ(record.effect, row->second.effect) << path;
      EXPECT_EQ(record.caller, row->second.caller) << path;
    }
  };
  check(detail::commands_table, "");
  check(detail::live_commands_table, "live ");
  EXPECT_EQ(commands, judged.size()) << "a row for a command that is no longer there";
}

// What the form lets a declaration say, as MCP's four hints.
TEST(Effects, TheFormHoldsNoContradiction) {
  for (const Reach reach : {own_machine, open_world}) {
    const Effect reads = Effect::reads(reach);
    EXPECT_TRUE(reads.read_only());
    EXPECT_FALSE(reads.destructive()) << "what only reads destroys nothing";
    EXPECT_TRUE(reads.idempotent()) << "reading again changes nothing more";
    EXPECT_EQ(reads.open_world(), reach == open_world);
  }
  const Effect adds = Effect::writes(only_adds, changes_nothing_more, own_machine);
  EXPECT_FALSE(adds.read_only());
  EXPECT_FALSE(adds.destructive());
  EXPECT_TRUE(adds.idempotent());
  EXPECT_FALSE(adds.open_world());
  EXPECT_NE(adds, Effect::writes(only_adds, may_change_more, own_machine));
  // Where the texts tell nothing, MCP's defaults for a tool without annotations.
  EXPECT_FALSE(untold.read_only());
  EXPECT_TRUE(untold.destructive());
  EXPECT_FALSE(untold.idempotent());
  EXPECT_TRUE(untold.open_world());
}

}  // namespace
}  // namespace tavrin
