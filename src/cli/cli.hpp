#pragma once
// The command line of `tavrin`: parse an argument vector into a typed record, or get back a
// ParseError carrying the refusal, or the help or version text that was asked for.

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/commands.hpp"
#include "cli/live_commands.hpp"
#include "cli/parse_error.hpp"
#include "cmdline/command.hpp"
#include "cmdline/matches.hpp"
#include "cmdline/presentation.hpp"

namespace tavrin {

/// The record of a whole parse.
struct Cli {
  /// Always present after a successful parse: a bare `tavrin` answers with its help instead.
  std::optional<Commands> command;

  /// Parses `args`; args[0] is the program path and is never matched. Never prints, exits or
  /// throws: help and version requests come back as ParseError values of the display kinds.
  /// The message is written once, plain; render_message writes the same error in any other
  /// presentation.
  [[nodiscard]] static std::expected<Cli, ParseError> parse_argv(std::span<const std::string_view> args);

  /// Chooses how the message of a ParseError of `kind` is presented to its reader.
  using PresentationFor = cmdline::Presentation (*)(ErrorKind kind) noexcept;

  /// Parses the arguments of main(), as the overload above; a null argv[i] is an empty word.
  /// When there is a message to write, `presentation_for` (plain when null) chooses its
  /// presentation from the kind, so that it is written once, as its reader gets it.
  [[nodiscard]] static std::expected<Cli, ParseError> parse_argv(int argc, const char* const* argv,
                                                                 PresentationFor presentation_for = nullptr);

  /// The text of a help or refusal that parse_argv returned, in `presentation` (styles, a
  /// terminal's width), written from what the error says: nothing is parsed again.
  [[nodiscard]] static std::string render_message(const ParseError& error,
                                                  const cmdline::Presentation& presentation);

  /// The root command description. The tree is constant data: getting it costs nothing,
  /// allocates nothing and is safe from any thread.
  [[nodiscard]] static cmdline::Command build_command() noexcept;

  /// Reads the record from root matches; the top-level command is taken out of them.
  [[nodiscard]] static std::expected<Cli, ParseError> from_matches(cmdline::ArgMatches matches);

  friend bool operator==(const Cli&, const Cli&) = default;
};

}  // namespace tavrin
