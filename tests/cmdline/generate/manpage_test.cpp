// The manual page the generator writes, for a small tree made to be awkward (awkward_tree.hpp),
// read through groff: every text shows exactly as written; skipped when groff is not installed.
// And the escaping of texts for roff.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "awkward_tree.hpp"
#include "cmdline/generate/manpage.hpp"
#include "generated_files.hpp"

namespace {

using cmdline::Command;
using test_support::Generated;
using test_support::Output;
using test_support::rendered_text;
using test_support::run;
using namespace test_support::awkward;

// Renders the whole page with groff and searches the resulting plain text, so escaping and layout
// are checked together; the table test below pins the exact roff for single texts without needing
// groff.
TEST_F(Generated, ManPageRendersEveryTextExactlyAndWithoutWarnings) {
  const auto page = write("demo.1", cmdline::generate::man_page(demo, {.examples = demo_examples}));
  // The order of redirections matters: stderr first takes over the captured output, then stdout
  // alone moves to demo.txt. Swapped, warnings would land in the page text and the emptiness check
  // below would pass unnoticed. Exit status 77 marks a missing groff.
  const Output groff = run(
      {"sh", "-c", "command -v groff >/dev/null || exit 77; groff -man -Tutf8 -ww demo.1 2>&1 >demo.txt"},
      dir_);
  if (groff.status == 77) GTEST_SKIP() << "groff is not installed";
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.text, "") << "groff warns";
  std::ifstream in(dir_ / "demo.txt", std::ios::binary);
  const std::string text = rendered_text(std::string(std::istreambuf_iterator<char>(in), {}));

  EXPECT_NE(text.find("demo - " + std::string(hostile)), std::string::npos) << text;  // NAME
  for (const std::string_view shown :
       {"demo [OPTIONS] [COMMAND]", "-c, --color <WHEN>", "-I, --include <DIR> Add a directory",
        "demo copy [OPTIONS] <SOURCE> <DEST>", "--dry-run Only show what would be copied",
        ".starts with a dot", "demo remote add <NAME> <URL> Add a remote", "<URL>", "demo remote remove",
        "demo remote help [COMMAND]...", "demo run [OPTIONS] <PROGRAM> [ARGS]...", "demo help [COMMAND]...",
        "-V, --version Print version", "VERSION 2.0"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  // The neighbouring headings are part of the searched text: they pin the copy example as first
  // under EXAMPLES and the add example as last before VERSION.
  for (const std::string& shown :
       {"EXAMPLES " + std::string(copy_line), std::string("demo remote add origin -- -url VERSION")})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  // A hidden command and an alias must leave no trace in the page.
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("demo cp"), std::string::npos);
}

// The built-in flags are listed once, among the program's options, and not again under each
// command.
TEST(ManPage, TheBuiltInFlagsAreListedOnce) {
  const std::string page = cmdline::generate::man_page(demo);
  std::size_t count = 0;
  for (auto at = page.find("Print help\n"); at != std::string::npos; at = page.find("Print help\n", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << page;
}

// The title line names the page and, as its source, the program with its version when it has one.
TEST(ManPage, TheTitleLineNamesTheProgramAndItsVersion) {
  EXPECT_NE(
      cmdline::generate::man_page(demo).find("\n.TH \"DEMO\" \"1\" \"\" \"demo 2.0\" \"User Commands\"\n"),
      std::string::npos);
  static constexpr Command unversioned{.name = "tool-x", .about = "A tool"};
  EXPECT_NE(
      cmdline::generate::man_page(unversioned, {.section = "8", .date = "2027-01-04", .manual = "Admin"})
          .find("\n.TH \"TOOL\\-X\" \"8\" \"2027\\-01\\-04\" \"tool\\-x\" \"Admin\"\n"),
      std::string::npos)
      << cmdline::generate::man_page(unversioned);
}

TEST(RoffEscape, EveryCharacterWithAMeaningIsEscaped) {
  const struct {
    std::string_view text;
    std::string_view roff;
  } table[] = {
      {"plain words", "plain words"},
      {".TH at the start", "\\&.TH at the start"},
      {"not .TH inside", "not .TH inside"},
      {"'quote `tick\" \\", "\\(aqquote \\(gatick\\(dq \\e"},
      {"--flag a-b", "\\-\\-flag a\\-b"},
      {"a\nb\tc", "a b c"},
      {"\u2014\u2013\u2192\u00e9\U0001F600", "\\(em\\(en\\(->\\[u00E9]\\[u1F600]"},
      {"bad \xff byte", "bad \\[uFFFD] byte"},
      {"lone \x80 continuation", "lone \\[uFFFD] continuation"},
      {"bell\x07 esc\x1b del\x7f", "bell\\[uFFFD] esc\\[uFFFD] del\\[uFFFD]"},
      {"cut \xe2\x82 short", "cut \\[uFFFD] short"},  // one replacement for the whole broken sequence
      {"a/b", "a/\\:b"},
  };
  for (const auto& row : table) EXPECT_EQ(cmdline::generate::roff_escape(row.text), row.roff) << row.text;
}

}  // namespace
