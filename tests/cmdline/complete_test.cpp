// Completion judged by the parser: at every state a grammar reaches, what complete offers for
// the word being typed (empty, cut inside a word, or typed in full) is exactly what leads to an
// accepted line; and a few answers pinned where their form matters.

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "awkward_tree.hpp"
#include "case_table.hpp"
#include "cli/cli.hpp"
#include "cmdline/complete.hpp"
#include "completion_oracle.hpp"

namespace {

using test_support::completion::Line;
using test_support::completion::Oracle;
using test_support::completion::Token;

const cmdline::Command tavrin_root = tavrin::Cli::build_command();

// Words the parser takes in full that also begin names it offers: an alias and a hidden
// command, each the start of a listed command's name, must come back beside those names.
constexpr std::string_view list_aliases[] = {"l"};
constexpr cmdline::Command prefix_commands[] = {
    {.name = "list", .about = "Lists", .aliases = list_aliases},
    {.name = "log", .about = "Logs"},
    {.name = "lo", .about = "Logs, as it was once called", .hidden = true},
};
constexpr cmdline::Command prefix_root{.name = "prefixes",
                                       .about = "Names that begin others",
                                       .subcommands = prefix_commands,
                                       .subcommand_required = true};

// Lines the grammar can be at: every line of up to two words from the alphabet of the command
// each reaches that the parser does not refuse, and from each of those a few longer ones, the
// word added chosen by turns, up to five words.
std::vector<Line> states(const Oracle& oracle) {
  std::vector<Line> found{{}};
  std::set<Line> seen{{}};
  for (std::size_t at = 0; at < found.size(); ++at) {
    const Line line = found[at];
    if (line.size() == 5) continue;
    if (oracle.shows_whatever_follows(line)) continue;
    const auto tokens = test_support::completion::alphabet(oracle.reached(line));
    std::size_t taken = 0;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      // Past two words, three extensions, starting at a place that moves with the line.
      const std::size_t pick = line.size() < 2 ? k : (k + at) % tokens.size();
      if (line.size() >= 2 && taken == 3) break;
      Line longer = line;
      longer.push_back(tokens[pick].word);
      const auto result = oracle.parse(longer);
      if (!result && Oracle::dead(longer, result.error())) continue;
      if (!seen.insert(longer).second) continue;
      found.push_back(std::move(longer));
      ++taken;
    }
  }
  return found;
}

// The words typed at a state: none yet, and each word of the alphabet cut after one, two and
// three bytes, before its last byte, and whole.
std::set<std::string> typed_words(const Oracle& oracle, const Line& line) {
  std::set<std::string> typed{""};
  for (const Token& token : test_support::completion::alphabet(oracle.reached(line))) {
    const std::string& word = token.word;
    for (const std::size_t cut :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, word.size() - 1, word.size()})
      if (cut >= 1 && cut <= word.size()) typed.insert(word.substr(0, cut));
  }
  return typed;
}

struct Tree {
  const char* name;
  const cmdline::Command* root;
  friend void PrintTo(const Tree& tree, std::ostream* out) { *out << tree.name; }
};

void agrees_with_parser_at_every_state(const Tree& param) {
  const cmdline::Command& root = *param.root;
  const Oracle oracle(root);
  std::size_t checked = 0;
  const std::vector<Line> lines = states(oracle);
  testing::Test::RecordProperty("states", static_cast<int>(lines.size()));
  for (const Line& line : lines) {
    for (const std::string& current : typed_words(oracle, line)) {
      ++checked;
      for (const std::string& problem :
           test_support::completion::disagreements(root, oracle, line, current)) {
        std::string shown;
        for (const auto& word : line) shown += "[" + word + "] ";
        ADD_FAILURE() << shown << "typing [" << current << "]: " << problem;
      }
    }
  }
  EXPECT_GT(checked, 100u);
  testing::Test::RecordProperty("lines_typed", static_cast<int>(checked));
}

[[maybe_unused]] const bool trees_at_every_state = test_support::register_cases(
    "Trees/AgreesWithParser", "AtEveryState",
    std::vector<Tree>{Tree{"awkward", &test_support::awkward::demo}, Tree{"tavrin", &tavrin_root},
                      Tree{"prefixes", &prefix_root}},
    [](const auto& info) { return std::string(info.param.name); }, agrees_with_parser_at_every_state);

}  // namespace
