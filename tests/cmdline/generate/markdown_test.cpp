// The Markdown command reference the generator writes, for a small tree made to be awkward
// (awkward_tree.hpp), read through cmark-gfm: every text shows exactly as written and none
// becomes markup; skipped when cmark-gfm is not installed. And the escaping and anchors of the
// reference.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "awkward_tree.hpp"
#include "cmdline/generate/markdown.hpp"
#include "generated_files.hpp"

namespace {

using cmdline::Command;
using test_support::Generated;
using test_support::Output;
using test_support::rendered_text;
using namespace test_support::awkward;

// The text of cmark-gfm's HTML: tags left out, entities decoded and blanks made one blank.
std::string html_text(std::string_view html) {
  std::string text;
  for (std::size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      i = html.find('>', i);
      text += ' ';
      continue;
    }
    bool decoded = false;
    for (const auto& [entity, c] : {std::pair{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}}) {
      if (html.substr(i).starts_with(entity)) {
        text += c;
        i += std::string_view(entity).size() - 1;
        decoded = true;
        break;
      }
    }
    if (!decoded) text += html[i];
  }
  return rendered_text(text);
}

TEST_F(Generated, MarkdownReferenceShowsEveryTextExactly) {
  const Output html = markdown_html(demo, demo_examples);
  if (html.status == 77) GTEST_SKIP() << "cmark-gfm is not installed";
  ASSERT_EQ(html.status, 0);
  const std::string text = html_text(html.text);

  for (const std::string& shown : std::vector<std::string>{
           "demo [OPTIONS] [COMMAND]", "Version: 2.0", "-c, --color <WHEN> " + std::string(hostile),
           "-I, --include <DIR> Add a directory", "demo copy " + std::string(hostile),
           "demo copy [OPTIONS] <SOURCE> <DEST>", "--dry-run Only show what would be copied",
           "demo remote .starts with a dot", "demo remote add <NAME> <URL>", "<NAME>", "demo remote remove",
           "demo remote help [COMMAND]...", "demo run [OPTIONS] <PROGRAM> [ARGS]...",
           "-e, --env <VAR> Set a variable", "demo help [COMMAND]...", "-V, --version Print version"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("demo cp"), std::string::npos);
  // Each example in its command's section, after its options and before the next section.
  const auto copy_example_at = text.find("Examples: " + std::string(copy_line));
  EXPECT_LT(text.find("--dry-run Only show what would be copied"), copy_example_at) << text;
  EXPECT_LT(copy_example_at, text.find("demo remote .starts with a dot", copy_example_at)) << text;
  const auto add_example_at = text.find("Examples: demo remote add origin -- -url");
  EXPECT_LT(text.find("demo remote add <NAME> <URL>"), add_example_at) << text;
  EXPECT_LT(add_example_at, text.find("demo remote remove", add_example_at)) << text;
  // Nothing of the texts became markup: no emphasis, strike-through or raw HTML, and the only
  // links are those of the list of commands to their sections.
  for (const std::string_view tag : {"<em>", "<strong>", "<a>", "<del>"})
    EXPECT_EQ(html.text.find(tag), std::string::npos) << tag;
  for (auto at = html.text.find("<a "); at != std::string::npos; at = html.text.find("<a ", at + 1))
    EXPECT_TRUE(html.text.substr(at).starts_with("<a href=\"#demo-")) << html.text.substr(at, 40);
}

// A code span whose text starts or ends with a backtick still shows the text as written.
TEST_F(Generated, MarkdownCodeSpansShowBackticksAtTheirEnds) {
  for (const std::string_view version : {"`1.0", "2.0`", "`3.0`"}) {
    const Command tool{.name = "demo", .version = version};
    const Output html = markdown_html(tool);
    if (html.status == 77) GTEST_SKIP() << "cmark-gfm is not installed";
    ASSERT_EQ(html.status, 0);
    EXPECT_NE(html.text.find("<code>" + std::string(version) + "</code>"), std::string::npos)
        << version << "\n"
        << html.text;
  }
}

// A block whose line is a run of backticks, as the usage line of a program so named is, is
// fenced by a longer run: the line shows, and does not end the block.
TEST_F(Generated, MarkdownBlocksShowLinesOfBackticks) {
  const Command tool{.name = "```", .about = "Ticks"};
  const Output html = markdown_html(tool);
  if (html.status == 77) GTEST_SKIP() << "cmark-gfm is not installed";
  ASSERT_EQ(html.status, 0);
  EXPECT_NE(html.text.find("<pre><code class=\"language-text\">```\n</code></pre>"), std::string::npos)
      << html.text;
}

TEST(MarkdownEscape, EveryCharacterThatWouldBeMarkupIsEscaped) {
  const struct {
    std::string_view text;
    std::string_view markdown;
  } table[] = {
      {"plain words, info.json", "plain words, info.json"},
      {"a *b* `c` <d> e|f ~g~ back\\slash", "a \\*b\\* \\`c\\` \\<d\\> e\\|f \\~g\\~ back\\\\slash"},
      {"PULSE_TRIGGER _x_", "PULSE_TRIGGER \\_x\\_"},
      // Letters and digits up to both ends of their ranges are inside a word.
      {"A_Z a_z 0_9 &A &Z", "A_Z a_z 0_9 \\&A \\&Z"},
      {"[default: 5] [x](y) [z]: w", "[default: 5] [x\\](y) [z\\]: w"},
      {"&amp; & b", "\\&amp; & b"},
      {"# heading", "\\# heading"},
      {"- item", "\\- item"},
      {"1. item", "1\\. item"},
      {"0) zero, 9. nine", "0\\) zero, 9. nine"},
      {"9) item", "9\\) item"},
      {"2024. a year", "2024\\. a year"},
      {". / .", ". / ."},
      {"/. x", "/. x"},
      {":) x", ":) x"},
      {"a\nb\tc", "a b c"},
  };
  for (const auto& row : table)
    EXPECT_EQ(cmdline::generate::markdown_escape(row.text), row.markdown) << row.text;
  // A view into a longer text: the letters around the view are not its neighbours.
  constexpr std::string_view longer = "word_start_";
  EXPECT_EQ(cmdline::generate::markdown_escape(longer.substr(4)), "\\_start\\_");
  EXPECT_EQ(cmdline::generate::markdown_escape(longer.substr(0, 5)), "word\\_");
  constexpr std::string_view link = "[x](y)";
  EXPECT_EQ(cmdline::generate::markdown_escape(link.substr(0, 3)), "[x]");
}

// The links of the list of commands lead to the anchors the common Markdown hosts give the
// sections' headings: lower case, blanks made dashes, other punctuation but - and _ left out.
TEST(MarkdownReference, LinksLeadToTheHeadingsAnchors) {
  // Letters outside ASCII are kept whole, whichever bytes they are written in: U+0440 is D1 80.
  static constexpr Command subcommands[] = {
      {.name = "AZ-az_09"}, {.name = "v1.2"}, {.name = "\u0440-\u00FF"}};
  static constexpr Command tool{.name = "Tool", .subcommands = subcommands};
  const std::string markdown = cmdline::generate::markdown_reference(tool);
  for (const std::string_view link : {"(#tool-az-az_09)", "(#tool-v12)", "(#tool-\u0440-\u00FF)"})
    EXPECT_NE(markdown.find(link), std::string::npos) << link << "\n" << markdown;
}

}  // namespace
