#pragma once
// The match result: per command level, the values recorded for each argument and the
// subcommand chosen below it. Values are taken out by argument, given by its index among the
// command's arguments, and kind; each can be taken once.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/detail/small_vector.hpp"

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
  // is taken once: a later read of it finds none. A text or path comes as a view of the result's
  // own copy of the value, or of the declared default; a number or path given nowhere is its
  // default, if any.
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
/// commands below it), which must outlive it, and nothing else: the text of every value is
/// copied into the result, so the parsed words may go as soon as the parse returns. An
/// ArgMatches taken from it, and a text read from that, view the result in turn: they must not
/// outlive it, nor be used once it has been moved.
///
/// A parse records few values, levels and bytes of text, and keeps them inside the object; only
/// a command line with more of them than fit moves them to the heap. The values of a list
/// argument given one after another are recorded as one run, however many there are.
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
  /// `index`: position of `command` among the subcommands of the level above (0 at the root).
  void begin_level(const Command& command, std::size_t index = 0);
  /// A value read for its number alone: a number, or a flag (1 when given).
  void record(std::uint32_t arg, std::uint64_t number);
  /// A value read as text (a text or a path), copied. A value of a list recorded right after
  /// another of the same list joins its run.
  void record_text(std::uint32_t arg, std::string_view text, bool list);
  /// The bytes of a text whose length takes more than one byte to write.
  void record_long_text(std::string_view text);

  struct Value;
  /// The text that starts at `at` in bytes_; moves `at` past it, to the next text of a run.
  [[nodiscard]] std::string_view next_text(std::size_t& at) const noexcept;
  /// The (first) text of `value`.
  [[nodiscard]] std::string_view text_of(const Value& value) const noexcept;

  struct Level {
    const Command* command;
    std::uint32_t first_value;
    std::uint32_t end_value;
    std::uint32_t index;
    bool removed;
  };
  struct Value {
    std::size_t first;     // where the first of its texts starts in bytes_
    std::uint64_t number;  // numbers and flags (1 for a flag that was given)
    std::uint32_t texts;   // how many texts: none for a number or flag, one, or a list's run
    std::uint32_t arg;
    bool taken;
  };
  // A parse of a typical command line records a couple of levels, a handful of values and a
  // few dozen bytes of text.
  detail::SmallVector<Level, 4> levels_;
  detail::SmallVector<Value, 12> values_;
  // The texts of the values in the order recorded, each as its length in bytes (7 bits to a
  // byte, the lowest first, the top bit set on every byte but the last) and then its bytes.
  detail::SmallVector<char, 128> bytes_;
};

// Recording runs once per word: kept inline, so that a long list costs little per word.

namespace detail {

// Copies `size` bytes. A value is mostly a short word: its bytes are moved in two overlapping
// loads and stores of a fixed size, where a call to memcpy would cost more than the copy.
inline void copy_short(char* out, const char* in, std::size_t size) noexcept {
  if (size >= 8 && size <= 16) {
    std::memcpy(out, in, 8);
    std::memcpy(out + size - 8, in + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(out, in, 4);
    std::memcpy(out + size - 4, in + size - 4, 4);
  } else if (size > 16) {
    std::memcpy(out, in, size);
  } else if (size != 0) {
    out[0] = in[0];
    out[size / 2] = in[size / 2];
    out[size - 1] = in[size - 1];
  }
}

}  // namespace detail

inline void Matches::begin_level(const Command& command, std::size_t index) {
  const auto at = static_cast<std::uint32_t>(values_.size());
  levels_.push_back(Level{&command, at, at, static_cast<std::uint32_t>(index), false});
}

inline void Matches::record(std::uint32_t arg, std::uint64_t number) {
  values_.push_back(Value{0, number, 0, arg, false});
  levels_.back().end_value = static_cast<std::uint32_t>(values_.size());
}

inline void Matches::record_text(std::uint32_t arg, std::string_view text, bool list) {
  const std::size_t first = bytes_.size();
  const std::size_t size = text.size();
  if (size < 0x80) [[likely]] {
    char* out = bytes_.extend(1 + size);
    *out = static_cast<char>(size);
    detail::copy_short(out + 1, text.data(), size);
  } else {
    record_long_text(text);
  }

  Level& level = levels_.back();
  if (list && level.end_value != level.first_value) {
    // The texts of the last value end where this one starts: one more makes it a run.
    Value& last = values_.back();
    if (last.arg == arg && last.texts != 0 && last.texts != UINT32_MAX) {
      ++last.texts;
      return;
    }
  }
  values_.push_back(Value{first, 0, 1, arg, false});
  level.end_value = static_cast<std::uint32_t>(values_.size());
}

}  // namespace cmdline
