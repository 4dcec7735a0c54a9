// The answer to a shell's completion request: the form of each kind of line, the prefixes a
// value keeps, flags held back until a "-" is typed, descriptions cut to their first sentence
// and kept on one line, the bad input that gets no answer at all, and the request read from
// the root's own variable.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "awkward_tree.hpp"
#include "case_name.hpp"
#include "case_table.hpp"
#include "cmdline/builtins.hpp"
#include "cmdline/complete.hpp"
#include "demo_tool_tree.hpp"

namespace {

struct AnswerCase {
  std::vector<std::string_view> words;  // after the program's name, the typed word last
  std::string answer;
  friend void PrintTo(const AnswerCase& c, std::ostream* out) { *out << test_support::case_name(c.words); }
};

void completion_answer_lines(const AnswerCase& param) {
  EXPECT_EQ(cmdline::completion_answer(demo_tool::root, "bash", param.words), param.answer);
}

const std::string help_command = "name\thelp\t" + std::string(cmdline::builtins::help_command.about) + "\n";
const std::string timeout = "MS\tHow long to wait, in milliseconds (default: 500)\n";
const std::string output = "FILE\tWhere to write it (e.g. `out.txt`)\n";

[[maybe_unused]] const bool kinds_lines = test_support::register_cases(
    "Kinds/CompletionAnswer", "Lines",
    std::vector<AnswerCase>{
        // Commands by their first sentence; flags only once a "-" is typed, `--` without a
        // description.
        AnswerCase{{""},
                   "name\tfetch\tFetch a file from a source\nname\tserve\tServe the files named\n" +
                       help_command},
        AnswerCase{{"fetch", "src", "--"},
                   "name\t--timeout\t" + timeout.substr(3) + "name\t--output\t" + output.substr(5) +
                       "name\t--help\tPrint help\nname\t--\n"},
        // A value after its flag, after `=`, attached to a short flag in a cluster: no flags
        // beside it until a "-" is typed.
        AnswerCase{{"fetch", "src", "--timeout", ""}, "value\t\t" + timeout},
        AnswerCase{{"fetch", "src", "--timeout=5"}, "value\t--timeout=\t" + timeout},
        AnswerCase{{"-ql2"}, "value\t-ql\tLEVEL\tHow much to say\n"},
        // A short flag typed in full: a path may follow attached, and it is its own name; in
        // the next word, the path is the whole word.
        AnswerCase{{"fetch", "src", "-o"}, "files\t-o\t" + output + "name\t-o\t" + output.substr(5)},
        AnswerCase{{"fetch", "src", "-o", "al"}, "files\t\t" + output},
        // A trailing list without help: the field stays, empty; after its first value, `--`
        // is a value too.
        AnswerCase{{"serve", "a", "--"}, "value\t\tNAME\t\n"},
        // An alias or a hidden command only once typed in full, and then without a description.
        AnswerCase{{"ge"}, ""}, AnswerCase{{"get"}, "name\tget\n"}, AnswerCase{{"debug"}, "name\tdebug\n"},
        // Nothing after a help flag, after a refused word, after `--` where nothing may come.
        AnswerCase{{"-h", ""}, ""}, AnswerCase{{"nope", ""}, ""}, AnswerCase{{"--", ""}, ""},
        // A word that is not UTF-8, before the cursor or under it.
        AnswerCase{{"fetch", "\xff", ""}, ""}, AnswerCase{{"fetch", "\xc3"}, ""}},
    [](const testing::TestParamInfo<AnswerCase>& info) { return test_support::case_name(info.param.words); },
    completion_answer_lines);

// What a shell shows beside a name: the first sentence of the declared text, on one line.
TEST(CompletionAnswerTest, DescriptionsAreTheirFirstSentence) {
  struct Case {
    std::string_view declared, shown;
  };
  const Case cases[] = {
      {"One. Two", "One"},
      {"Ends with a stop.", "Ends with a stop"},
      {"Trailing blanks.  \n", "Trailing blanks"},
      {"Stop! Now", "Stop!"},
      {"Why? Because", "Why?"},
      {"Use a file (e.g. `a.txt`). Then", "Use a file (e.g. `a.txt`)"},
      {"Set it, e.g. this way. Then", "Set it, e.g. this way"},
      {"Written by J. Doe. Then", "Written by J. Doe"},
      {"Version 1.2.3 or later. Then", "Version 1.2.3 or later"},
      {"See `a. b` first. Then", "See `a. b` first"},
      {"Wait... then go", "Wait... then go"},
      {".starts with a dot", ".starts with a dot"},
      {"A sentence\nover two lines. Next", "A sentence over two lines"},
      {"A paragraph\n\nThe next", "A paragraph"},
      {"A paragraph\r\n \r\nThe next", "A paragraph"},
      {"A paragraph\n\t\nThe next", "A paragraph"},
      {"[a. b] or (c? d)! Next", "[a. b] or (c? d)!"},
  };
  for (const Case& c : cases) {
    cmdline::Completion completion;
    completion.names = {{"word", c.declared}};
    EXPECT_EQ(cmdline::completion_lines(completion, ""), "name\tword\t" + std::string(c.shown) + "\n")
        << c.declared;
  }
  // Nothing left to show: no description field at all.
  for (const std::string_view declared : {"", "  \n", "."}) {
    cmdline::Completion completion;
    completion.names = {{"word", declared}};
    EXPECT_EQ(cmdline::completion_lines(completion, ""), "name\tword\n") << declared;
  }
}

TEST(CompletionAnswerTest, TextsStayOnOneLineAndNamesThatWouldBreakAFieldAreLeftOut) {
  namespace awkward = test_support::awkward;
  const std::vector<std::string_view> none;
  const std::string lines = cmdline::completion_lines(cmdline::complete(awkward::demo, none, "re"), "re");
  EXPECT_EQ(lines, "name\tremote\t" + std::string(awkward::remote_about_shown) + "\n");

  cmdline::Completion broken;
  broken.names = {{"a\tb", "x"}, {"c\nd", "y"}, {"ok", "one\ttwo\r\nthree"}};
  EXPECT_EQ(cmdline::completion_lines(broken, ""), "name\tok\tone two  three\n");
}

TEST(CompletionAnswerTest, NoWordsAtAllCompleteTheEmptyWord) {
  const std::vector<std::string_view> empty_word{""};
  EXPECT_EQ(cmdline::completion_answer(demo_tool::root, "fish", {}),
            cmdline::completion_answer(demo_tool::root, "fish", empty_word));
  EXPECT_TRUE(cmdline::completion_answer(demo_tool::root, "fish", {}).starts_with("name\tfetch\t"));
}

TEST(CompletionAnswerTest, EveryShellGetsTheSameAnswerAndAnUnknownOneNone) {
  const std::vector<std::string_view> words{"fetch", "src", "-"};
  const std::string bash = cmdline::completion_answer(demo_tool::root, "bash", words);
  EXPECT_FALSE(bash.empty());
  for (const std::string_view shell : {"zsh", "fish", "nushell"})
    EXPECT_EQ(cmdline::completion_answer(demo_tool::root, shell, words), bash) << shell;
  for (const std::string_view shell : {"tcsh", "BASH", "bash ", ""})
    EXPECT_EQ(cmdline::completion_answer(demo_tool::root, shell, words), "") << shell;
}

TEST(CompletionAnswerTest, ALineOfTooManyWordsGetsNoAnswer) {
  // A trailing list takes any number of words: up to the bound it is still answered.
  std::vector<std::string_view> words{"serve"};
  words.resize(cmdline::max_completion_words, "file");
  EXPECT_EQ(cmdline::completion_answer(demo_tool::root, "bash", words), "value\t\tNAME\t\n");
  words.resize(cmdline::max_completion_words + 1, "file");
  EXPECT_EQ(cmdline::completion_answer(demo_tool::root, "bash", words), "");
}

// What answer_completion_request writes to standard output, caught in a file, and what it
// returns.
struct Request {
  std::optional<int> status;
  std::string out;
};
Request request(const std::vector<const char*>& argv, const cmdline::Command& root = demo_tool::root) {
  std::FILE* file = std::tmpfile();
  const int saved = dup(STDOUT_FILENO);
  dup2(fileno(file), STDOUT_FILENO);
  Request result{cmdline::answer_completion_request(root, static_cast<int>(argv.size()), argv.data()), {}};
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::rewind(file);
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) result.out += static_cast<char>(c);
  std::fclose(file);
  return result;
}

// The request is read from the root's own variable; another program's, or an empty one, asks
// nothing.
TEST(CompletionAnswerTest, TheRequestComesFromTheRootsVariable) {
  const std::vector<const char*> argv{"demo-tool", "fetch", "src", "--timeout", ""};
  unsetenv("DEMO_TOOL_COMPLETE");
  setenv("TAVRIN_COMPLETE", "bash", 1);
  EXPECT_EQ(request(argv).status, std::nullopt);
  unsetenv("TAVRIN_COMPLETE");
  setenv("DEMO_TOOL_COMPLETE", "", 1);
  EXPECT_EQ(request(argv).status, std::nullopt);

  setenv("DEMO_TOOL_COMPLETE", "zsh", 1);
  const Request asked = request(argv);
  EXPECT_EQ(asked.status, 0);
  EXPECT_EQ(asked.out, "value\t\t" + timeout);
  // A shell it does not know gets the empty answer, still as an answer.
  setenv("DEMO_TOOL_COMPLETE", "tcsh", 1);
  EXPECT_EQ(request(argv).status, 0);
  EXPECT_EQ(request(argv).out, "");
  unsetenv("DEMO_TOOL_COMPLETE");
}

// A program of any name is asked through its variable, the longest names too, whose variable
// does not fit where the usual ones are written.
TEST(CompletionAnswerTest, ProgramsOfLongNamesAreAskedToo) {
  for (const std::size_t length : {118u, 119u, 300u}) {
    const std::string name(length, 'x');
    const cmdline::Command root{.name = name, .subcommands = demo_tool::subcommands};
    const std::string variable = cmdline::completion_variable(name);
    setenv(variable.c_str(), "bash", 1);
    const Request asked = request({"x", "se"}, root);
    EXPECT_EQ(asked.status, 0) << length;
    EXPECT_EQ(asked.out, "name\tserve\tServe the files named\n") << length;
    unsetenv(variable.c_str());
  }
}

}  // namespace
