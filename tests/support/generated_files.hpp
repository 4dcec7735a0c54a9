#pragma once
// What the tests of the generated documents share: a directory of its own for each test, the
// programs they run in it (real shells, groff, cmark-gfm) and the text those print.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/generate/example.hpp"

namespace test_support {

/// What a program printed on its standard output, and its exit status.
struct Output {
  std::string text;
  int status = -1;
};

/// Runs argv in `dir` and collects its standard output.
[[nodiscard]] Output run(const std::vector<std::string>& words, const std::filesystem::path& dir);

/// The lines of `text`, without their line ends.
[[nodiscard]] std::vector<std::string> lines_of(std::string_view text);

/// groff's rendering with overstriking removed and every run of blanks made one blank, so
/// that text the formatter filled and wrapped compares with the original.
[[nodiscard]] std::string rendered_text(const std::string& page_text);

/// A directory of its own for each test: the generated files, and the files names complete to.
class Generated : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes `text` to the file `name` of the test's directory.
  std::filesystem::path write(const std::string& name, const std::string& text);

  /// The completion file for `shell` (bash, zsh, fish or nushell) written from `root`, named as
  /// that shell looks for it.
  std::filesystem::path completion_file(std::string_view shell, const cmdline::Command& root);

  /// Completes each line in `shell` with `script`; one list of candidates a line, or nothing
  /// when the shell is missing. `shows` is complete.sh's option: "-d" for the candidates with
  /// their descriptions, "-m" for the messages zsh shows instead of the candidates.
  std::optional<std::vector<std::vector<std::string>>> complete(std::string_view shell,
                                                                const std::filesystem::path& script,
                                                                const std::vector<std::string>& lines,
                                                                std::string_view shows = {});

  /// The HTML cmark-gfm makes of the Markdown reference of `root`; status 77 when it is not
  /// installed.
  Output markdown_html(const cmdline::Command& root,
                       std::span<const cmdline::generate::Example> examples = {});

  std::filesystem::path dir_;
};

/// A test's directory whose folder bin/ stands first on PATH, as an installed program is found;
/// PATH is as it was after the test.
class ProgramsOnPath : public Generated {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// The folder a test puts its programs in.
  [[nodiscard]] std::filesystem::path bin() const { return dir_ / "bin"; }

 private:
  std::string path_;
};

}  // namespace test_support
