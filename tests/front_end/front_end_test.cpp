// The tavrin executable run as a process: what lands on stdout and stderr, and the exit
// status, for the lines people and hooks run — in pipes and files, on a real pseudo-terminal
// of a set size, and on streams that cannot be written.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "case_table.hpp"
#include "cli/cli.hpp"
#include "parse_line.hpp"
#include "styles.hpp"

#ifndef TAVRIN_EXECUTABLE
#error "TAVRIN_EXECUTABLE must name the built tavrin front end"
#endif
#ifndef TAVRIN_PACKAGE_VERSION
#error "TAVRIN_PACKAGE_VERSION must be the CMake project version"
#endif

namespace {

using tavrin::testing_support::without_styles;

// Where one of the front end's streams goes.
enum class Sink {
  file,      // a regular file, read back afterwards
  terminal,  // the pseudo-terminal
  full,      // /dev/full: every write fails with ENOSPC
  closed,    // no descriptor at all
  gone,      // a pipe whose reader has already left
};

const char* name_of(Sink sink) {
  switch (sink) {
    case Sink::file: return "file";
    case Sink::terminal: return "terminal";
    case Sink::full: return "full";
    case Sink::closed: return "closed";
    case Sink::gone: return "gone";
  }
  return "?";
}

struct Launch {
  std::vector<std::string> words = {};
  std::vector<std::string> environment = {};  // the child's whole environment, "NAME=value"
  Sink out = Sink::file;
  Sink err = Sink::file;
  unsigned short columns = 80;
  bool ignore_sigpipe = false;
};

struct Process {
  Process() = default;
  Process(std::string out_text, std::string err_text, int exit_status)
      : out(std::move(out_text)), err(std::move(err_text)), status(exit_status) {}

  std::string out;
  std::string err;
  int status = -1;
  std::string terminal;  // what reached the pseudo-terminal, from either stream
  friend bool operator==(const Process&, const Process&) = default;
  friend void PrintTo(const Process& run, std::ostream* os) {
    *os << "{status " << run.status << ", stdout \"" << run.out << "\", stderr \"" << run.err
        << "\", terminal \"" << run.terminal << "\"}";
  }
};

std::string slurp(int fd) {
  std::string text;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;)
    text.append(buffer.data(), static_cast<std::size_t>(n));
  return text;
}

// Runs the front end with `launch.words` after its name; no shell stands between.
Process run(const Launch& launch) {
  std::vector<std::string> argv_text{TAVRIN_EXECUTABLE};
  argv_text.insert(argv_text.end(), launch.words.begin(), launch.words.end());
  std::vector<char*> argv;
  for (auto& word : argv_text) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment_text = launch.environment;
  std::vector<char*> environment;
  for (auto& variable : environment_text) environment.push_back(variable.data());
  environment.push_back(nullptr);

  std::FILE* files[] = {std::tmpfile(), std::tmpfile()};
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_col = launch.columns;
  size.ws_row = 24;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return {};
  int gone[2];
  if (pipe(gone) != 0) return {};
  close(gone[0]);  // the reader leaves before anything is written

  const pid_t child = fork();
  if (child == 0) {
    termios mode{};
    tcgetattr(slave, &mode);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // line breaks reach the master unchanged
    tcsetattr(slave, TCSANOW, &mode);
    const Sink sinks[] = {launch.out, launch.err};
    for (int stream = 0; stream < 2; ++stream) {
      const int fd = stream + 1;
      switch (sinks[stream]) {
        case Sink::file: dup2(fileno(files[stream]), fd); break;
        case Sink::terminal: dup2(slave, fd); break;
        case Sink::full: dup2(open("/dev/full", O_WRONLY), fd); break;
        case Sink::closed: close(fd); break;
        case Sink::gone: dup2(gone[1], fd); break;
      }
    }
    if (launch.ignore_sigpipe) std::signal(SIGPIPE, SIG_IGN);
    execve(argv[0], argv.data(), environment.data());
    _exit(127);
  }
  close(slave);
  close(gone[1]);
  Process result;
  // The master reads until the last descriptor of the terminal closes with the child.
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(master, buffer.data(), buffer.size())) > 0 || (n < 0 && errno == EINTR);)
    if (n > 0) result.terminal.append(buffer.data(), static_cast<std::size_t>(n));
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  for (auto* file : files) std::rewind(file);
  result.out = slurp(fileno(files[0]));
  result.err = slurp(fileno(files[1]));
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  for (auto* file : files) std::fclose(file);
  return result;
}

Process run(const std::vector<std::string>& words) { return run(Launch{.words = words}); }

// The text a line's help or refusal carries, as a line, in `presentation`.
std::string text_of(std::initializer_list<std::string_view> words, cmdline::Presentation presentation = {}) {
  return tavrin::Cli::render_message(test_support::parse_line(words).error(), presentation) + "\n";
}

TEST(FrontEnd, ShowsParsedCommandsOnStdout) {
  EXPECT_EQ(run({"send", "target", "--reply-to", "myid"}),
            (Process{"Send { target: \"target\", from: None, reply_to: Some(\"myid\"), deferred: false }\n",
                     "", 0}));
  EXPECT_EQ(run({"live", "start", "waffle", "--period", "600"}),
            (Process{"Live { command: Start { id: \"waffle\", period: Some(600), pulse_psyche: false } }\n",
                     "", 0}));
  EXPECT_EQ(run({"_psyche-wrapper", "ferrox", "480", "3", "main"}),
            (Process{"PsycheWrapper { self_id: \"ferrox\", period: 480, gen: 3, session_name: \"main\", "
                     "pulse_psyche: \"0\" }\n",
                     "", 0}));
  EXPECT_EQ(run({"hook-check"}), (Process{"HookCheck\n", "", 0}));
}

TEST(FrontEnd, HelpAndVersionThatWereAskedForGoToStdout) {
  EXPECT_EQ(run({"poll", "--help"}), (Process{text_of({"tavrin", "poll", "--help"}), "", 0}));
  EXPECT_EQ(run({"-V"}), run({"--version"}));
}

// The version is written once, as the CMake project version: the built front end must say it.
TEST(FrontEnd, VersionIsThePackageVersion) {
  EXPECT_EQ(run({"--version"}), (Process{"tavrin " TAVRIN_PACKAGE_VERSION "\n", "", 0}));
}

TEST(FrontEnd, UnaskedHelpAndRefusalsGoToStderrWithStatus2) {
  EXPECT_EQ(run(std::vector<std::string>{}), (Process{"", text_of({"tavrin"}), 2}));
  EXPECT_EQ(run({"live"}), (Process{"", text_of({"tavrin", "live"}), 2}));
  const Process foobar = run({"foobar"});
  EXPECT_EQ(foobar.status, 2);
  EXPECT_EQ(foobar.out, "");
  EXPECT_TRUE(foobar.err.starts_with("error: unrecognized subcommand 'foobar'\n")) << foobar.err;
  for (const auto& words : std::vector<std::vector<std::string>>{{"list", "--offline", "--all"},
                                                                 {"send", "\xFF"},
                                                                 {"new-alarm", "me", "5m", "--message-file="},
                                                                 {""}}) {
    const Process refused = run(words);
    EXPECT_EQ(refused.status, 2) << words[0];
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(refused.err.starts_with("error: ")) << refused.err;
  }
}

// Styles are decided per stream: NO_COLOR (non-empty) turns them off, then CLICOLOR_FORCE (set,
// not "0") on, then TERM=dumb off, and otherwise a terminal gets them. Styled or not, the words
// are those a pipe gets.
struct StyleCase {
  const char* name;
  std::vector<std::string> environment;
  std::vector<std::string> words;
  Sink out;
  Sink err;
  bool styled;
  // The environment and the line, and where the two streams go.
  friend void PrintTo(const StyleCase& c, std::ostream* out) {
    for (const auto& setting : c.environment) *out << setting << ' ';
    *out << "tavrin";
    for (const auto& word : c.words) *out << ' ' << word;
    *out << " (stdout " << name_of(c.out) << ", stderr " << name_of(c.err) << ')';
  }
};

void styles_follow_the_stream_and_the_environment(const StyleCase& c) {
  const Process process = run(
      {.words = c.words, .environment = c.environment, .out = c.out, .err = c.err, .columns = 100});
  std::vector<std::string> line{"tavrin"};
  line.insert(line.end(), c.words.begin(), c.words.end());
  const auto plain = test_support::parse_line(line).error();
  const bool refusal = plain.kind != tavrin::ErrorKind::DisplayHelp;
  EXPECT_EQ(process.status, refusal ? 2 : 0);
  const Sink sink = refusal ? c.err : c.out;
  const std::string& shown = sink == Sink::terminal ? process.terminal : refusal ? process.err : process.out;
  EXPECT_EQ(shown.find("\x1b[") != std::string::npos, c.styled) << shown;
  EXPECT_EQ(without_styles(shown), plain.message + "\n");
}

const StyleCase style_cases[] = {
    {"Terminal", {}, {"--help"}, Sink::terminal, Sink::file, true},
    {"Pipe", {}, {"--help"}, Sink::file, Sink::file, false},
    {"NoColor", {"NO_COLOR=1"}, {"--help"}, Sink::terminal, Sink::file, false},
    {"EmptyNoColor", {"NO_COLOR="}, {"--help"}, Sink::terminal, Sink::file, true},
    {"NoColorBeforeForce", {"NO_COLOR=1", "CLICOLOR_FORCE=1"}, {"--help"}, Sink::file, Sink::file, false},
    {"ForceInPipe", {"CLICOLOR_FORCE=1"}, {"--help"}, Sink::file, Sink::file, true},
    {"ForceZeroInPipe", {"CLICOLOR_FORCE=0"}, {"--help"}, Sink::file, Sink::file, false},
    {"ForceZeroOnTerminal", {"CLICOLOR_FORCE=0"}, {"--help"}, Sink::terminal, Sink::file, true},
    {"DumbTerminal", {"TERM=dumb"}, {"--help"}, Sink::terminal, Sink::file, false},
    {"ForceBeforeDumb", {"TERM=dumb", "CLICOLOR_FORCE=1"}, {"--help"}, Sink::file, Sink::file, true},
    {"RefusalOnTerminal", {}, {"sned"}, Sink::file, Sink::terminal, true},
    {"RefusalToPipeBesideTerminal", {}, {"sned"}, Sink::terminal, Sink::file, false},
    {"HelpToPipeBesideTerminal", {}, {"poll", "--help"}, Sink::file, Sink::terminal, false},
    {"FlagLikeValueOnTerminal", {}, {"poll", "x", "--parent", "-x"}, Sink::file, Sink::terminal, true},
};
[[maybe_unused]] const bool cases_follow_the_stream_and_the_environment = test_support::register_cases(
    "Cases/Styles", "FollowTheStreamAndTheEnvironment", style_cases,
    [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); },
    styles_follow_the_stream_and_the_environment);

// Help wraps to the terminal's width, kept between 40 and 100 columns; pipes keep 100.
TEST(FrontEnd, HelpWrapsToTheTerminalWidth) {
  struct WidthCase {
    unsigned short columns;
    std::size_t width;
  };
  for (const auto [columns, width] :
       {WidthCase{60, 60}, WidthCase{200, 100}, WidthCase{30, 40}, WidthCase{100, 100}}) {
    for (const auto& words :
         {std::vector<std::string>{"poll", "--help"}, std::vector<std::string>{"live", "--help"}}) {
      const Process process = run(
          {.words = words, .environment = {"NO_COLOR=1"}, .out = Sink::terminal, .columns = columns});
      const std::string expected = text_of({"tavrin", words[0], words[1]},
                                           cmdline::Presentation{false, width});
      EXPECT_EQ(process.terminal, expected) << columns << " columns";
      std::size_t widest = 0;
      for (std::size_t at = 0, end; at < expected.size(); at = end + 1) {
        end = expected.find('\n', at);
        widest = std::max(widest, end - at);
      }
      // At 40 columns a label alone may be wider; from 60 on every line fits.
      if (width >= 60) {
        EXPECT_LE(widest, width) << expected;
      }
    }
  }
  EXPECT_EQ(run({.words = {"poll", "--help"}, .environment = {"NO_COLOR=1"}, .columns = 60}).out,
            text_of({"tavrin", "poll", "--help"}));
}

// Output that cannot be written is never a success: status 74 and a line on stderr where
// stderr still works; a reader that has left ends the process quietly, as SIGPIPE would.
TEST(FrontEnd, StreamsThatCannotBeWrittenFailTheRun) {
  struct WriteCase {
    std::vector<std::string> words;
    Sink out;
    Sink err;
    bool ignore_sigpipe;
    Process expected;
  };
  const WriteCase cases[] = {
      {{"send", "x"},
       Sink::full,
       Sink::file,
       false,
       {"", "tavrin: cannot write to standard output: No space left on device\n", 74}},
      {{"--help"},
       Sink::closed,
       Sink::file,
       false,
       {"", "tavrin: cannot write to standard output: Bad file descriptor\n", 74}},
      {{"foobar"}, Sink::file, Sink::full, false, {"", "", 74}},
      {{"foobar"}, Sink::file, Sink::closed, false, {"", "", 74}},
      {{"--help"}, Sink::gone, Sink::file, false, {"", "", 128 + SIGPIPE}},
      {{"--help"}, Sink::gone, Sink::file, true, {"", "", 128 + SIGPIPE}},
      {{"hook-check"}, Sink::gone, Sink::file, true, {"", "", 128 + SIGPIPE}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(run({.words = c.words, .out = c.out, .err = c.err, .ignore_sigpipe = c.ignore_sigpipe}),
              c.expected)
        << c.words[0];
}

// A completion request is answered on stdout with status 0, and never a byte on stderr: not
// for a refused line, nor when stdout is full, closed or has lost its reader.
TEST(FrontEnd, ACompletionRequestIsAnsweredAndNeverWritesToStderr) {
  const std::vector<std::string> complete = {"TAVRIN_COMPLETE=bash"};
  EXPECT_EQ(run({.words = {"send", "--reply-to", ""}, .environment = complete}),
            (Process{"value\t\tREPLY_TO\tReply to a sender\n", "", 0}));
  EXPECT_EQ(run({.words = {"foobar", ""}, .environment = complete}), (Process{"", "", 0}));
  // An empty TAVRIN_COMPLETE asks nothing: the line is parsed as usual.
  EXPECT_EQ(run({.words = {"hook-check"}, .environment = {"TAVRIN_COMPLETE="}}),
            (Process{"HookCheck\n", "", 0}));
  for (const Sink out : {Sink::full, Sink::closed, Sink::gone})
    EXPECT_EQ(run({.words = {""}, .environment = complete, .out = out}), (Process{"", "", 0}))
        << name_of(out);
}

}  // namespace
