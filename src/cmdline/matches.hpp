#pragma once
// The match result: per command level, the values recorded for each argument and the
// subcommand chosen below it. Values are taken out by argument, given by its index among the
// command's arguments, and kind; each can be taken once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/small_vector.hpp"

namespace cmdline {

class Matches;
struct SubcommandMatch;

namespace detail {
class Parser;
}  // namespace detail

/// The values recorded at one command level. Views its Matches, which must outlive it.
///
/// Asking for an id or index the command does not declare, or in another kind than declared,
/// is a programming fault: the process stops with a diagnostic naming the argument.
class ArgMatches {
 public:
  [[nodiscard]] const Command& command() const noexcept;
  /// The primary name of the subcommand recorded below this level, if any.
  [[nodiscard]] std::optional<std::string_view> subcommand_name() const noexcept;
  /// The position of that subcommand among command().subcommands, if one is recorded.
  [[nodiscard]] std::optional<std::size_t> subcommand_index() const noexcept;
  /// Takes the recorded subcommand with its own matches; later calls find none.
  [[nodiscard]] std::optional<SubcommandMatch> remove_subcommand() noexcept;

  /// The index among command().args of the argument `id`, which every read takes.
  [[nodiscard]] std::size_t index_of(std::string_view id) const;

  // One read per value kind, each taking the argument at index `arg` of command().args. A value
  // is taken once: a later read of it finds none. A text or path comes as a view of the parsed
  // word or of the declared default; a number or path given nowhere is its default, if any.
  [[nodiscard]] std::optional<std::string_view> take_text(std::size_t arg);
  /// Whether the flag was given.
  [[nodiscard]] bool take_boolean(std::size_t arg);
  [[nodiscard]] std::optional<std::uint64_t> take_u64(std::size_t arg);
  [[nodiscard]] std::optional<std::uint32_t> take_u32(std::size_t arg);
  /// The path's bytes, as the word holds them.
  [[nodiscard]] std::optional<std::string_view> take_path(std::size_t arg);
  /// Every text of a list argument, in the order given; empty when none.
  [[nodiscard]] std::vector<std::string> take_texts(std::size_t arg);

 private:
  friend class Matches;
  ArgMatches(Matches& owner, std::uint32_t level) noexcept : owner_(&owner), level_(level) {}

  struct Found;
  [[nodiscard]] Found take(std::size_t arg, ValueKind kind, bool list);

  Matches* owner_;
  std::uint32_t level_;
};

struct SubcommandMatch {
  std::string_view name;
  ArgMatches matches;
  std::size_t index = 0;  ///< position of the subcommand among its parent's subcommands
};

/// Everything a successful parse recorded. It views the root it was matched against (with the
/// commands below it) and the parsed words, which must outlive it; an ArgMatches taken from it
/// views it in turn, and must not outlive it.
///
/// A parse records few values and levels, and keeps them inside the object; only a command
/// line with more of them than fit moves them to the heap. The words of a list argument given
/// one after another are recorded as one run, however many there are.
class Matches {
 public:
  /// The values of the root level; they view this object.
  [[nodiscard]] ArgMatches root() & noexcept { return {*this, 0}; }
  /// Refused: the values would view a result that dies at the end of the statement.
  ArgMatches root() && = delete;

 private:
  friend class ArgMatches;
  // Only the parser records; a reader of the result sees the recording functions as private.
  friend class detail::Parser;

  // Filled level by level: a level's values are recorded before its subcommand.
  /// The words the parse reads; values recorded by word index view them.
  void set_words(std::span<const std::string_view> words) noexcept { words_ = words; }
  /// `index`: position of `command` among the subcommands of the level above (0 at the root).
  void begin_level(const Command& command, std::size_t index = 0);
  /// A value that is not a whole word of its own, e.g. the text after "=" or a number.
  void record(std::uint32_t arg, std::string_view text, std::uint64_t number);
  /// A value that is the whole word at `word`; a list value directly after a word of the same
  /// list extends that run.
  void record_word(std::uint32_t arg, std::size_t word, std::uint64_t number, bool list);

  static constexpr std::uint32_t no_word = UINT32_MAX;

  struct Level {
    const Command* command;
    std::uint32_t first_value;
    std::uint32_t end_value;
    std::uint32_t index;
    bool removed;
  };
  struct Value {
    std::string_view text;  // the value's text; for a run, its first word
    std::uint64_t number;   // numbers and flags (1 for a flag that was given)
    std::uint32_t word;     // index of the word the text is, or no_word
    std::uint32_t more;     // words after the first that belong to the run
    std::uint32_t arg;
    bool taken;
  };
  // A parse of a typical command line records a couple of levels and a handful of values.
  detail::SmallVector<Level, 4> levels_;
  detail::SmallVector<Value, 12> values_;
  std::span<const std::string_view> words_;
};

// Recording runs once per word: kept inline, so that a long list costs little per word.

inline void Matches::begin_level(const Command& command, std::size_t index) {
  const auto at = static_cast<std::uint32_t>(values_.size());
  levels_.push_back(Level{&command, at, at, static_cast<std::uint32_t>(index), false});
}

inline void Matches::record(std::uint32_t arg, std::string_view text, std::uint64_t number) {
  values_.push_back(Value{text, number, no_word, 0, arg, false});
  levels_.back().end_value = static_cast<std::uint32_t>(values_.size());
}

inline void Matches::record_word(std::uint32_t arg, std::size_t word, std::uint64_t number, bool list) {
  if (word >= no_word) {  // beyond what a word index holds: recorded by its text alone
    record(arg, words_[word], number);
    return;
  }
  const auto at = static_cast<std::uint32_t>(word);
  Level& level = levels_.back();
  if (list && level.end_value != level.first_value) {
    Value& last = values_.back();
    if (last.arg == arg && last.word != no_word && last.word + last.more + 1 == at) {
      ++last.more;
      return;
    }
  }
  values_.push_back(Value{words_[word], number, at, 0, arg, false});
  level.end_value = static_cast<std::uint32_t>(values_.size());
}

}  // namespace cmdline
