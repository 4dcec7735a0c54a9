// Whole screens as people see them, compared with golden files under tests/golden. A change
// to any help text, usage line or error message shows up here. To accept an intended change,
// build the target tavrin_golden_screens, which rebuilds the tests and runs this one with
// TAVRIN_UPDATE_GOLDEN=1 to rewrite the files, then read their diff and commit them with it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <expected>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "case_table.hpp"
#include "cli/cli.hpp"
#include "cmdline/text_escape.hpp"
#include "parse_line.hpp"
#include "styles.hpp"
#include "word_list.hpp"

#if !defined(TAVRIN_SOURCE_DIR) || !defined(TAVRIN_BINARY_DIR)
#error "TAVRIN_SOURCE_DIR and TAVRIN_BINARY_DIR must name the source and build trees"
#endif

namespace tavrin {
namespace {

using test_support::WordList;

// Up to `capacity` command lines, held in place as their words are, so that the table of
// screens is constant data.
class Lines {
 public:
  static constexpr std::size_t capacity = 24;

  constexpr Lines(std::initializer_list<WordList> lines) : size_(lines.size()) {
    std::size_t i = 0;
    for (const WordList& line : lines) lines_[i++] = line;
  }

  [[nodiscard]] constexpr const WordList* begin() const noexcept { return lines_; }
  [[nodiscard]] constexpr const WordList* end() const noexcept { return lines_ + size_; }

 private:
  WordList lines_[capacity]{};
  std::size_t size_ = 0;
};

struct Screen {
  const char* name;
  Lines lines;                           // each line's words after the program name
  cmdline::Presentation presentation{};  // plain at the fixed width unless narrowed
  friend void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }
};

// The text an error carries in `presentation`: the message parse_argv wrote, or in another
// presentation the same error written in it.
std::string text_in(const ParseError& error, const cmdline::Presentation& presentation) {
  return presentation == cmdline::Presentation::plain() ? error.message
                                                        : Cli::render_message(error, presentation);
}

// One screen: for each line, the command, its kind and the text it carries.
std::string render(const Screen& screen) {
  std::ostringstream out;
  for (const auto& words : screen.lines) {
    std::vector<std::string> argv{"tavrin"};
    argv.insert(argv.end(), words.begin(), words.end());
    out << "$";
    for (const auto& word : argv) {
      std::string shown;
      cmdline::append_escaped(shown, word);
      out << ' ' << shown;
    }
    out << '\n';
    const auto parsed = test_support::parse_line(argv);
    if (parsed) out << "[parsed] " << *parsed->command << '\n';
    else out << '[' << parsed.error().kind << "]\n" << text_in(parsed.error(), screen.presentation) << '\n';
    out << '\n';
  }
  return out.str();
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void screens_match_their_golden_file(const Screen& screen) {
  std::string path = TAVRIN_SOURCE_DIR "/tests/golden/";
  path.append(screen.name).append(".txt");
  const std::string actual = render(screen);
  if (std::getenv("TAVRIN_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    GTEST_SKIP() << "rewrote " << path;
  }
  EXPECT_EQ(actual, read_file(path))
      << "golden file: " << path
      << "\nafter an intended change, rewrite it from the rebuilt tests and read the diff:\n"
      << "  cmake --build " TAVRIN_BINARY_DIR " --target tavrin_golden_screens && git diff tests/golden/";
}

constexpr Screen screens[] = {
    {"root_help", {{"--help"}}},
    {"live_help", {{"live", "--help"}}},
    {"poll_help", {{"poll", "--help"}}},
    {"hidden_command_help", {{"help", "reply"}, {"_echo-commune", "--help"}, {"version-remind", "-h"}}},
    {"live_subcommand_help",
     {{"live", "signoff", "--help"}, {"live", "amend-signoff", "--help"}, {"live", "fork", "--help"}}},
    {"session_help", {{"new-alarm", "--help"}, {"sync-pull-async", "--help"}, {"list", "--help"}}},
    {"help_subcommand", {{"help", "help"}, {"live", "help", "help"}}},
    {"errors",
     {{"foobar"},
      {"sned", "target"},
      {"live", "strat", "x"},
      {"--bogus"},
      {"poll", "x", "--timout", "5"},
      {"whoami", "extra"},
      {"setup"},
      {"new-alarm", "me"},
      {"sync-pull-async"},
      {"list", "--offline", "--all"},
      {"doctor", "--fix", "--fix"},
      {"send", "target", "--deferred=yes"},
      {"poll", "x", "--timeout", "abc"},
      {"_psyche-wrapper", "ferrox", "480", "4294967296", "main"},
      {"new-alarm", "me", "5m", "--message-file="},
      {"poll", "x", "--parent"},
      {"send", "caf\xC3\xA9\xFF"},
      {"send", "a\x1b[31mred"},
      {"poll", "x", "--parent", "-x"},
      {"send", "target", "--reply-to", "--deferred"},
      {"live", "--"}}},
    // A narrow terminal: texts wrap at 60 columns, beside their labels or, where a label
    // leaves too little room, on the lines below it; usage lines wrap under their first word.
    {"narrow_help",
     {{"poll", "--help"}, {"live", "--help"}, {"_psyche-wrapper", "x"}},
     cmdline::Presentation::terminal(false, 60)},
};

// Styles only add escape sequences: taking them out gives back the plain text byte for byte,
// and every screen but the version line has some.
void screens_styled_text_strips_to_the_plain_text(const Screen& screen) {
  cmdline::Presentation styled = screen.presentation;
  styled.styled = true;
  for (const auto& words : screen.lines) {
    std::vector<std::string> argv{"tavrin"};
    argv.insert(argv.end(), words.begin(), words.end());
    const auto parsed = test_support::parse_line(argv);
    if (parsed) continue;  // a parsed record has no styles to take
    const std::string plain = text_in(parsed.error(), screen.presentation);
    const std::string shown = Cli::render_message(parsed.error(), styled);
    EXPECT_EQ(testing_support::without_styles(shown), plain);
    if (parsed.error().kind != ErrorKind::DisplayVersion) {
      EXPECT_NE(shown, plain) << "no styles in " << words[0];
    }
  }
}

[[maybe_unused]] const bool golden_match_their_golden_file = test_support::register_cases(
    "Golden/Screens", "MatchTheirGoldenFile", screens,
    [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); },
    screens_match_their_golden_file);
[[maybe_unused]] const bool golden_styled_text_strips_to_the_plain_text = test_support::register_cases(
    "Golden/Screens", "StyledTextStripsToThePlainText", screens,
    [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); },
    screens_styled_text_strips_to_the_plain_text);

// The root help lists every visible command of the tree, in the tree's order, then help; no
// hidden command and no alias.
TEST(Listings, ShowVisibleCommandsInOrderAndNothingHidden) {
  const std::string help = test_support::parse_line({"tavrin", "--help"}).error().message;
  const cmdline::Command root = Cli::build_command();
  std::vector<std::string_view> visible;
  std::vector<std::string_view> unlisted;
  for (const cmdline::Command& command : root.subcommands) {
    (command.hidden ? unlisted : visible).push_back(command.name);
    unlisted.insert(unlisted.end(), command.aliases.begin(), command.aliases.end());
  }
  visible.push_back("help");
  ASSERT_GT(unlisted.size(), 2u) << "the tree has hidden commands and aliases to leave out";
  std::size_t at = 0;
  for (const std::string_view name : visible) {
    const auto found = help.find("\n  " + std::string(name) + " ", at);
    ASSERT_NE(found, std::string::npos) << name << " missing or out of order";
    at = found + 1;
  }
  for (const std::string_view name : unlisted)
    EXPECT_EQ(help.find("\n  " + std::string(name) + " "), std::string::npos) << name;
}

}  // namespace
}  // namespace tavrin
