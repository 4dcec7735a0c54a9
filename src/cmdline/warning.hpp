#pragma once
// Warnings of an accepted command line: the words the grammar took as something other than
// what they plainly say, each with the line that says it, where one edit gives that line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"

namespace cmdline {

/// What a word plainly says and what the grammar took it as instead.
enum class WarningKind : std::uint8_t {
  /// `true`, `false`, `yes` or `no` right after a flag that takes no value, taken as the value
  /// of a positional: `--force true`.
  truth_as_positional,
  /// A word of one dash that spells a long flag of its command, read as short flags: `-name`
  /// is `-n` with the value `ame`, `-hidden` is `-h`, which asks for the help.
  long_flag_as_short_flags,
};

/// One word of an accepted line taken otherwise than it reads. Its views point into the tree.
struct Warning {
  WarningKind kind;
  std::size_t word_index = 0;  ///< the word's index in the argument vector
  std::string word{};          ///< that word, as given
  /// truth_as_positional: the positional that took the word. long_flag_as_short_flags: the
  /// short flag its first letter gave, or null where that letter asked for help or a version.
  const Arg* taken_by = nullptr;
  /// truth_as_positional: the flag before the word, which takes no value.
  /// long_flag_as_short_flags: the long flag the word spells.
  const Arg* flag = nullptr;
  /// long_flag_as_short_flags: the text the word gave the short flag as its value, if any, and
  /// whether a letter of it asked for the help or version text.
  std::string value{};
  bool asked_display = false;
  /// The line, as its words after the program path, that one edit at the word gives and that
  /// says what the word plainly says: accepted (parsed, or asking for the help or version text)
  /// before it is offered. Absent where no such line is accepted.
  std::optional<std::vector<std::string>> repair{};

  friend bool operator==(const Warning&, const Warning&) = default;
};

/// The warnings of `words` (words[0] the program path) matched against `root`, in the order of
/// the words; empty when the line is refused, or when every word is taken as it reads.
[[nodiscard]] std::vector<Warning> warnings(const Command& root, std::span<const std::string_view> words);

/// The kind's name for programs, which stays the same from release to release: lower case, its
/// words joined by '-', e.g. "truth-as-positional".
[[nodiscard]] std::string_view kebab_name(WarningKind kind) noexcept;

/// What the word became and why, as one plain sentence: `'true' was taken as the value of
/// '[DST]', since '--force' takes no value`.
[[nodiscard]] std::string render_warning(const Warning& warning);

}  // namespace cmdline
