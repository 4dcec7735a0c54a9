// Repairs on the tavrin grammar, over every single-edit typo (a letter deleted, inserted,
// replaced, or two neighbours swapped) of each command and long flag name in the example lines,
// and in those lines with an alias in place of its command: every repair offered is accepted,
// and the first one means what the untouched line meant for nearly every typo.

#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/repair.hpp"
#include "examples/examples.hpp"

namespace tavrin {
namespace {

using Line = std::vector<std::string>;  // the words after the program path

std::expected<Cli, ParseError> parse_line(const Line& line) {
  std::vector<std::string_view> words{"tavrin"};
  words.insert(words.end(), line.begin(), line.end());
  return Cli::parse_argv(std::span<const std::string_view>(words));
}

// The example lines, and each with an alias of its command in place of the command's name.
std::vector<Line> corpus() {
  const cmdline::Command root = Cli::build_command();
  std::vector<Line> lines;
  for (const RecordExample& example : examples()) {
    const Line line(example.words.begin(), example.words.end());
    lines.push_back(line);
    for (const cmdline::Command& command : root.subcommands)
      if (command.name == line.front())
        for (const std::string_view alias : command.aliases) {
          Line aliased = line;
          aliased.front() = alias;
          lines.push_back(aliased);
        }
  }
  return lines;
}

// Where the names of a line stand: its command words, and the name of each long flag before a
// `--`, as the position of the word and where the name starts and ends in it.
struct Name {
  std::size_t word;
  std::size_t begin;
  std::size_t end;
};

std::vector<Name> names_of(const Line& line) {
  const cmdline::Command root = Cli::build_command();
  std::vector<Name> names;
  const cmdline::Command* command = &root;
  std::size_t w = 0;
  for (bool descending = true; w < line.size() && descending;) {
    descending = false;
    for (const cmdline::Command& sub : command->subcommands)
      if (sub.answers_to(line[w])) {
        names.push_back({w, 0, line[w].size()});
        command = &sub;
        descending = true;
        ++w;
        break;
      }
  }
  for (; w < line.size() && line[w] != "--"; ++w)
    if (line[w].starts_with("--")) names.push_back({w, 2, std::min(line[w].find('='), line[w].size())});
  return names;
}

// Every word one edit away from `name`, other than `name`.
std::set<std::string> typos_of(const std::string& name) {
  constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz-";
  std::set<std::string> typos;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    for (const char c : letters) typos.insert(name.substr(0, i) + c + name.substr(i));
    if (i == name.size()) break;
    typos.insert(name.substr(0, i) + name.substr(i + 1));
    for (const char c : letters) typos.insert(name.substr(0, i) + c + name.substr(i + 1));
    if (i + 1 < name.size()) {
      std::string swapped = name;
      std::swap(swapped[i], swapped[i + 1]);
      typos.insert(swapped);
    }
  }
  typos.erase(name);
  return typos;
}

bool accepted(const std::expected<Cli, ParseError>& parsed) {
  return parsed || cmdline::is_requested_display(parsed.error().kind);
}

TEST(RepairCorpus, RepairsParseAndTheFirstMeansTheUntouchedLine) {
  const cmdline::Command root = Cli::build_command();
  std::size_t refused = 0, repaired = 0, meaning_kept = 0;
  std::size_t alias_typos = 0, alias_repaired = 0, alias_meaning_kept = 0;  // of aliases, among them
  std::vector<std::string> lost;
  for (const Line& line : corpus()) {
    const auto meant = parse_line(line);
    ASSERT_TRUE(meant.has_value()) << testing::PrintToString(line);
    for (const Name& name : names_of(line)) {
      const std::string& word = line[name.word];
      const bool alias = name.word == 0 && !Commands::is_command_name(word);
      for (const std::string& typo : typos_of(word.substr(name.begin, name.end - name.begin))) {
        Line typed = line;
        typed[name.word] = word.substr(0, name.begin) + typo + word.substr(name.end);
        const auto parsed = parse_line(typed);
        if (parsed) continue;  // another name: a line of its own
        ++refused;
        alias_typos += alias ? 1 : 0;
        std::vector<std::string_view> words{"tavrin"};
        words.insert(words.end(), typed.begin(), typed.end());
        const auto repairs = cmdline::repairs(root, words, parsed.error());
        ASSERT_LE(repairs.size(), cmdline::max_repairs);
        for (const Line& repair : repairs)
          ASSERT_TRUE(accepted(parse_line(repair)))
              << testing::PrintToString(typed) << " -> " << testing::PrintToString(repair);
        if (repairs.empty()) continue;
        ++repaired;
        alias_repaired += alias ? 1 : 0;
        if (parse_line(repairs.front()) == meant) {
          ++meaning_kept;
          alias_meaning_kept += alias ? 1 : 0;
        } else if (lost.size() < 10) lost.push_back(testing::PrintToString(typed));
      }
    }
  }
  const double share = 100.0 * static_cast<double>(meaning_kept) / static_cast<double>(refused);
  std::cout << refused << " refused typo lines: " << repaired << " repaired, " << meaning_kept
            << " of them first to what the untouched line meant (" << share << "%); of " << alias_typos
            << " typos of aliases, " << alias_repaired << " repaired, " << alias_meaning_kept
            << " to their command\n";
  for (const std::string& line : lost) std::cout << "  first repair means otherwise: " << line << "\n";
  RecordProperty("typo_lines", static_cast<int>(refused));
  RecordProperty("first_repair_keeps_meaning", static_cast<int>(meaning_kept));
  // What is left: a dash typed before a command's name, which makes it a flag, and a word as
  // near to a name whose line is refused as to the one meant (`livt`: `list`, then `live`).
  EXPECT_GT(refused, 10'000u);
  EXPECT_GE(share, 99.0);
  EXPECT_GT(alias_repaired, 0u);
  EXPECT_EQ(alias_meaning_kept, alias_repaired) << "a typo of an alias is repaired to its command";
}

}  // namespace
}  // namespace tavrin
