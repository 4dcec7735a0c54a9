// What the tests of the generated documents share: see generated_files.hpp.

#include "generated_files.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cmdline/generate/completion.hpp"
#include "cmdline/generate/markdown.hpp"

#ifndef TAVRIN_SOURCE_DIR
#error "TAVRIN_SOURCE_DIR must name the repository root"
#endif
#ifndef TAVRIN_BINARY_DIR
#error "TAVRIN_BINARY_DIR must name the build folder"
#endif

namespace test_support {

namespace fs = std::filesystem;

// Forks a child whose standard output is a pipe, reads that pipe to its end, then reaps the child.
// The status is the exit code, or -1 when a signal ended the child or no pipe could be made.
Output run(const std::vector<std::string>& words, const fs::path& dir) {
  // execvp takes pointers to mutable characters, so the words are copied; the copies must not
  // change once argv points into them.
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
    // _exit leaves without flushing the stdio buffers copied from the parent. 126 means the
    // directory could not be entered, 127 that the program could not be started.
    if (chdir(dir.c_str()) != 0) _exit(126);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // While the parent holds its own write end open, the read loop below would not see end of file.
  close(pipe_ends[1]);
  Output out;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(pipe_ends[0], buffer.data(), buffer.size())) > 0;)
    out.text.append(buffer.data(), static_cast<std::size_t>(n));
  close(pipe_ends[0]);
  int status = 0;
  // Waiting comes after the reading: a child that fills the pipe blocks until somebody drains it.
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

std::string rendered_text(const std::string& page_text) {
  std::string out;
  bool blank = false;
  for (std::size_t i = 0; i < page_text.size(); ++i) {
    // Skips a character and the backspace after it, keeping what is struck over it: "_\bx" gives
    // "x", and "b\bb" gives one "b".
    if (i + 1 < page_text.size() && page_text[i + 1] == '\b') {
      ++i;
      continue;
    }
    const char c = page_text[i];
    if (c == ' ' || c == '\n') {
      blank = true;
      continue;
    }
    // A pending blank is written only ahead of a further character, so " a \n b " becomes "a b",
    // with no blank at either end.
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

void Generated::SetUp() {
  // The process id keeps test processes running at the same time out of each other's directories.
  std::string name = "generated_files." + std::to_string(getpid());
  name.append(".").append(::testing::UnitTest::GetInstance()->current_test_info()->name());
  dir_ = fs::temp_directory_path() / name;
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "files" / "sub");
  std::ofstream(dir_ / "files" / "alpha.txt") << "a";
  std::ofstream(dir_ / "files" / "beta.md") << "b";
}
void Generated::TearDown() { fs::remove_all(dir_); }

void ProgramsOnPath::SetUp() {
  // Must come first, since bin() is built from the dir_ set there.
  Generated::SetUp();
  const char* const path = std::getenv("PATH");
  path_ = path == nullptr ? "" : path;
  fs::create_directories(bin());
  setenv("PATH", (bin().string() + ":" + path_).c_str(), 1);
}
void ProgramsOnPath::TearDown() {
  setenv("PATH", path_.c_str(), 1);
  Generated::TearDown();
}

fs::path Generated::write(const std::string& name, const std::string& text) {
  const auto path = dir_ / name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

fs::path Generated::completion_file(std::string_view shell, const cmdline::Command& root) {
  const std::string name(root.name);
  if (shell == "bash") return write(name + ".bash", cmdline::generate::bash_completion(root));
  if (shell == "zsh") return write("_" + name, cmdline::generate::zsh_completion(root));
  if (shell == "fish") return write(name + ".fish", cmdline::generate::fish_completion(root));
  // Any shell name not matched above gets the nushell script.
  return write(name + ".nu", cmdline::generate::nushell_completion(root));
}

std::optional<std::vector<std::vector<std::string>>> Generated::complete(
    std::string_view shell, const fs::path& script, const std::vector<std::string>& lines,
    std::string_view shows) {
  // nushell, from npm, is in the build folder.
  setenv("TAVRIN_NODE_MODULES", TAVRIN_BINARY_DIR "/node/node_modules", 0);
  std::vector<std::string> words{"bash", TAVRIN_SOURCE_DIR "/tests/shell/complete.sh"};
  if (!shows.empty()) words.emplace_back(shows);
  words.emplace_back(shell);
  words.push_back(script.string());
  words.insert(words.end(), lines.begin(), lines.end());
  const Output out = run(words, dir_ / "files");
  if (out.status == 77) return std::nullopt;
  EXPECT_EQ(out.status, 0) << out.text;
  // One list is open from the start, and each empty line opens another: "a", "b", "", "c", ""
  // gives {a, b}, {c} and a last empty list, dropped below.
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
  // A failed EXPECT does not stop the test, so the size is forced to one list a line and callers
  // can index by line.
  results.resize(lines.size());
  EXPECT_FALSE(fs::exists(dir_ / "files" / "injected")) << "a text was run as a command in " << shell;
  return results;
}

Output Generated::markdown_html(const cmdline::Command& root,
                                std::span<const cmdline::generate::Example> examples) {
  write("reference.md", cmdline::generate::markdown_reference(root, examples));
  // run enters dir_ first, which is why the relative file name resolves.
  return run({"sh", "-c", "command -v cmark-gfm >/dev/null || exit 77; cmark-gfm -e table reference.md"},
             dir_);
}

}  // namespace test_support
