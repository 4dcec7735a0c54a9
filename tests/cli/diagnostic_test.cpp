// The one-line diagnostic rendering of parsed commands and of parse errors.

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.hpp"
#include "case_table.hpp"
#include "cli/cli.hpp"
#include "parse_line.hpp"
#include "word_list.hpp"

namespace tavrin {
namespace {

// A constant table: nothing is built at start-up and no code is compiled for its rows.
struct RenderCase {
  // The full argument line, program name first, because it goes to Cli::parse_argv unchanged.
  test_support::WordList words;
  // Compared as a whole, so a new, renamed or reordered field in a command's rendering must be
  // edited in every row that shows that command.
  std::string_view rendered;
  // GoogleTest finds this by argument-dependent lookup, so a failure is reported with the row's
  // words and without the expected text.
  friend void PrintTo(const RenderCase& c, std::ostream* out) { PrintTo(c.words, out); }
};

void rendering_record(const RenderCase& param) {
  const auto& [words, rendered] = param;
  // The ASSERT below returns from this function on a refused line, so the parsed value is not
  // dereferenced when there is none.
  const auto parsed = Cli::parse_argv(words);
  ASSERT_TRUE(parsed.has_value()) << parsed.error();
  EXPECT_EQ(to_string(*parsed->command), rendered);
  // The stream operator is held to the same text as to_string, so the two cannot drift apart
  // unnoticed.
  std::ostringstream streamed;
  streamed << *parsed->command;
  EXPECT_EQ(streamed.str(), rendered);
}

constexpr RenderCase cases[] = {
    {{"tavrin", "whoami"}, "Whoami"},
    {{"tavrin", "live", "start", "ferrox"},
     R"(Live { command: Start { id: "ferrox", period: None, pulse_psyche: false } })"},
    {{"tavrin", "live", "start", "ferrox", "--period", "60"},
     R"(Live { command: Start { id: "ferrox", period: Some(60), pulse_psyche: false } })"},
    {{"tavrin", "live", "list-psyches"}, "Live { command: ListPsyches }"},
    {{"tavrin", "live", "amend-signoff", "ferrox", "extra", "work", "done"},
     R"(Live { command: AmendSignoff { self_id: "ferrox", message: ["extra", "work", "done"] } })"},
    {{"tavrin", "live", "amend-signoff", "ferrox"},
     R"(Live { command: AmendSignoff { self_id: "ferrox", message: [] } })"},
    {{"tavrin", "poll", "myid"},
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: None, pulse_interval: None, parent: None, once: false })"},
    {{"tavrin", "_psyche-wrapper", "ferrox", "480", "3", "main"},
     R"(PsycheWrapper { self_id: "ferrox", period: 480, gen: 3, session_name: "main", pulse_psyche: "0" })"},
    {{"tavrin", "deliver", "t"}, R"(Send { target: "t", from: None, reply_to: None, deferred: false })"},
    {{"tavrin", "ask", "t", "f"}, R"(Ring { target: "t", from: Some("f") })"},
    {{"tavrin", "live", "stop", "--all"}, R"(Live { command: Stop { id: None, all: true } })"},
    {{"tavrin", "new-alarm", "me", "5m", "--message-file", "dir/b\xFF\n.txt"},
     R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("dir/b\xFF\n.txt"), message: [] })"},
    // Printable text, the single quote and non-ASCII letters stay as they are; combining and
    // invisible characters are escaped.
    {{"tavrin", "setup", "it's caf\xC3\xA9 \xF0\x9F\x98\x80", "e\xCC\x81\xE2\x80\x8B\xC2\xAD\x7F"},
     R"(Setup { id: "it's café 😀", mode: "e\u{301}\u{200b}\u{ad}\u{7f}" })"},
};
// The variable exists so that its initializer runs the registration before main. Each row needs at
// least one word, since subspan(1) on an empty span is undefined.
[[maybe_unused]] const bool commands_record = test_support::register_cases(
    "Commands/Rendering", "Record", cases,
    [](const auto& info) {
      // Less the program name.
      return test_support::case_name(std::span(info.param.words.begin(), info.param.words.end()).subspan(1));
    },
    rendering_record);

TEST(Rendering, QuotesBackslashesAndControlsEscapedOntoOneLine) {
  // The length 7 counts a, tab, b, CR, LF, NUL and z; without it the string would end at the NUL
  // and lose the z.
  std::vector<std::string> words{"tavrin", "setup", "say \"hi\"\\", std::string("a\tb\r\n\0z", 7)};
  const auto parsed = test_support::parse_line(words);
  ASSERT_TRUE(parsed.has_value()) << parsed.error();
  EXPECT_EQ(to_string(*parsed->command), R"(Setup { id: "say \"hi\"\\", mode: "a\tb\r\n\0z" })");
}

TEST(Rendering, ParseErrorsShowTheirKindAndMessage) {
  std::ostringstream out;
  // Only the kind is given in the inner braces, and the members after the message keep their
  // defaults; the rendering shows just kind and message.
  out << ParseError{{ErrorKind::InvalidSubcommand}, "error: line one\nline \"two\""};
  EXPECT_EQ(out.str(), R"(ParseError { kind: InvalidSubcommand, message: "error: line one\nline \"two\"" })");
}

}  // namespace
}  // namespace tavrin
