// No line the parse checks accept gets a warning: each of their argument vectors, read from
// their source as written, means what the grammar takes it as.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/warning.hpp"

namespace tavrin {
namespace {

// The quoted words of every braced list handed to the parse entry in `source`.
std::vector<std::vector<std::string>> checked_lines(const std::string& source) {
  constexpr std::string_view call = "Cli::parse_argv({";
  std::vector<std::vector<std::string>> lines;
  for (auto at = source.find(call); at != std::string::npos; at = source.find(call, at)) {
    at += call.size();
    const auto end = source.find('}', at);
    std::vector<std::string> words;
    for (auto open = source.find('"', at); open < end; open = source.find('"', open)) {
      const auto close = source.find('"', open + 1);
      words.push_back(source.substr(open + 1, close - open - 1));
      open = close + 1;
    }
    lines.push_back(std::move(words));
    at = end;
  }
  return lines;
}

TEST(CheckedLines, GetNoWarning) {
  std::ifstream file(TAVRIN_SOURCE_DIR "/tests/cli_parse/cli_parse.cpp");
  ASSERT_TRUE(file) << "the parse checks' source";
  std::stringstream source;
  source << file.rdbuf();
  const auto lines = checked_lines(source.str());
  // The reading finds the lines as written.
  ASSERT_NE(std::ranges::find(lines, std::vector<std::string>{"tavrin", "setup", "testid"}), lines.end());
  const cmdline::Command root = Cli::build_command();
  for (const auto& line : lines) {
    const std::vector<std::string_view> words(line.begin(), line.end());
    if (!Cli::parse_argv(words)) continue;  // a check of a refusal
    const auto warnings = cmdline::warnings(root, words);
    EXPECT_TRUE(warnings.empty()) << testing::PrintToString(line) << ": "
                                  << cmdline::render_warning(warnings.front());
  }
}

}  // namespace
}  // namespace tavrin
