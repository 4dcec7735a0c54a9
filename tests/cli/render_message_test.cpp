// A refusal or help is a value that says what happened, and its text is written from that value
// alone: in any presentation, without parsing again, it is byte for byte what a parse in that
// presentation writes, and styled it is the plain text of its width once the styles are out.
// The value names the offending word, the arguments concerned and the suggestion.

#include <gtest/gtest.h>

#include <expected>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "styles.hpp"
#include "word_list.hpp"

namespace tavrin {
namespace {

using test_support::WordList;
using testing_support::without_styles;

// Every kind, at the root, one and two levels down, through the help subcommand, with words
// that need escaping, tips that quote them, and a program path of another name.
constexpr WordList lines[] = {
    {"tavrin"},
    {"tavrin", "live"},
    {"tavrin", "--help"},
    {"tavrin", "live", "start", "-h"},
    {"tavrin", "help", "live", "fork"},
    {"tavrin", "help", "help"},
    {"tavrin", "-V"},
    {"tavrin", "sned", "x"},
    {"tavrin", "live", "strat"},
    {"tavrin", "live", "--"},
    {"tavrin", "poll", "x", "--timout", "5"},
    {"tavrin", "poll", "x", "--parent", "-x"},
    {"tavrin", "poll", "x", "--timeout", "12a"},
    {"tavrin", "poll", "x", "--timeout="},
    {"tavrin", "_psyche-wrapper", "me", "480", "4294967296", "main"},
    {"tavrin", "list", "--offline", "--all"},
    {"tavrin", "list", "--all", "--all"},
    {"tavrin", "send", "t", "--deferred=yes"},
    {"tavrin", "--help=\x1b"},
    {"tavrin", "send", "\xFF\x1b[31m"},
    {"tavrin", "send", "t", "--reply-to=\xFF"},
    {"tavrin", "send"},
    {"tavrin", "live", "fork"},
    {"tavrin", "new-alarm", "me", "5m", "--message-file="},
    {"tavrin", "whoami", "extra"},
    {"tavrin", "-Z"},
    {"tavrin", "-\xC3\xA9"},
    {"tavrin", "caf\xC3\xA9"},
    {"/opt/bin/tv", "live", "signoff", "me", "-m", "--x"},
};

const cmdline::Presentation presentations[] = {
    cmdline::Presentation::terminal(true, 100), cmdline::Presentation::terminal(true, 40),
    cmdline::Presentation::terminal(true, 73),  cmdline::Presentation::terminal(false, 55),
    cmdline::Presentation::terminal(false, 40), cmdline::Presentation::plain()};

std::string shown(const cmdline::Presentation& presentation) {
  return std::to_string(presentation.width) + (presentation.styled ? " styled" : "");
}

// The front end's way in: the arguments of main(), and a choice of presentation by kind that
// answers `chosen` and notes each kind it is asked about.
cmdline::Presentation chosen{};
std::vector<ErrorKind> asked;
cmdline::Presentation choose(ErrorKind kind) noexcept {
  asked.push_back(kind);
  return chosen;
}

std::expected<Cli, ParseError> parse_as_main(const WordList& list,
                                             const cmdline::Presentation& presentation) {
  const std::vector<std::string> words = list.strings();
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  chosen = presentation;
  asked.clear();
  return Cli::parse_argv(static_cast<int>(argv.size()), argv.data(), choose);
}

TEST(RenderMessage, WritesTheValueOfAPlainParseAsAParseInThatPresentationWould) {
  std::set<ErrorKind> kinds;
  for (const WordList& words : lines) {
    const auto plain = Cli::parse_argv(words);
    ASSERT_FALSE(plain.has_value()) << testing::PrintToString(words);
    kinds.insert(plain.error().kind);
    EXPECT_EQ(Cli::render_message(plain.error(), cmdline::Presentation::plain()), plain.error().message);
    for (const auto& presentation : presentations) {
      const auto direct = parse_as_main(words, presentation);
      ASSERT_FALSE(direct.has_value());
      const auto what = testing::PrintToString(words) + " in " + shown(presentation);
      EXPECT_EQ(asked, std::vector{plain.error().kind}) << what;
      // The presentation changes the text, never what the value says.
      EXPECT_EQ(direct.error().kind, plain.error().kind) << what;
      EXPECT_EQ(direct.error().context, plain.error().context) << what;
      const std::string text = Cli::render_message(plain.error(), presentation);
      EXPECT_EQ(text, direct.error().message) << what;
      // Styled, it is the plain text of its width once the styles are out.
      const auto unstyled = cmdline::Presentation{false, presentation.width};
      EXPECT_EQ(without_styles(text), Cli::render_message(plain.error(), unstyled)) << what;
      // The version line alone has no part to style.
      const bool has_styles = plain.error().kind != ErrorKind::DisplayVersion && presentation.styled;
      EXPECT_EQ(text.find('\x1b') != std::string::npos, has_styles) << what;
      if (!cmdline::is_display(plain.error().kind)) {
        EXPECT_TRUE(without_styles(text).starts_with("error: ")) << what << "\n" << text;
      }
    }
  }
  EXPECT_EQ(kinds.size(), 12u) << "every kind, refusals and displays, is rendered";
}

// A parsed line has no message, so nothing asks how to present one.
TEST(RenderMessage, ALineThatParsesAsksForNoPresentation) {
  EXPECT_TRUE(parse_as_main({"tavrin", "send", "target", "from"}, cmdline::Presentation::terminal(true, 60)));
  EXPECT_TRUE(asked.empty());
}

// What a program reads of a refusal: the word at fault and its index, the value, the fields of
// the arguments concerned, and the suggestion as it is typed.
TEST(RenderMessage, TheValueNamesTheWordTheArgumentsAndTheSuggestion) {
  struct ValueCase {
    WordList words;
    std::optional<std::size_t> word_index;
    std::string_view word;
    std::string_view value;
    WordList fields;
    std::string_view suggestion;
  };
  constexpr auto none = std::nullopt;
  constexpr ValueCase cases[] = {
      {{"tavrin", "sned", "x"}, 1, "sned", "sned", {}, "send"},
      // A typo of an alias is suggested its command, by the name help lists.
      {{"tavrin", "delivr", "target", "from"}, 1, "delivr", "delivr", {}, "send"},
      {{"tavrin", "ak", "target"}, 1, "ak", "ak", {}, "ring"},
      {{"tavrin", "live", "strat"}, 2, "strat", "strat", {}, "start"},
      {{"tavrin", "poll", "x", "--timout", "5"}, 3, "--timout", "--timout", {}, "--timeout"},
      {{"tavrin", "poll", "x", "--timeout", "12a"}, 4, "12a", "12a", {"timeout"}, ""},
      {{"tavrin", "poll", "x", "--timeout=12a"}, 3, "--timeout=12a", "12a", {"timeout"}, ""},
      {{"tavrin", "poll", "x", "--parent", "-x"}, 3, "--parent", "", {"parent"}, ""},
      {{"tavrin", "send", "t", "--deferred=yes"}, 3, "--deferred=yes", "yes", {"deferred"}, ""},
      {{"tavrin", "--help=x"}, 1, "--help=x", "x", {}, ""},
      {{"tavrin", "send", "t", "--reply-to=\xFF"}, 3, "--reply-to=\xFF", "\xFF", {"reply_to"}, ""},
      {{"tavrin", "whoami", "extra"}, 2, "extra", "extra", {}, ""},
      {{"tavrin", "list", "--all", "--here", "--all"}, 4, "--all", "--all", {"all"}, ""},
      {{"tavrin", "help", "live", "frok"}, 3, "frok", "frok", {}, "fork"},
      {{"tavrin", "list", "--offline", "--all"}, none, "", "", {"offline", "all"}, ""},
      {{"tavrin", "send"}, none, "", "", {"target"}, ""},
      {{"tavrin", "live", "fork"}, none, "", "", {}, ""},
      {{"tavrin", "live", "--"}, none, "", "", {}, ""},
      {{"tavrin", "-V"}, none, "", "", {}, ""},
  };
  for (const auto& c : cases) {
    const auto parsed = Cli::parse_argv(c.words);
    ASSERT_FALSE(parsed.has_value()) << testing::PrintToString(c.words);
    const ParseError& error = parsed.error();
    const cmdline::ErrorContext& context = error.context;
    EXPECT_EQ(context.word_index, c.word_index) << testing::PrintToString(c.words);
    EXPECT_EQ(context.word, c.word) << testing::PrintToString(c.words);
    EXPECT_EQ(context.value(), c.value) << testing::PrintToString(c.words);
    std::vector<std::string_view> fields;
    for (const cmdline::Arg* arg : context.args)
      if (arg != nullptr) fields.push_back(arg->id);
    EXPECT_EQ(fields, std::vector<std::string_view>(c.fields.begin(), c.fields.end()))
        << testing::PrintToString(c.words);
    EXPECT_EQ(cmdline::suggested_word(error), c.suggestion) << testing::PrintToString(c.words);
  }
}

// A refusal viewed against a tree it did not come from names a command the tree does not have:
// that is a fault of the program, never a text made up.
TEST(RenderMessageDeathTest, APathThatLeavesTheTreeIsAProgrammingFault) {
  ParseError error{{ErrorKind::UnknownArgument}, {}};
  error.context.path.push_back(999);
  EXPECT_DEATH((void)Cli::render_message(error, cmdline::Presentation::plain()), "programming fault");
}

}  // namespace
}  // namespace tavrin
