// demo-tool, a second program built on the engine, completed in real shells through the files
// written from its tree: each file asks demo-tool through DEMO_TOOL_COMPLETE and shows its
// parser's answer, with no line of completion code in demo-tool beyond the engine's one call.
// A shell that is missing is skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "demo_tool_tree.hpp"
#include "generated_files.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::ProgramsOnPath;

std::vector<std::string> in_order(std::vector<std::string> words) {
  std::ranges::sort(words);
  return words;
}

// demo-tool first on PATH, as an installed program is found.
class DemoTool : public ProgramsOnPath {
 protected:
  void SetUp() override {
    ProgramsOnPath::SetUp();
    fs::create_symlink(DEMO_TOOL_EXECUTABLE, bin() / "demo-tool");
  }
};

TEST_F(DemoTool, CompletesInEveryShellFromItsOwnParser) {
  const std::vector<std::string> lines = {
      "demo-tool ",                 // its commands; flags wait for a "-"
      "demo-tool fetch src --",     // the flags of a subcommand
      "demo-tool g",                // an alias is not offered from a prefix
      "demo-tool fetch src -o al",  // a path: the file names of the folder
      "demo-tool serve a --",       // a value: nothing to offer
      "demo-tool fetch src --timeout=5 -",
  };
  const std::vector<std::vector<std::string>> wanted = {
      {"fetch", "help", "serve"},
      {"--", "--help", "--output", "--timeout"},
      {},
      {"alpha.txt"},
      {},
      {"--", "--help", "--output", "-h", "-o"},
  };
  for (const std::string_view shell : {"bash", "zsh", "fish", "nushell"}) {
    const auto results = complete(shell, completion_file(shell, demo_tool::root), lines);
    if (!results) continue;  // the shell is not installed
    ASSERT_EQ(results->size(), lines.size()) << shell;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::vector<std::string> offered = (*results)[i];
      // bash lists a due value's heading without inserting it: no word is offered.
      std::erase_if(offered, [](const std::string& word) { return word.starts_with('\t'); });
      // A folder is offered with its "/" by some shells, without by others.
      for (std::string& word : offered)
        if (word.ends_with('/')) word.pop_back();
      // nushell shows a due value as one row that puts back the word as typed.
      const bool due_row = shell == "nushell" && lines[i] == "demo-tool serve a --";
      EXPECT_EQ(in_order(offered), due_row ? std::vector<std::string>{"--"} : wanted[i])
          << shell << ": " << lines[i];
    }
  }
}

// The descriptions a shell shows are the first sentence of the declared texts.
TEST_F(DemoTool, ShowsTheFirstSentenceOfEachDescription) {
  for (const std::string_view shell : {"fish", "nushell"}) {
    const auto results = complete(shell, completion_file(shell, demo_tool::root),
                                  {"demo-tool f", "demo-tool s"}, "-d");
    if (!results) continue;
    EXPECT_EQ((*results)[0], std::vector<std::string>{"fetch\tFetch a file from a source"}) << shell;
    EXPECT_EQ((*results)[1], std::vector<std::string>{"serve\tServe the files named"}) << shell;
  }
}

// Asked through tavrin's variable, demo-tool parses the line instead: the variable is its own.
TEST_F(DemoTool, AnswersOnlyItsOwnVariable) {
  const auto asked = test_support::run(
      {"env", "TAVRIN_COMPLETE=bash", "DEMO_TOOL_COMPLETE=", DEMO_TOOL_EXECUTABLE, "fetch", "src"}, dir_);
  EXPECT_EQ(asked.text, "accepted\n");
  EXPECT_EQ(asked.status, 0);
}

}  // namespace
