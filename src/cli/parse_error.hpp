#pragma once
// The refusal value of a parse: the engine's error kinds and contexts, with the refusal's text.

#include <iosfwd>
#include <string>

#include "cmdline/error.hpp"

namespace tavrin {

using ErrorContext = cmdline::ErrorContext;
using ErrorKind = cmdline::ErrorKind;

/// A refusal of an argument vector, or the help or version text that was asked for: the kind
/// and context the parser or extraction decided, and `message`, the text written from them
/// once. The context views the command tree of the parse; Cli::parse_argv's is in static
/// storage.
struct ParseError : cmdline::Refusal {
  std::string message;

  friend bool operator==(const ParseError&, const ParseError&) = default;
};

/// Diagnostic form: `ParseError { kind: InvalidSubcommand, message: "…" }`, on one line.
std::ostream& operator<<(std::ostream& out, const ParseError& error);

}  // namespace tavrin
