#pragma once
// The refusal value of a parse: the engine's error kinds and contexts, with the refusal's text.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "cmdline/error.hpp"

namespace tavrin {

using ErrorContext = cmdline::ErrorContext;
using ErrorKind = cmdline::ErrorKind;

/// What refused an argument vector: the parser, or extraction, which reads the records out of
/// matches the parser accepted and refuses only where a record and those matches disagree.
enum class RefusedBy : std::uint8_t { parser, extraction };

/// A refusal of an argument vector, or the help or version text that was asked for: the kind
/// and context the parser or extraction decided, and `message`, the text written from them
/// once. The context views the command tree of the parse; Cli::parse_argv's is in static
/// storage.
struct ParseError : cmdline::Refusal {
  std::string message;
  /// extraction: nothing was recorded for context.args[0] (MissingRequiredArgument), no
  /// subcommand was recorded (MissingSubcommand), or the recorded one, `subcommand`, has no
  /// record (InvalidSubcommand).
  RefusedBy refused_by = RefusedBy::parser;
  std::string_view subcommand{};  ///< extraction's InvalidSubcommand: the recorded name

  friend bool operator==(const ParseError&, const ParseError&) = default;
};

/// Diagnostic form: `ParseError { kind: InvalidSubcommand, message: "…" }`, on one line.
std::ostream& operator<<(std::ostream& out, const ParseError& error);

}  // namespace tavrin
