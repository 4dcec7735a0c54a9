#pragma once
// Refusals and display requests travel as values: nothing in the engine prints, exits or throws.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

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

/// A refusal of an argument vector, or a help or version text that was asked for.
struct ParseError {
  ErrorKind kind;
  std::string message;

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
