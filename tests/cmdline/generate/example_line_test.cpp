// The command line an example is shown as: a shell given it hands the program exactly the
// example's words.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/generate/example.hpp"
#include "generated_files.hpp"

namespace {

using test_support::Generated;
using test_support::Output;
using test_support::run;

TEST_F(Generated, ExampleLinesGiveTheShellTheirWords) {
  // Letters and digits up to both ends of their ranges are written bare; the characters just
  // past them ('`' '{' '[') are quoted.
  constexpr std::string_view words[] = {"plain",  "AZaz09", "",  "It's",   "a  b",  "-x",    "--",
                                        "=",      "a=b",    "~", "#no",    "*",     "$HOME", "\\back",
                                        "\u00e9", "l1\nl2", "!", "`date`", "{a,b}", "[ab]"};
  const std::string line = cmdline::generate::example_line("printf '%s\\0'", words);
  EXPECT_TRUE(line.starts_with("printf '%s\\0' plain AZaz09 '' 'It'\\''s' 'a  b' -x -- = a=b '~'")) << line;
  EXPECT_TRUE(line.ends_with(" '`date`' '{a,b}' '[ab]'")) << line;
  const Output out = run({"sh", "-c", line}, dir_);
  ASSERT_EQ(out.status, 0) << line;
  std::vector<std::string> given;
  for (std::size_t at = 0, end; (end = out.text.find('\0', at)) != std::string::npos; at = end + 1)
    given.emplace_back(out.text.substr(at, end - at));
  EXPECT_EQ(given, std::vector<std::string>(std::begin(words), std::end(words))) << line;
}

// An example is listed under the command its first words lead to, on a command that takes
// positionals and has a subcommand too: a first word that names no subcommand is a value.
TEST(ExamplesOf, AnExampleIsListedUnderTheCommandItRuns) {
  using cmdline::Command;
  static constexpr cmdline::Arg args[] = {
      {.id = "items", .value_name = "ITEM", .action = cmdline::Action::append, .multiple = true}};
  static constexpr Command subs[] = {{.name = "show"}, {.name = "stop"}};
  static constexpr Command root{.name = "prog", .args = args, .subcommands = subs};
  constexpr std::string_view values[] = {"a", "b"}, show[] = {"show"}, stop_x[] = {"stop", "x"};
  const cmdline::generate::Example examples[] = {values, show, stop_x};
  const Command* const at_root[] = {&root};
  const Command* const at_show[] = {&root, &subs[0]};
  const Command* const at_stop[] = {&root, &subs[1]};
  const auto listed = [&](std::span<const Command* const> chain) {
    std::vector<const std::string_view*> firsts;
    for (const auto example : cmdline::generate::detail::examples_of(chain, examples))
      firsts.push_back(example.data());
    return firsts;
  };
  EXPECT_EQ(listed(at_root), std::vector<const std::string_view*>{values});
  EXPECT_EQ(listed(at_show), std::vector<const std::string_view*>{show});
  EXPECT_EQ(listed(at_stop), std::vector<const std::string_view*>{stop_x});
}

}  // namespace
