#pragma once
// What may stand in place of the word being typed on a command line, as the parser decides it:
// the names that may come there, or the value that is due, for a shell to complete from; and
// the answer a program gives the completion files of cmdline/generate/completion.hpp when a
// shell asks it, in the lines those files read.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"

namespace cmdline {

/// A word that may replace the one being typed: it starts with that word.
struct CompletionName {
  std::string word;
  /// The command's about text or the flag's help, as declared (line breaks included); empty
  /// for a word given back as typed.
  std::string_view description;

  friend bool operator==(const CompletionName&, const CompletionName&) = default;
};

/// A value that may stand where the word is being typed.
struct DueValue {
  const Arg* arg = nullptr;  ///< the flag or positional it belongs to
  /// The part of the typed word before the value: `--name=` or `-m` (a short flag, possibly at
  /// the end of a cluster, with its value attached); empty when the whole word is the value.
  std::string_view prefix;

  [[nodiscard]] bool is_path() const noexcept { return arg->kind == ValueKind::path; }
  friend bool operator==(const DueValue&, const DueValue&) = default;
};

struct Completion {
  std::optional<DueValue> value;
  /// In a stable order: subcommands by their primary names in declared order, then `help`;
  /// then each flag's long and short forms in declared order, the built-in help and version
  /// flags after them; then `--`; then the typed word itself when the parser accepts it where
  /// it stands and it is none of those (an alias, a hidden command, a cluster of short flags).
  std::vector<CompletionName> names;

  [[nodiscard]] bool empty() const noexcept { return !value && names.empty(); }
};

/// What may replace `current`, the word being typed up to the cursor (possibly empty), after
/// `words_before`, the whole words before it (the program's name not among them). Answered by
/// matching the words as `parse` does: a name is offered only where the parser accepts it and
/// the line can still be accepted after it. Subcommands hidden from listings and aliases are
/// never offered from a prefix. Nothing comes after a help or version flag, after a refused
/// word, or where the line can take nothing more; after `--` and in a trailing list, only a
/// value. A value is announced where the parser would take the word as one, whatever its text
/// so far: its conversion is judged once it is complete.
///
/// Lifetime: the result views the tree of `root` (the declared texts and arguments) and
/// `current` (the prefix of a value); `words_before` is read only during the call. A temporary
/// root is refused at compile time.
[[nodiscard]] Completion complete(const Command& root, std::span<const std::string_view> words_before,
                                  std::string_view current);

/// Refused: the result would view a root that dies at the end of the call's statement.
Completion complete(const Command&& root, std::span<const std::string_view> words_before,
                    std::string_view current) = delete;

/// The most words a completion request is answered for: no shell line holds more, and a longer
/// one is taken as bad input.
inline constexpr std::size_t max_completion_words = 10'000;

/// Whether the completion files are written for `shell`: bash, zsh, fish or nushell.
[[nodiscard]] bool is_completion_shell(std::string_view shell) noexcept;

/// The environment variable through which a shell asks `program` for completions: its name in
/// capitals, anything but a letter, digit or underscore made an underscore, then "_COMPLETE"
/// ("DEMO_TOOL_COMPLETE" for "demo-tool").
[[nodiscard]] std::string completion_variable(std::string_view program);

/// The lines of `completion` for `current`, the word being typed, in the protocol of
/// cmdline/generate/completion.hpp: the value or files line first, then one name a line.
/// Names that begin with "-" are left out unless `current` does, so that flags wait until a
/// "-" is typed; descriptions and the value's help are the first sentence of the declared
/// text, on one line; a name holding a tab or a line break is left out.
[[nodiscard]] std::string completion_lines(const Completion& completion, std::string_view current);

/// The answer for `shell` to `words`, the words after the program's name: the whole words
/// before the cursor, then the word the cursor is in, up to the cursor (none at all: an empty
/// word). The empty answer for a shell that is not a completion shell, for a word that is not
/// UTF-8 and for more than max_completion_words words.
[[nodiscard]] std::string completion_answer(const Command& root, std::string_view shell,
                                            std::span<const std::string_view> words);

/// Answers a shell's completion request, when the environment holds one: with the root's
/// completion variable set and not empty, writes the answer for that shell to the words of
/// argv after the program's name to standard output and returns the exit status, 0 whatever
/// became of the writing (a reader that has gone only ends the answer; out of memory, the
/// answer is empty); without it, returns nothing, having read that one variable. Nothing is
/// ever written to standard error. A program built on the engine calls it first in `main`:
///
///   if (const auto status = cmdline::answer_completion_request(root, argc, argv)) return *status;
[[nodiscard]] std::optional<int> answer_completion_request(const Command& root, int argc,
                                                           const char* const* argv) noexcept;

}  // namespace cmdline
