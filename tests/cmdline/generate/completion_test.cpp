// The completion scripts the generators write, for a small tree made to be awkward
// (awkward_tree.hpp). Each script runs in its real shell (through tests/shell/complete.sh); a
// test is skipped when its shell is not installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "awkward_tree.hpp"
#include "cmdline/command.hpp"
#include "cmdline/generate/completion.hpp"
#include "cmdline/generate/shell_text.hpp"
#include "generated_files.hpp"

namespace {

using cmdline::Command;
using test_support::Generated;
using namespace test_support::awkward;
namespace fs = std::filesystem;

std::vector<std::string> sorted(std::vector<std::string> words) {
  std::ranges::sort(words);
  return words;
}

struct Case {
  std::string line;
  std::vector<std::string> expected;
};

// What every shell must offer: the lines walk flags with their values (separate, attached,
// clustered), aliases, hidden commands, help, positionals and a trailing positional.
const std::vector<Case> cases = {
    {"demo ", {"copy", "remote", "run", "help"}},
    {"demo -", {"-c", "--color", "-v", "--verbose", "-I", "--include", "-h", "--help", "-V", "--version"}},
    {"demo -v --", {"--color", "--include", "--help", "--version"}},
    {"demo -I a", {"alpha.txt"}},
    {"demo --include ", {"alpha.txt", "beta.md", "sub"}},
    {"demo -vc ", {}},
    {"demo -Isub ", {"copy", "remote", "run", "help"}},
    {"demo --color red r", {"remote", "run"}},
    {"demo --color=red r", {"remote", "run"}},
    {"demo cp a", {"alpha.txt"}},
    {"demo copy alpha.txt b", {"beta.md"}},
    {"demo copy -f --", {"--help"}},
    {"demo copy --dry-run -", {"--help", "-h"}},
    {"demo secret --", {"--token", "--help"}},
    {"demo remote ", {"add", "remove", "help"}},
    {"demo help ", {"copy", "remote", "run", "help"}},
    {"demo help remote ", {"add", "remove", "help"}},
    {"demo help copy ", {}},
    {"demo help remote -", {}},
    {"demo remote add origin ", {}},
    {"demo run prog --", {"--env", "--help"}},
    {"demo run prog a", {"alpha.txt"}},
    {"demo run prog alpha.txt --", {}},
    {"demo run prog --env X --", {"--env", "--help"}},
};

// Hidden commands and aliases are never offered, whatever the shell matches loosely.
const std::vector<Case> never_offered = {
    {"demo s", {"secret"}},
    {"demo c", {"cp"}},
};

void expect_completions(std::string_view shell, const std::vector<std::vector<std::string>>& results,
                        const std::vector<Case>& exact, const std::vector<Case>& never) {
  for (std::size_t i = 0; i < exact.size(); ++i)
    EXPECT_EQ(sorted(results[i]), sorted(exact[i].expected)) << shell << ": '" << exact[i].line << "<TAB>'";
  for (std::size_t i = 0; i < never.size(); ++i)
    for (const auto& word : never[i].expected)
      EXPECT_EQ(std::ranges::count(results[exact.size() + i], word), 0)
          << shell << ": '" << never[i].line << "<TAB>' offers " << word;
}

std::vector<std::string> lines_of_cases() {
  std::vector<std::string> lines;
  for (const auto* table : {&cases, &never_offered})
    for (const auto& c : *table) lines.push_back(c.line);
  return lines;
}

TEST_F(Generated, BashCompletesWhatTheParserAccepts) {
  const auto script = write("demo.bash", cmdline::generate::bash_completion(demo));
  // Alone, and with bash-completion loaded (which brings its own file-name completion).
  for (const std::string_view shell : {"bash", "bash-completion"}) {
    const auto results = complete(shell, script, lines_of_cases());
    if (!results) GTEST_SKIP() << shell << " is not installed";
    expect_completions(shell, *results, cases, never_offered);
  }
}

TEST_F(Generated, FishCompletesWhatTheParserAcceptsWithDescriptions) {
  const auto script = write("demo.fish", cmdline::generate::fish_completion(demo));
  const auto results = complete("fish", script, lines_of_cases());
  if (!results) GTEST_SKIP() << "fish is not installed";
  expect_completions("fish", *results, cases, never_offered);

  const auto described = complete("fish", script, {"demo c", "demo --col", "demo re"}, "-d");
  ASSERT_TRUE(described);
  EXPECT_EQ((*described)[0], std::vector<std::string>{"copy\t" + std::string(hostile)});
  EXPECT_EQ((*described)[1], std::vector<std::string>{"--color\t" + std::string(hostile)});
  EXPECT_EQ((*described)[2], std::vector<std::string>{"remote\t" + std::string(remote_about_shown)});
}

TEST_F(Generated, ZshCompletesWhatTheParserAcceptsWithDescriptions) {
  const auto script = write("_demo", cmdline::generate::zsh_completion(demo));
  const auto results = complete("zsh", script, lines_of_cases());
  if (!results) GTEST_SKIP() << "zsh is not installed";
  expect_completions("zsh", *results, cases, never_offered);

  // zsh shows a description after the match, padded: each must end in the text, unchanged.
  const auto described = complete("zsh", script, {"demo co", "demo --col", "demo rem"}, "-d");
  ASSERT_TRUE(described);
  for (const auto& [matches, text] :
       {std::pair{(*described)[0], hostile}, std::pair{(*described)[1], hostile},
        std::pair{(*described)[2], remote_about_shown}}) {
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_TRUE(matches[0].ends_with(text)) << matches[0];
  }

  // Where there is nothing to offer zsh shows the value's name or the positional's help:
  // exactly as written.
  const auto messages = complete("zsh", script, {"demo secret --token ", "demo secret "}, "-m");
  ASSERT_TRUE(messages);
  EXPECT_EQ((*messages)[0], std::vector<std::string>{std::string(token_value_name)});
  EXPECT_EQ((*messages)[1], std::vector<std::string>{std::string(scope_help)});
}

// A program whose name is no shell identifier: each script still completes it, zsh from a
// file named after the program as its own completion files are.
TEST_F(Generated, EveryShellCompletesAProgramWhoseNameIsNoIdentifier) {
  static constexpr Arg args[] = {
      {.id = "all", .long_name = "all", .short_name = 'a', .action = Action::set_true}};
  static constexpr Command subcommands[] = {{.name = "sub", .about = "A subcommand"}};
  static constexpr Command tool{
      .name = "my-tool.v2", .version = "1", .args = args, .subcommands = subcommands};
  const std::vector<Case> lines = {
      {"my-tool.v2 ", {"sub", "help"}},
      {"my-tool.v2 -", {"-a", "--all", "-h", "--help", "-V", "--version"}},
      {"my-tool.v2 sub --", {"--help"}},
  };
  std::vector<std::string> typed;
  for (const auto& c : lines) typed.push_back(c.line);
  const std::pair<std::string_view, fs::path> scripts[] = {
      {"bash", write("my-tool.v2.bash", cmdline::generate::bash_completion(tool))},
      {"zsh", write("_my-tool.v2", cmdline::generate::zsh_completion(tool))},
      {"fish", write("my-tool.v2.fish", cmdline::generate::fish_completion(tool))},
  };
  for (const auto& [shell, script] : scripts) {
    const auto results = complete(shell, script, typed);
    if (!results) continue;  // the shell is not installed
    expect_completions(shell, *results, lines, {});
  }
}

// A function name keeps each letter, digit and underscore of the program's name, whatever
// its place in its range, and nothing else: the characters just outside each range become _.
TEST(ShellText, FunctionNamesKeepLettersDigitsAndUnderscores) {
  EXPECT_EQ(cmdline::generate::detail::identifier("azAZ09_"), "azAZ09_");
  EXPECT_EQ(cmdline::generate::detail::identifier("`{@[/:"), "______");
  EXPECT_EQ(cmdline::generate::detail::identifier("my-tool.v2"), "my_tool_v2");
}

}  // namespace
