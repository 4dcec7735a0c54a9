// A refusal or help carries what its rendering needs: written again in any presentation from
// a parse in any presentation, it is byte for byte what a parse in that presentation writes;
// and it names the offending word and the suggestion where the parser knows them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace tavrin {
namespace {

using Words = std::vector<std::string>;

// One or more lines for every kind, at the root, one and two levels down, through the help
// subcommand, with words that need escaping and tips that quote them.
const Words lines[] = {
    {"tavrin"},
    {"tavrin", "live"},
    {"tavrin", "--help"},
    {"tavrin", "live", "start", "-h"},
    {"tavrin", "help", "live", "fork"},
    {"tavrin", "help", "help"},
    {"tavrin", "-V"},
    {"tavrin", "sned", "x"},
    {"tavrin", "live", "strat"},
    {"tavrin", "poll", "x", "--timout", "5"},
    {"tavrin", "poll", "x", "--parent", "-x"},
    {"tavrin", "poll", "x", "--timeout", "12a"},
    {"tavrin", "list", "--offline", "--all"},
    {"tavrin", "list", "--all", "--all"},
    {"tavrin", "send", "t", "--deferred=yes"},
    {"tavrin", "send", "\xFF\x1b[31m"},
    {"tavrin", "send"},
    {"tavrin", "live", "fork"},
    {"tavrin", "new-alarm", "me", "5m", "--message-file="},
    {"tavrin", "whoami", "extra"},
    {"tavrin", "-Z"},
    {"tavrin", "caf\xC3\xA9"},
};

TEST(RenderAgain, EqualsAParseInThatPresentation) {
  const cmdline::Presentation presentations[] = {
      cmdline::Presentation::terminal(true, 100), cmdline::Presentation::terminal(true, 40),
      cmdline::Presentation::terminal(true, 73), cmdline::Presentation::terminal(false, 55),
      cmdline::Presentation::plain()};
  for (const Words& words : lines) {
    const std::vector<std::string_view> views(words.begin(), words.end());
    for (const auto& from : presentations) {
      const auto source = Cli::parse_argv(views, from);
      ASSERT_FALSE(source.has_value()) << testing::PrintToString(words);
      for (const auto& presentation : presentations) {
        const auto direct = Cli::parse_argv(views, presentation);
        ASSERT_FALSE(direct.has_value());
        EXPECT_EQ(Cli::render_again(source.error(), words[0], presentation), direct.error().message)
            << testing::PrintToString(words) << " from " << from.width << (from.styled ? " styled" : "")
            << " to " << presentation.width << (presentation.styled ? " styled" : "");
      }
    }
  }
}

TEST(RenderAgain, ContextNamesTheWordAndTheSuggestion) {
  struct ContextCase {
    Words words;
    std::size_t word_index;
    std::string word;
    std::string suggestion;
  };
  constexpr auto none = cmdline::ErrorContext::no_word;
  const ContextCase cases[] = {
      {{"tavrin", "sned", "x"}, 1, "sned", "send"},
      {{"tavrin", "live", "strat"}, 2, "strat", "start"},
      {{"tavrin", "poll", "x", "--timout", "5"}, 3, "--timout", "--timeout"},
      {{"tavrin", "poll", "x", "--timeout", "12a"}, 4, "12a", ""},
      {{"tavrin", "poll", "x", "--timeout=12a"}, 3, "--timeout=12a", ""},
      {{"tavrin", "send", "t", "--deferred=yes"}, 3, "--deferred=yes", ""},
      {{"tavrin", "whoami", "extra"}, 2, "extra", ""},
      {{"tavrin", "list", "--all", "--here", "--all"}, 4, "--all", ""},
      {{"tavrin", "help", "live", "frok"}, 3, "frok", "fork"},
      {{"tavrin", "list", "--offline", "--all"}, none, "", ""},
      {{"tavrin", "send"}, none, "", ""},
  };
  for (const auto& c : cases) {
    const auto parsed = Cli::parse_argv(c.words);
    ASSERT_FALSE(parsed.has_value()) << testing::PrintToString(c.words);
    const cmdline::ErrorContext& context = parsed.error().context;
    EXPECT_EQ(context.word_index, c.word_index) << testing::PrintToString(c.words);
    EXPECT_EQ(context.word, c.word) << testing::PrintToString(c.words);
    EXPECT_EQ(context.suggestion, c.suggestion) << testing::PrintToString(c.words);
  }
}

}  // namespace
}  // namespace tavrin
