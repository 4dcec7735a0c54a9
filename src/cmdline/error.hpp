#pragma once
// Refusals and display requests travel as values: nothing in the engine prints, exits or throws.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/presentation.hpp"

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

/// What the rendering of a refusal or help text was made from, beyond its words: enough to
/// write it again in another presentation without parsing the argument vector again, and to
/// tell a program which word was at fault.
struct ErrorContext {
  /// word_index when no single word is at fault.
  static constexpr std::size_t no_word = static_cast<std::size_t>(-1);
  /// A path step that is the built-in help command rather than a declared subcommand.
  static constexpr std::uint16_t help_step = 0xFFFF;

  std::size_t word_index = no_word;   ///< the offending word's index in the argument vector
  std::string word{};                 ///< that word, as given
  std::string suggestion{};           ///< a similar name offered instead: `send`, `--all`
  std::vector<std::uint16_t> path{};  ///< the command it concerns: subcommand positions from the root
  std::size_t body_size = 0;          ///< bytes of a refusal's message and tip, after "error: "
  std::vector<ToneSpan> tones{};      ///< the styled parts of those bytes

  friend bool operator==(const ErrorContext&, const ErrorContext&) = default;
};

/// A refusal of an argument vector, or a help or version text that was asked for.
struct ParseError {
  ErrorKind kind;
  std::string message;  ///< the whole text, in the presentation the parse was asked for
  ErrorContext context{};

  friend bool operator==(const ParseError&, const ParseError&) = default;
};

/// The kind's name as written in code, e.g. "InvalidSubcommand".
[[nodiscard]] std::string_view to_string(ErrorKind kind) noexcept;

/// True for the three kinds that carry a text to show rather than a refusal.
[[nodiscard]] constexpr bool is_display(ErrorKind kind) noexcept {
  return kind == ErrorKind::DisplayHelp || kind == ErrorKind::DisplayHelpOnMissing ||
         kind == ErrorKind::DisplayVersion;
}

std::ostream& operator<<(std::ostream& out, ErrorKind kind);
/// Diagnostic form: `ParseError { kind: InvalidSubcommand, message: "…" }`, on one line.
std::ostream& operator<<(std::ostream& out, const ParseError& error);

}  // namespace cmdline
