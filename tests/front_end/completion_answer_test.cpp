// The answer to a shell's completion request: the form of each kind of line, the prefixes a
// value keeps, texts kept on one line, and the bad input that gets no answer at all.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "awkward_tree.hpp"
#include "case_name.hpp"
#include "front_end/completion_answer.hpp"

namespace {

struct AnswerCase {
  std::vector<std::string_view> words;  // after the program's name, the typed word last
  std::string answer;
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << test_support::case_name(c.words); }
};

class CompletionAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(CompletionAnswer, Lines) {
  EXPECT_EQ(tavrin::completion_answer("bash", GetParam().words), GetParam().answer);
}

const std::string reply_to = "REPLY_TO\tReply to a sender\n";
const std::string message = "MESSAGE\tOptional final commune message bundled with signoff\n";
const std::string help_lines = "name\t--help\tPrint help\nname\t-h\tPrint help\n";

INSTANTIATE_TEST_SUITE_P(
    Kinds, CompletionAnswer,
    testing::Values(
        // A flag's value: after the flag alone, after `=`, attached to a short flag or a cluster.
        AnswerCase{{"send", "--reply-to", ""}, "value\t\t" + reply_to},
        AnswerCase{{"send", "--reply-to=me"}, "value\t--reply-to=\t" + reply_to},
        AnswerCase{{"live", "signoff", "x", "-mhi"}, "value\t-m\t" + message},
        // A short flag typed in full: its own name, and its value may follow attached.
        AnswerCase{{"live", "signoff", "x", "-m"},
                   "value\t-m\t" + message + "name\t-m\t" + message.substr(8)},
        // A path: the shell completes file names after the prefix.
        AnswerCase{{"new-alarm", "x", "y", "--message-file=sr"},
                   "files\t--message-file=\tMESSAGE_FILE\tOptional path to a file whose contents are used as "
                   "the alarm body. Takes precedence over stdin when set. Positional message args still win "
                   "over both (MSYS-safe transports, D-14)\n"},
        // A positional's value beside the flags still allowed and `--`.
        AnswerCase{{"send", "x", "--reply-to", "me", ""},
                   "value\t\tFROM\t\nname\t--deferred\tDeferred delivery: "
                   "spool only, no TCP wake. Hooks deliver on natural "
                   "cadence\n" +
                       help_lines + "name\t--\t\n"},
        // Names from a prefix; an alias or a hidden command only once typed in full.
        AnswerCase{{"whoa"}, "name\twhoami\tIdentify which active perch belongs to this session\n"},
        AnswerCase{{"deliver"}, "name\tdeliver\t\n"}, AnswerCase{{"hook-check"}, "name\thook-check\t\n"},
        AnswerCase{{"-hV"}, "name\t-hV\t\n"}, AnswerCase{{"--v"}, "name\t--version\tPrint version\n"},
        // Nothing after a help flag, after a refused word, after `--` where nothing may come.
        AnswerCase{{"-h", ""}, ""}, AnswerCase{{"foobar", ""}, ""}, AnswerCase{{"--", ""}, ""},
        // A word that is not UTF-8, before the cursor or under it.
        AnswerCase{{"send", "\xff", ""}, ""}, AnswerCase{{"send", "x", "\xc3"}, ""}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return test_support::case_name(info.param.words); });

TEST(CompletionAnswerTest, NoWordsAtAllCompleteTheEmptyWord) {
  const std::vector<std::string_view> empty_word{""};
  EXPECT_EQ(tavrin::completion_answer("fish", {}), tavrin::completion_answer("fish", empty_word));
  EXPECT_TRUE(tavrin::completion_answer("fish", {}).starts_with("name\tsetup\t"));
}

TEST(CompletionAnswerTest, EveryShellGetsTheSameAnswerAndAnUnknownOneNone) {
  const std::vector<std::string_view> words{"live", ""};
  const std::string bash = tavrin::completion_answer("bash", words);
  EXPECT_FALSE(bash.empty());
  for (const std::string_view shell : {"zsh", "fish", "nushell"})
    EXPECT_EQ(tavrin::completion_answer(shell, words), bash) << shell;
  for (const std::string_view shell : {"tcsh", "BASH", "bash "})
    EXPECT_EQ(tavrin::completion_answer(shell, words), "");
}

TEST(CompletionAnswerTest, TextsStayOnOneLineAndNamesThatWouldBreakAFieldAreLeftOut) {
  namespace awkward = test_support::awkward;
  const std::vector<std::string_view> none;
  const std::string lines = tavrin::completion_lines(cmdline::complete(awkward::demo, none, "re"));
  EXPECT_EQ(lines, "name\tremote\t" + std::string(awkward::remote_about_shown) + "\n");

  cmdline::Completion broken;
  broken.names = {{"a\tb", "x"}, {"c\nd", "y"}, {"ok", "one\ttwo\r\nthree"}};
  EXPECT_EQ(tavrin::completion_lines(broken), "name\tok\tone two  three\n");
}

TEST(CompletionAnswerTest, ALineOfTooManyWordsGetsNoAnswer) {
  // A trailing list takes any number of words: up to the bound it is still answered.
  std::vector<std::string_view> words{"new-alarm", "me", "9:00"};
  words.resize(tavrin::max_completion_words, "body");
  EXPECT_TRUE(tavrin::completion_answer("bash", words).starts_with("value\t\tMESSAGE\t"));
  words.resize(100'000, "body");
  EXPECT_EQ(tavrin::completion_answer("bash", words), "");
}

}  // namespace
