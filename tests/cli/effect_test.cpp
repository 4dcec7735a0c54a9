// What each command does to the world and who runs it, as the table of the tool definitions'
// guide states it with its reasons, held against the declarations row by row: the guide's table
// is the one written judgement besides the declarations, so a changed judgement is an edit of
// both. And the form an effect is declared in.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/effect.hpp"
#include "cli/record_table.hpp"

namespace tavrin {

namespace {

// The four hints a host reads, for a failure's message.
std::string shown(const Effect& effect) {
  std::ostringstream out;
  out << "{read_only " << effect.read_only() << ", destructive " << effect.destructive() << ", idempotent "
      << effect.idempotent() << ", open_world " << effect.open_world() << "}";
  return out.str();
}

using enum Change;
using enum Repeat;
using enum Reach;

// The guide that holds the table, from the repository's root.
constexpr std::string_view guide = "docs/tool-definitions.md";
constexpr std::string_view table_heading = "## What each command does to the world";

// What the declarations say of one row's subject: a command, or a call of it with one argument
// that raises its effect (`doctor --fix`).
struct Declared {
  Effect effect;
  Caller caller = Caller::anyone;
  bool hidden = false;
  bool has_row = false;
};

// Every command by its path as typed after `tavrin`, and every raising argument after its
// command's path (`doctor --fix`).
std::map<std::string, Declared> declarations() {
  std::map<std::string, Declared> declared;
  const auto add = [&](const detail::UnionTable& table, const std::string& prefix) {
    for (const detail::RecordTable& record : table.alternatives) {
      const std::string path = prefix + std::string(record.command->name);
      declared.insert({path, {record.effect, record.caller, record.command->hidden}});
      for (const detail::FieldEntry& field : record.fields) {
        if (field.type == detail::MemberType::live_commands || field.raise == Effect::reads(own_machine))
          continue;
        const std::string flag = path + " --" + std::string(record.command->args[field.arg].long_name);
        declared.insert({flag, {record.effect.with(field.raise), record.caller, record.command->hidden}});
      }
    }
  };
  add(detail::commands_table, "");
  add(detail::live_commands_table, "live ");
  return declared;
}

// The cells of a Markdown table row, trimmed: `| a | b |` is {"a", "b"}.
std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row.substr(1));
  for (std::string cell; std::getline(in, cell, '|');) {
    const auto first = cell.find_first_not_of(' ');
    cells.push_back(first == std::string::npos ? ""
                                               : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
  }
  return cells;
}

// The names in backquotes of a cell: "`signoff`, `stash` (hidden)" is {"signoff", "stash"}.
std::vector<std::string> quoted_in(const std::string& cell) {
  std::vector<std::string> names;
  for (std::size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at)) {
    const std::size_t end = cell.find('`', at + 1);
    if (end == std::string::npos) break;
    names.push_back(cell.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return names;
}

// The rows of the guide's table, each with its line number.
std::vector<std::pair<int, std::string>> table_rows() {
  std::ifstream in(std::string(TAVRIN_SOURCE_DIR) + "/" + std::string(guide));
  std::vector<std::pair<int, std::string>> rows;
  bool in_section = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.starts_with("#")) in_section = line == table_heading;
    else if (in_section && line.starts_with("| `")) rows.emplace_back(number, line);
  }
  return rows;
}

TEST(Effects, TheGuidesTableStatesEveryDeclaredEffectAndCaller) {
  std::map<std::string, Declared> declared = declarations();
  const auto rows = table_rows();
  EXPECT_FALSE(rows.empty()) << guide << " holds no table under \"" << table_heading << "\"";
  for (const auto& [number, row] : rows) {
    const std::string where = std::string(guide) + ":" + std::to_string(number) + ": " + row.substr(0, 60);
    const std::vector<std::string> cells = cells_of(row);
    if (cells.size() != 6) {
      ADD_FAILURE() << where << "\n  has " << cells.size() << " cells, not 6";
      continue;
    }
    const auto yes = [&](std::size_t column) { return cells[column] == "yes"; };
    for (std::size_t column = 1; column <= 4; ++column)
      if (cells[column] != "yes" && cells[column] != "no")
        ADD_FAILURE() << where << "\n  column " << column + 1 << " is " << cells[column] << ", not yes or no";
    const std::string& subject = cells[0];
    // The notes after the names: "(hidden, hook)", "(spawned, no tool)".
    const std::string notes = subject.substr(subject.rfind('`') + 1);
    const Caller caller = notes.find("hook") != std::string::npos      ? Caller::hook
                          : notes.find("spawned") != std::string::npos ? Caller::spawned
                                                                       : Caller::anyone;
    const bool hidden = notes.find("hidden") != std::string::npos;
    for (const std::string& name : quoted_in(subject)) {
      const auto found = declared.find(name);
      if (found == declared.end()) {
        ADD_FAILURE() << where << "\n  names `" << name
                      << "`, which is no command, nor an argument that raises its command's effect";
        continue;
      }
      Declared& it = found->second;
      if (it.has_row) ADD_FAILURE() << where << "\n  names `" << name << "` a second time";
      it.has_row = true;
      const bool hints_match = it.effect.read_only() == yes(1) && it.effect.destructive() == yes(2) &&
                               it.effect.idempotent() == yes(3) && it.effect.open_world() == yes(4);
      if (!hints_match)
        ADD_FAILURE() << where << "\n  says of `" << name << "` reads only " << cells[1] << ", destroys "
                      << cells[2] << ", again nothing more " << cells[3] << ", beyond the machine "
                      << cells[4] << "; its declaration says " << shown(it.effect);
      if (it.caller != caller || it.hidden != hidden)
        ADD_FAILURE() << where << "\n  says of `" << name << "` hidden " << hidden << ", caller "
                      << static_cast<int>(caller) << "; its declaration says hidden " << it.hidden
                      << ", caller " << static_cast<int>(it.caller) << " (0 anyone, 1 hook, 2 spawned)";
    }
  }
  for (const auto& [name, it] : declared)
    if (!it.has_row) ADD_FAILURE() << guide << ": the table has no row for `" << name << "`";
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
  const Effect untold = Effect::unknown();
  EXPECT_FALSE(untold.read_only());
  EXPECT_TRUE(untold.destructive());
  EXPECT_TRUE(untold.open_world());
  EXPECT_FALSE(untold.idempotent());
}

// Doing two things in one call: each hint at the larger of the two, whichever comes first.
TEST(Effects, BothTogetherTakeTheLargerOfEachHint) {
  const Effect nothing = Effect::reads(own_machine);
  struct Case {
    Effect a, b, both;
  };
  const Case cases[] = {
      {nothing, Effect::reads(open_world), Effect::reads(open_world)},
      {Effect::reads(open_world), Effect::writes(only_adds, changes_nothing_more, own_machine),
       Effect::writes(only_adds, changes_nothing_more, open_world)},
      {Effect::writes(may_destroy, changes_nothing_more, own_machine),
       Effect::writes(only_adds, may_change_more, own_machine),
       Effect::writes(may_destroy, may_change_more, own_machine)},
      {Effect::unknown(), nothing, Effect::unknown()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.with(c.b), c.both) << shown(c.a) << " with " << shown(c.b);
    EXPECT_EQ(c.b.with(c.a), c.both) << shown(c.b) << " with " << shown(c.a);
  }
  const Effect adds = Effect::writes(only_adds, changes_nothing_more, own_machine);
  EXPECT_EQ(adds.with(nothing), adds) << "only reading on this machine adds nothing";
}

}  // namespace
}  // namespace tavrin
