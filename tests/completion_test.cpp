// The completion scripts, the manual page and the Markdown reference the generators write, for a
// small tree made to be awkward: texts full of shell, roff and Markdown syntax, short flags, clustered and
// attached values, a repeatable flag, conflicting flags, path values and positionals, a trailing positional,
// an alias, a hidden command and nested subcommands, and examples whose words a shell would act on. Each
// script runs in its real shell (through tests/shell/complete.sh), the page through groff and the reference
// through cmark-gfm; a test is skipped when its shell or formatter is not installed.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/generate/completion.hpp"
#include "cmdline/generate/example.hpp"
#include "cmdline/generate/manpage.hpp"
#include "cmdline/generate/markdown.hpp"
#include "cmdline/generate/shell_text.hpp"

#ifndef TAVRIN_SOURCE_DIR
#error "TAVRIN_SOURCE_DIR must name the repository root"
#endif

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::ValueKind;
namespace fs = std::filesystem;

// Quotes of each kind, command substitution, expansions, escapes, brackets and colons (the
// syntax of zsh specs), a percent sign (zsh prompts), angle brackets, a pipe and characters
// outside ASCII.
constexpr std::string_view hostile =
    "It's \"quoted\" `ticked` $(touch injected) ${HOME} back\\slash [x]: 100% <a>|b \u2014 c \u2192 d ~^";

constexpr std::string_view force_conflicts[] = {"dry_run"};
constexpr Arg root_args[] = {
    {.id = "color", .long_name = "color", .short_name = 'c', .value_name = "WHEN", .help = hostile},
    {.id = "verbose",
     .long_name = "verbose",
     .short_name = 'v',
     .action = Action::set_true,
     .help = "More output"},
    {.id = "include",
     .long_name = "include",
     .short_name = 'I',
     .value_name = "DIR",
     .kind = ValueKind::path,
     .action = Action::append,
     .help = "Add a directory"},
};
constexpr Arg copy_args[] = {
    {.id = "source", .value_name = "SOURCE", .kind = ValueKind::path, .required = true},
    {.id = "dest", .value_name = "DEST", .kind = ValueKind::path, .required = true},
    {.id = "force",
     .long_name = "force",
     .short_name = 'f',
     .action = Action::set_true,
     .conflicts = force_conflicts,
     .help = "Overwrite"},
    {.id = "dry_run",
     .long_name = "dry-run",
     .action = Action::set_true,
     .help = "Only show what would be copied"},
};
constexpr std::string_view copy_aliases[] = {"cp"};
// A value name and a message with the characters zsh's specs give a meaning to: colons,
// backslashes (one before a blank, two in a row, one at the end) and percent signs.
constexpr std::string_view token_value_name = "KEY:VALUE\\PATH 100%";
constexpr std::string_view scope_help = "where: 50% of C:\\ or \\\\server\\";
constexpr Arg secret_args[] = {
    {.id = "token", .long_name = "token", .value_name = token_value_name},
    {.id = "scope", .value_name = "SCOPE", .help = scope_help},
};
constexpr Arg add_args[] = {
    {.id = "name", .value_name = "NAME", .required = true},
    {.id = "url", .value_name = "URL", .required = true},
};
constexpr Command remote_subcommands[] = {
    {.name = "add", .about = "Add a remote", .args = add_args},
    {.name = "remove", .about = "Remove a remote"},
};
constexpr Arg run_args[] = {
    {.id = "program", .value_name = "PROGRAM", .required = true},
    {.id = "args",
     .value_name = "ARGS",
     .kind = ValueKind::path,
     .action = Action::append,
     .multiple = true,
     .trailing = true},
    {.id = "env",
     .long_name = "env",
     .short_name = 'e',
     .value_name = "VAR",
     .action = Action::append,
     .help = "Set a variable"},
};
// Line breaks of either kind and a tab: each shell shows the description on one line.
constexpr std::string_view remote_about = ".starts with a dot\r\nthen\ta new line";
constexpr std::string_view remote_about_shown = ".starts with a dot  then a new line";
constexpr Command demo_subcommands[] = {
    {.name = "copy", .about = hostile, .args = copy_args, .aliases = copy_aliases},
    {.name = "secret", .about = "Internal", .args = secret_args, .hidden = true},
    {.name = "remote", .about = remote_about, .subcommands = remote_subcommands, .subcommand_required = true},
    {.name = "run", .about = "Run a program", .args = run_args},
};
constexpr Command demo{
    .name = "demo", .about = hostile, .version = "2.0", .args = root_args, .subcommands = demo_subcommands};

// Examples: words a shell, roff or Markdown would act on, and one of a hidden command, which
// no document shows.
constexpr std::string_view copy_example[] = {"copy",   "It's",  "-x", "", "a b", "$(touch injected)",
                                             "\u2014", "`tick`"};
constexpr std::string_view add_example[] = {"remote", "add", "origin", "--", "-url"};
constexpr std::string_view secret_example[] = {"secret", "--token", "t"};
constexpr cmdline::generate::Example demo_examples[] = {
    {"copy", copy_example}, {"remote add", add_example}, {"secret", secret_example}};
constexpr std::string_view copy_line = "demo copy 'It'\\''s' -x '' 'a b' '$(touch injected)' \u2014 '`tick`'";

struct Output {
  std::string text;
  int status = -1;
};

// Runs argv in `dir` and collects its standard output.
Output run(const std::vector<std::string>& words, const fs::path& dir) {
  std::vector<std::string> text = words;
  std::vector<char*> argv;
  for (auto& word : text) argv.push_back(word.data());
  argv.push_back(nullptr);
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    dup2(pipe_ends[1], STDOUT_FILENO);
    if (chdir(dir.c_str()) != 0) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(pipe_ends[1]);
  Output out;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(pipe_ends[0], buffer.data(), buffer.size())) > 0;)
    out.text.append(buffer.data(), static_cast<std::size_t>(n));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A directory of its own for each test: the scripts, and the files names complete to.
class Generated : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("completion_test." + std::to_string(getpid()) + "." +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "files" / "sub");
    std::ofstream(dir_ / "files" / "alpha.txt") << "a";
    std::ofstream(dir_ / "files" / "beta.md") << "b";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& text) {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Completes each line in `shell` with `script`; one list of candidates a line, or nothing
  // when the shell is missing. `shows` is complete.sh's option: "-d" for the candidates with
  // their descriptions, "-m" for the messages zsh shows instead of the candidates.
  std::optional<std::vector<std::vector<std::string>>> complete(std::string_view shell,
                                                                const fs::path& script,
                                                                const std::vector<std::string>& lines,
                                                                std::string_view shows = {}) {
    std::vector<std::string> words{"bash", std::string(TAVRIN_SOURCE_DIR) + "/tests/shell/complete.sh"};
    if (!shows.empty()) words.emplace_back(shows);
    words.emplace_back(shell);
    words.push_back(script.string());
    words.insert(words.end(), lines.begin(), lines.end());
    const Output out = run(words, dir_ / "files");
    if (out.status == 77) return std::nullopt;
    EXPECT_EQ(out.status, 0) << out.text;
    std::vector<std::vector<std::string>> results(1);
    for (auto& line : lines_of(out.text)) {
      if (line.empty()) {
        results.emplace_back();
        continue;
      }
      if (line.ends_with('/')) line.pop_back();  // fish marks directories
      results.back().push_back(line);
    }
    results.pop_back();  // after the last empty line
    EXPECT_EQ(results.size(), lines.size()) << out.text;
    results.resize(lines.size());
    EXPECT_FALSE(fs::exists(dir_ / "files" / "injected")) << "a text was run as a command in " << shell;
    return results;
  }

  // The HTML cmark-gfm makes of the Markdown reference of `root`; status 77 when it is not
  // installed.
  Output markdown_html(const Command& root, std::span<const cmdline::generate::Example> examples = {}) {
    write("reference.md", cmdline::generate::markdown_reference(root, examples));
    return run({"sh", "-c", "command -v cmark-gfm >/dev/null || exit 77; cmark-gfm -e table reference.md"},
               dir_);
  }

  fs::path dir_;
};

std::vector<std::string> sorted(std::vector<std::string> words) {
  std::ranges::sort(words);
  return words;
}

struct Case {
  std::string line;
  std::vector<std::string> expected;
};

// What every shell must offer: the lines walk flags with their values (separate, attached,
// clustered), aliases, hidden commands, help, positionals and a trailing positional.
const std::vector<Case> cases = {
    {"demo ", {"copy", "remote", "run", "help"}},
    {"demo -", {"-c", "--color", "-v", "--verbose", "-I", "--include", "-h", "--help", "-V", "--version"}},
    {"demo -v --", {"--color", "--include", "--help", "--version"}},
    {"demo -I a", {"alpha.txt"}},
    {"demo --include ", {"alpha.txt", "beta.md", "sub"}},
    {"demo -vc ", {}},
    {"demo -Isub ", {"copy", "remote", "run", "help"}},
    {"demo --color red r", {"remote", "run"}},
    {"demo --color=red r", {"remote", "run"}},
    {"demo cp a", {"alpha.txt"}},
    {"demo copy alpha.txt b", {"beta.md"}},
    {"demo copy -f --", {"--help"}},
    {"demo copy --dry-run -", {"--help", "-h"}},
    {"demo secret --", {"--token", "--help"}},
    {"demo remote ", {"add", "remove", "help"}},
    {"demo help ", {"copy", "remote", "run", "help"}},
    {"demo help remote ", {"add", "remove", "help"}},
    {"demo help copy ", {}},
    {"demo help remote -", {}},
    {"demo remote add origin ", {}},
    {"demo run prog --", {"--env", "--help"}},
    {"demo run prog a", {"alpha.txt"}},
    {"demo run prog alpha.txt --", {}},
    {"demo run prog --env X --", {"--env", "--help"}},
};

// Hidden commands and aliases are never offered, whatever the shell matches loosely.
const std::vector<Case> never_offered = {
    {"demo s", {"secret"}},
    {"demo c", {"cp"}},
};

void expect_completions(std::string_view shell, const std::vector<std::vector<std::string>>& results,
                        const std::vector<Case>& exact, const std::vector<Case>& never) {
  for (std::size_t i = 0; i < exact.size(); ++i)
    EXPECT_EQ(sorted(results[i]), sorted(exact[i].expected)) << shell << ": '" << exact[i].line << "<TAB>'";
  for (std::size_t i = 0; i < never.size(); ++i)
    for (const auto& word : never[i].expected)
      EXPECT_EQ(std::ranges::count(results[exact.size() + i], word), 0)
          << shell << ": '" << never[i].line << "<TAB>' offers " << word;
}

std::vector<std::string> lines_of_cases() {
  std::vector<std::string> lines;
  for (const auto* table : {&cases, &never_offered})
    for (const auto& c : *table) lines.push_back(c.line);
  return lines;
}

TEST_F(Generated, BashCompletesWhatTheParserAccepts) {
  const auto script = write("demo.bash", cmdline::generate::bash_completion(demo));
  // Alone, and with bash-completion loaded (which brings its own file-name completion).
  for (const std::string_view shell : {"bash", "bash-completion"}) {
    const auto results = complete(shell, script, lines_of_cases());
    if (!results) GTEST_SKIP() << shell << " is not installed";
    expect_completions(shell, *results, cases, never_offered);
  }
}

TEST_F(Generated, FishCompletesWhatTheParserAcceptsWithDescriptions) {
  const auto script = write("demo.fish", cmdline::generate::fish_completion(demo));
  const auto results = complete("fish", script, lines_of_cases());
  if (!results) GTEST_SKIP() << "fish is not installed";
  expect_completions("fish", *results, cases, never_offered);

  const auto described = complete("fish", script, {"demo c", "demo --col", "demo re"}, "-d");
  ASSERT_TRUE(described);
  EXPECT_EQ((*described)[0], std::vector<std::string>{"copy\t" + std::string(hostile)});
  EXPECT_EQ((*described)[1], std::vector<std::string>{"--color\t" + std::string(hostile)});
  EXPECT_EQ((*described)[2], std::vector<std::string>{"remote\t" + std::string(remote_about_shown)});
}

TEST_F(Generated, ZshCompletesWhatTheParserAcceptsWithDescriptions) {
  const auto script = write("_demo", cmdline::generate::zsh_completion(demo));
  const auto results = complete("zsh", script, lines_of_cases());
  if (!results) GTEST_SKIP() << "zsh is not installed";
  expect_completions("zsh", *results, cases, never_offered);

  // zsh shows a description after the match, padded: each must end in the text, unchanged.
  const auto described = complete("zsh", script, {"demo co", "demo --col", "demo rem"}, "-d");
  ASSERT_TRUE(described);
  for (const auto& [matches, text] :
       {std::pair{(*described)[0], hostile}, std::pair{(*described)[1], hostile},
        std::pair{(*described)[2], remote_about_shown}}) {
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_TRUE(matches[0].ends_with(text)) << matches[0];
  }

  // Where there is nothing to offer zsh shows the value's name or the positional's help:
  // exactly as written.
  const auto messages = complete("zsh", script, {"demo secret --token ", "demo secret "}, "-m");
  ASSERT_TRUE(messages);
  EXPECT_EQ((*messages)[0], std::vector<std::string>{std::string(token_value_name)});
  EXPECT_EQ((*messages)[1], std::vector<std::string>{std::string(scope_help)});
}

// A program whose name is no shell identifier: each script still completes it, zsh from a
// file named after the program as its own completion files are.
TEST_F(Generated, EveryShellCompletesAProgramWhoseNameIsNoIdentifier) {
  static constexpr Arg args[] = {
      {.id = "all", .long_name = "all", .short_name = 'a', .action = Action::set_true}};
  static constexpr Command subcommands[] = {{.name = "sub", .about = "A subcommand"}};
  static constexpr Command tool{
      .name = "my-tool.v2", .version = "1", .args = args, .subcommands = subcommands};
  const std::vector<Case> lines = {
      {"my-tool.v2 ", {"sub", "help"}},
      {"my-tool.v2 -", {"-a", "--all", "-h", "--help", "-V", "--version"}},
      {"my-tool.v2 sub --", {"--help"}},
  };
  std::vector<std::string> typed;
  for (const auto& c : lines) typed.push_back(c.line);
  const std::pair<std::string_view, fs::path> scripts[] = {
      {"bash", write("my-tool.v2.bash", cmdline::generate::bash_completion(tool))},
      {"zsh", write("_my-tool.v2", cmdline::generate::zsh_completion(tool))},
      {"fish", write("my-tool.v2.fish", cmdline::generate::fish_completion(tool))},
  };
  for (const auto& [shell, script] : scripts) {
    const auto results = complete(shell, script, typed);
    if (!results) continue;  // the shell is not installed
    expect_completions(shell, *results, lines, {});
  }
}

// groff's rendering with overstriking removed and every run of blanks made one blank, so
// that text the formatter filled and wrapped compares with the original.
std::string rendered_text(const std::string& page_text) {
  std::string out;
  bool blank = false;
  for (std::size_t i = 0; i < page_text.size(); ++i) {
    if (i + 1 < page_text.size() && page_text[i + 1] == '\b') {
      ++i;
      continue;
    }
    const char c = page_text[i];
    if (c == ' ' || c == '\n') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

TEST_F(Generated, ManPageRendersEveryTextExactlyAndWithoutWarnings) {
  const auto page = write("demo.1", cmdline::generate::man_page(demo, {.examples = demo_examples}));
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
  for (const std::string& shown :
       {"EXAMPLES " + std::string(copy_line), std::string("demo remote add origin -- -url VERSION")})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  EXPECT_EQ(text.find("secret"), std::string::npos);
  EXPECT_EQ(text.find("demo cp"), std::string::npos);
}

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

TEST(MarkdownEscape, EveryCharacterThatWouldBeMarkupIsEscaped) {
  const struct {
    std::string_view text;
    std::string_view markdown;
  } table[] = {
      {"plain words, info.json", "plain words, info.json"},
      {"a *b* `c` <d> e|f ~g~ back\\slash", "a \\*b\\* \\`c\\` \\<d\\> e\\|f \\~g\\~ back\\\\slash"},
      {"PULSE_TRIGGER _x_", "PULSE_TRIGGER \\_x\\_"},
      {"[default: 5] [x](y) [z]: w", "[default: 5] [x\\](y) [z\\]: w"},
      {"&amp; & b", "\\&amp; & b"},
      {"# heading", "\\# heading"},
      {"- item", "\\- item"},
      {"1. item", "1\\. item"},
      {"a\nb\tc", "a b c"},
  };
  for (const auto& row : table)
    EXPECT_EQ(cmdline::generate::markdown_escape(row.text), row.markdown) << row.text;
  // A view into a longer text: the letters around the view are not its neighbours.
  constexpr std::string_view longer = "word_start_";
  EXPECT_EQ(cmdline::generate::markdown_escape(longer.substr(4)), "\\_start\\_");
}

// The links of the list of commands lead to the anchors the common Markdown hosts give the
// sections' headings: lower case, blanks made dashes, other punctuation but - and _ left out.
TEST(MarkdownReference, LinksLeadToTheHeadingsAnchors) {
  static constexpr Command subcommands[] = {{.name = "AZ-az_09"}, {.name = "v1.2"}};
  static constexpr Command tool{.name = "Tool", .subcommands = subcommands};
  const std::string markdown = cmdline::generate::markdown_reference(tool);
  for (const std::string_view link : {"(#tool-az-az_09)", "(#tool-v12)"})
    EXPECT_NE(markdown.find(link), std::string::npos) << link << "\n" << markdown;
}

// A shell given an example's line hands the program exactly the example's words.
TEST_F(Generated, ExampleLinesGiveTheShellTheirWords) {
  constexpr std::string_view words[] = {"plain", "",    "It's", "a  b",  "-x",     "--",     "=",      "a=b",
                                        "~",     "#no", "*",    "$HOME", "\\back", "\u00e9", "l1\nl2", "!"};
  const std::string line = cmdline::generate::example_line("printf '%s\\0'", words);
  EXPECT_TRUE(line.starts_with("printf '%s\\0' plain '' 'It'\\''s' 'a  b' -x -- = a=b '~'")) << line;
  const Output out = run({"sh", "-c", line}, dir_);
  ASSERT_EQ(out.status, 0) << line;
  std::vector<std::string> given;
  for (std::size_t at = 0, end; (end = out.text.find('\0', at)) != std::string::npos; at = end + 1)
    given.emplace_back(out.text.substr(at, end - at));
  EXPECT_EQ(given, std::vector<std::string>(std::begin(words), std::end(words))) << line;
}

// A function name keeps each letter, digit and underscore of the program's name, whatever
// its place in its range, and nothing else: the characters just outside each range become _.
TEST(ShellText, FunctionNamesKeepLettersDigitsAndUnderscores) {
  EXPECT_EQ(cmdline::generate::detail::identifier("azAZ09_"), "azAZ09_");
  EXPECT_EQ(cmdline::generate::detail::identifier("`{@[/:"), "______");
  EXPECT_EQ(cmdline::generate::detail::identifier("my-tool.v2"), "my_tool_v2");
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
      {"cut \xe2\x82 short", "cut \\[uFFFD] short"},  // one replacement for the whole broken sequence
      {"a/b", "a/\\:b"},
  };
  for (const auto& row : table) EXPECT_EQ(cmdline::generate::roff_escape(row.text), row.roff) << row.text;
}

}  // namespace
