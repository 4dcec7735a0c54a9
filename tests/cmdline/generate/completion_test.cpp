// The completion files the generators write, run in their real shells (through
// tests/shell/complete.sh) against a program that gives a fixed answer of the completion
// protocol and notes how it was asked: each file asks the program named by the root through
// that program's own variable, with the words unquoted, and shows what it answers as the
// shell needs, texts full of shell syntax exactly as written. A test is skipped when its shell
// is missing. What tavrin's own files offer is held against its parser by
// tests/shell/completion_corpus_test.py.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "awkward_tree.hpp"
#include "cmdline/command.hpp"
#include "cmdline/complete.hpp"
#include "cmdline/generate/shell_text.hpp"
#include "generated_files.hpp"

namespace {

using cmdline::Command;
using test_support::lines_of;
using test_support::ProgramsOnPath;
using namespace test_support::awkward;
namespace fs = std::filesystem;

std::vector<std::string> sorted(std::vector<std::string> words) {
  std::ranges::sort(words);
  return words;
}

constexpr std::string_view shells[] = {"bash", "zsh", "fish", "nushell"};

// A program named `name` on PATH that answers with the file `answer` and writes its variable
// and words, one a line, to the file `asked`.
class Answering : public ProgramsOnPath {
 protected:
  void program(const std::string& name) {
    const auto file = bin() / name;
    const std::string variable = cmdline::completion_variable(name);
    std::ofstream(file) << "#!/bin/sh\nprintf '%s\\n' \"$" << variable << "\" \"$@\" >'"
                        << (dir_ / "asked").string() << "'\ncat '" << (dir_ / "answer").string() << "'\n";
    fs::permissions(file, fs::perms::owner_all);
  }
  void answer(const std::string& text) { std::ofstream(dir_ / "answer", std::ios::binary) << text; }
  std::vector<std::string> asked() {
    std::ifstream in(dir_ / "asked");
    return lines_of(std::string(std::istreambuf_iterator<char>(in), {}));
  }
};

std::string field(std::string_view text) { return cmdline::generate::detail::one_line(text); }

TEST_F(Answering, EveryShellShowsNamesAndDescriptionsAsAnswered) {
  program("demo");
  for (const std::string_view shell : shells) {
    const auto file = completion_file(shell, demo);
    for (const std::string word : {"copy", "--color"}) {
      answer("name\t" + word + '\t' + field(hostile) + '\n');
      const auto results = complete(shell, file, {"demo " + word.substr(0, 3)}, shell == "bash" ? "" : "-d");
      if (!results) break;  // the shell is not installed
      const auto& matches = (*results)[0];
      ASSERT_EQ(matches.size(), 1u) << shell;
      if (shell == "bash") {
        EXPECT_EQ(matches[0], word);
        continue;
      }
      EXPECT_TRUE(matches[0].starts_with(word + '\t')) << shell << ": " << matches[0];
      // zsh shows the description after the word, padded; the others as it is.
      EXPECT_TRUE(matches[0].ends_with(hostile)) << shell << ": " << matches[0];
    }
  }
  EXPECT_FALSE(fs::exists(dir_ / "files" / "injected"));
}

// Which names to show is the answer's to decide: a shim shows each one it is given, flags
// before a "-" is typed and names without a description among them. zsh lists flags as
// options, which it shows only once a "-" is typed.
TEST_F(Answering, EveryShellShowsEachNameItIsGiven) {
  program("demo");
  for (const std::string_view shell : shells) {
    const auto file = completion_file(shell, demo);
    answer("name\trun\nname\t--color\tWhen to color\nname\t-c\n");
    const auto all = complete(shell, file, {"demo "});
    if (!all) continue;
    const std::vector<std::string> wanted = shell == "zsh" ? std::vector<std::string>{"run"}
                                                           : std::vector<std::string>{"--color", "-c", "run"};
    EXPECT_EQ(sorted((*all)[0]), wanted) << shell;
  }
}

TEST_F(Answering, FileNamesFollowTheValuesPrefix) {
  program("demo");
  answer("files\t--include=\tDIR\tAdd a directory\n");
  for (const std::string_view shell : shells) {
    const auto results = complete(shell, completion_file(shell, demo),
                                  {"demo --include=a", "demo --include=s"});
    if (!results) continue;
    // bash replaces only what follows the "=", where readline splits the word.
    const std::string front = shell == "bash" || shell == "zsh" ? "" : "--include=";
    EXPECT_EQ((*results)[0], std::vector<std::string>{front + "alpha.txt"}) << shell;
    EXPECT_EQ((*results)[1], std::vector<std::string>{front + "sub"}) << shell;
  }
}

// zsh shows a value's name and help where one is due, exactly as written.
TEST_F(Answering, ZshShowsTheValueThatIsDue) {
  program("demo");
  answer("value\t\t" + std::string(token_value_name) + '\t' + std::string(scope_help) + '\n');
  const auto messages = complete("zsh", completion_file("zsh", demo), {"demo "}, "-m");
  if (!messages) GTEST_SKIP() << "zsh is not installed";
  EXPECT_EQ((*messages)[0],
            std::vector<std::string>{std::string(token_value_name) + ": " + std::string(scope_help)});
}

// The words reach the program without the shell's quoting; bash's is left to readline, which
// complete.sh does not run.
TEST_F(Answering, TheProgramIsAskedWithTheWordsUnquoted) {
  program("demo");
  answer("");
  for (const std::string_view shell : {"zsh", "fish", "nushell"}) {
    const auto results = complete(shell, completion_file(shell, demo), {"demo 'a b' \"c d\" e x"});
    if (!results) continue;
    const std::string variable(shell);
    EXPECT_EQ(asked(), (std::vector<std::string>{variable, "a b", "c d", "e", "x"})) << shell;
  }
}

// A program whose name is no shell identifier: each file still completes it, through its own
// variable, zsh from a file named after the program as its own completion files are.
TEST_F(Answering, EveryShellAsksAProgramWhoseNameIsNoIdentifier) {
  static constexpr Command tool{.name = "my-tool.v2", .version = "1"};
  program("my-tool.v2");
  answer("name\tsub\tA subcommand\n");
  for (const std::string_view shell : shells) {
    const auto results = complete(shell, completion_file(shell, tool), {"my-tool.v2 s"});
    if (!results) continue;
    EXPECT_EQ((*results)[0], std::vector<std::string>{"sub"}) << shell;
    EXPECT_EQ(asked(), (std::vector<std::string>{std::string(shell), "s"})) << shell;
  }
}

// A function name keeps each letter, digit and underscore of the program's name, whatever
// its place in its range, and nothing else: the characters just outside each range become _;
// the variable is that name in capitals.
TEST(ShellText, FunctionAndVariableNamesKeepLettersDigitsAndUnderscores) {
  EXPECT_EQ(cmdline::generate::detail::identifier("azAZ09_"), "azAZ09_");
  EXPECT_EQ(cmdline::generate::detail::identifier("`{@[/:"), "______");
  EXPECT_EQ(cmdline::generate::detail::identifier("my-tool.v2"), "my_tool_v2");
  EXPECT_EQ(cmdline::completion_variable("my-tool.v2"), "MY_TOOL_V2_COMPLETE");
  EXPECT_EQ(cmdline::completion_variable("az`{"), "AZ___COMPLETE");
}

}  // namespace
