// The tavrin executable run as a process: what lands on stdout and stderr, and the exit
// status, for the lines people and hooks run.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

#ifndef TAVRIN_EXECUTABLE
#error "TAVRIN_EXECUTABLE must name the built tavrin front end"
#endif
#ifndef TAVRIN_PACKAGE_VERSION
#error "TAVRIN_PACKAGE_VERSION must be the CMake project version"
#endif

namespace {

// The tests build this as an aggregate in the order out, err, status, so reordering the fields
// would break or silently change their expectations.
struct Process {
  std::string out;
  std::string err;
  // Outside what run() can compute, since an exit status is 0 to 255 and a death by signal gives
  // 128 or more.
  int status = -1;
  friend bool operator==(const Process&, const Process&) = default;
  friend void PrintTo(const Process& run, std::ostream* os) {
    *os << "{status " << run.status << ", stdout \"" << run.out << "\", stderr \"" << run.err << "\"}";
  }
};

// Reads from the descriptor's current offset to the end, so the caller has to rewind first; a read
// error ends the loop just as end of file does.
std::string slurp(int fd) {
  std::string text;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) text.append(buffer.data(), static_cast<std::size_t>(n));
  return text;
}

// Runs the front end with `words` after its name; no shell stands between.
Process run(const std::vector<std::string>& words) {
  std::vector<std::string> argv_text{TAVRIN_EXECUTABLE};
  argv_text.insert(argv_text.end(), words.begin(), words.end());
  std::vector<char*> argv;
  // These pointers reach into argv_text, which must not grow or change from here until execv.
  for (auto& word : argv_text) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Files rather than pipes let the child write any amount without blocking while the parent only
  // waits.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const pid_t child = fork();
  if (child == 0) {
    dup2(fileno(out), STDOUT_FILENO);
    dup2(fileno(err), STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit keeps the forked copy from running the test process's
    // exit handlers or flushing its inherited stdio buffers.
    _exit(127);
  }
  int status = 0;
  // Waiting comes before reading, so the files hold all that the child wrote.
  waitpid(child, &status, 0);
  Process result;
  // The child's descriptors share their offset with these files, so its writes leave the offset at
  // the end and reading without a rewind would yield nothing.
  std::rewind(out);
  std::rewind(err);
  result.out = slurp(fileno(out));
  result.err = slurp(fileno(err));
  // An exit with 2 stays 2, while death by SIGKILL, signal 9, becomes 137, as a shell reports it.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::fclose(out);
  std::fclose(err);
  return result;
}

// Help comes back from the parser as an error, so these words must not parse to a command; the
// newline is the one the front end prints after the message.
std::string help_of(std::initializer_list<std::string_view> words) {
  return tavrin::Cli::parse_argv(words).error().message + "\n";
}

TEST(FrontEnd, ShowsParsedCommandsOnStdout) {
  EXPECT_EQ(run({"send", "target", "--reply-to", "myid"}),
            (Process{"Send { target: \"target\", from: None, reply_to: Some(\"myid\"), deferred: false }\n", "", 0}));
  EXPECT_EQ(run({"live", "start", "waffle", "--period", "600"}),
            (Process{"Live { command: Start { id: \"waffle\", period: Some(600), pulse_psyche: false } }\n", "", 0}));
  EXPECT_EQ(run({"_psyche-wrapper", "ferrox", "480", "3", "main"}),
            (Process{"PsycheWrapper { self_id: \"ferrox\", period: 480, gen: 3, session_name: \"main\", pulse_psyche: \"0\" }\n",
                 "", 0}));
  EXPECT_EQ(run({"hook-check"}), (Process{"HookCheck\n", "", 0}));
}

TEST(FrontEnd, HelpAndVersionThatWereAskedForGoToStdout) {
  EXPECT_EQ(run({"poll", "--help"}), (Process{help_of({"tavrin", "poll", "--help"}), "", 0}));
  EXPECT_EQ(run({"-V"}), run({"--version"}));
}

// The version is written once, as the CMake project version: the built front end must say it.
TEST(FrontEnd, VersionIsThePackageVersion) {
  EXPECT_EQ(run({"--version"}), (Process{"tavrin " TAVRIN_PACKAGE_VERSION "\n", "", 0}));
}

TEST(FrontEnd, UnaskedHelpAndRefusalsGoToStderrWithStatus2) {
  EXPECT_EQ(run({}), (Process{"", help_of({"tavrin"}), 2}));
  EXPECT_EQ(run({"live"}), (Process{"", help_of({"tavrin", "live"}), 2}));
  const Process foobar = run({"foobar"});
  EXPECT_EQ(foobar.status, 2);
  EXPECT_EQ(foobar.out, "");
  EXPECT_TRUE(foobar.err.starts_with("error: unrecognized subcommand 'foobar'\n")) << foobar.err;
  // Among these are a byte that is never valid UTF-8, an empty value after the equals sign and an
  // empty word; only the prefix of the message is checked.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"list", "--offline", "--all"}, {"send", "\xFF"}, {"new-alarm", "me", "5m", "--message-file="}, {""}}) {
    const Process refused = run(words);
    EXPECT_EQ(refused.status, 2) << words[0];
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(refused.err.starts_with("error: ")) << refused.err;
  }
}

}  // namespace
