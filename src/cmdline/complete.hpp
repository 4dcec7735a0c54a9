#pragma once
// What may stand in place of the word being typed on a command line, as the parser decides it:
// the names that may come there, or the value that is due, for a shell to complete from.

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

}  // namespace cmdline
