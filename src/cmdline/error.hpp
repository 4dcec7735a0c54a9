#pragma once
// Refusals and display requests travel as values that say what happened and carry no text:
// nothing in the engine prints, exits or throws, and the parser writes nothing.
// render_message (refusal_text.hpp) writes such a value as text, in any presentation, when a
// caller asks for it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/limits.hpp"

namespace cmdline {

/// Why a parse produced no match result.
enum class ErrorKind : std::uint8_t {
  MissingRequiredArgument,
  MissingSubcommand,
  InvalidSubcommand,
  UnknownArgument,
  ValueValidation,
  InvalidValue,
  TooManyValues,
  ArgumentConflict,
  InvalidUtf8,
  DisplayHelp,           ///< not a failure: the message is the help text asked for
  DisplayHelpOnMissing,  ///< not a failure of the words: nothing given, the message is the help
  DisplayVersion,        ///< not a failure: the message is the version text
};

/// What a refusal says beyond its kind, where the kind leaves a choice: why a number was
/// refused, or which part of a word names no flag.
enum class Reason : std::uint8_t {
  none,
  number_required,      ///< ValueValidation: the number is empty
  decimal_digits_only,  ///< ValueValidation: it holds a character other than 0-9
  number_too_large,     ///< ValueValidation: it is above the largest its argument holds
  flag_letter,          ///< UnknownArgument: the letter at ErrorContext::part names no flag
};

/// The commands from the root down to the one a refusal or help concerns, each step the
/// position of a subcommand among its parent's. Kept in place: a refusal allocates nothing
/// for its path.
class CommandSteps {
 public:
  /// A step into the built-in help command rather than a declared subcommand.
  static constexpr std::uint16_t help = 0xFFFF;

  /// Adds the step below the last; a tree deeper than max_depth never gets here.
  void push_back(std::uint16_t step) noexcept { steps_[size_++] = step; }
  [[nodiscard]] std::span<const std::uint16_t> view() const noexcept { return {steps_.data(), size_}; }
  [[nodiscard]] std::size_t size() const noexcept { return size_; }

  friend bool operator==(const CommandSteps&, const CommandSteps&) = default;

 private:
  std::array<std::uint16_t, max_depth - 1> steps_{};  // unused steps stay 0, so == compares the path
  std::uint8_t size_ = 0;
};

/// What happened, beyond the kind: the offending word, the command, the arguments, the value
/// and why it was refused, a suggestion. Enough to write the text in any presentation and to
/// tell a program what was at fault. Its views (args, suggestion) point into the command
/// tree of the parse, which must outlive it; the words of the command line are copied.
struct ErrorContext {
  /// The offending word's index in the argument vector; none when no single word is at fault.
  std::optional<std::size_t> word_index{};
  std::string word{};  ///< that word, as given
  /// Where the part at fault starts in `word`: a refused value runs from here to the end (all
  /// of the word, or what follows its flag's `=`); with Reason::flag_letter, the letter.
  std::size_t part = 0;
  /// InvalidValue: the word after the flag, not taken as its value because it starts with '-'.
  std::string following{};
  CommandSteps path{};  ///< the command it concerns
  /// The argument concerned, or the two of a conflict (the one that declares it first); null
  /// where none is, or where several required ones are missing (see `missing`).
  std::array<const Arg*, 2> args{};
  /// MissingRequiredArgument: every missing argument, a bit per position in the command's args.
  std::uint64_t missing = 0;
  /// A similar name offered instead: a subcommand, or a long flag without its "--".
  std::string_view suggestion{};
  std::string program{};  ///< the program name usage lines show, when it is not the root's name
  Reason reason = Reason::none;

  /// The refused value: the part of `word` from `part` on.
  [[nodiscard]] std::string_view value() const noexcept {
    return std::string_view(word).substr(part < word.size() ? part : word.size());
  }

  friend bool operator==(const ErrorContext&, const ErrorContext&) = default;
};

/// The name usage lines show: the last component of the program path when it is valid UTF-8
/// without control characters, else the root command's name.
[[nodiscard]] std::string_view program_name(const Command& root, std::string_view program_path) noexcept;

/// What ErrorContext::program keeps for a parse whose first word is `program_path`: empty when
/// usage lines show the root command's own name.
[[nodiscard]] std::string_view kept_program_name(const Command& root, std::string_view program_path) noexcept;

/// A refusal of an argument vector, or a help or version text that was asked for: what
/// happened and where, with no text. render_message writes its text.
struct Refusal {
  ErrorKind kind;
  ErrorContext context{};

  friend bool operator==(const Refusal&, const Refusal&) = default;
};

/// The kind's name for programs, which stays the same from release to release: lower case,
/// its words joined by '-', e.g. "invalid-subcommand", "invalid-utf-8".
[[nodiscard]] std::string_view kebab_name(ErrorKind kind) noexcept;

/// The kind's name as written in code, e.g. "InvalidSubcommand", "InvalidUtf8".
[[nodiscard]] std::string_view to_string(ErrorKind kind) noexcept;

/// True for the two kinds of a help or version text that was asked for, which a program
/// answers as it answers a command it accepts; help shown because nothing was given is not one.
[[nodiscard]] constexpr bool is_requested_display(ErrorKind kind) noexcept {
  return kind == ErrorKind::DisplayHelp || kind == ErrorKind::DisplayVersion;
}

/// True for the three kinds that carry a text to show rather than a refusal.
[[nodiscard]] constexpr bool is_display(ErrorKind kind) noexcept {
  return is_requested_display(kind) || kind == ErrorKind::DisplayHelpOnMissing;
}

/// The suggestion as it is typed: `send`, `--timeout`; empty when there is none.
[[nodiscard]] std::string suggested_word(const Refusal& refusal);

std::ostream& operator<<(std::ostream& out, ErrorKind kind);

}  // namespace cmdline
