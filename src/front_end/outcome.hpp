#pragma once
// What the `tavrin` front end does with the result of a parse: which stream it writes, the
// exact text and the exit status. Kept pure so the front end and the tests that drive it with
// hostile input decide in one place; only src/front_end/main.cpp writes and exits.

#include <expected>
#include <string>

#include "cli/cli.hpp"

namespace tavrin {

struct Outcome {
  enum class Stream : unsigned char { out, err };
  Stream stream = Stream::out;
  int status = 0;
  std::string text;  ///< written as is; always ends with one line break

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

/// `text` ending with exactly the one line break it needs.
[[nodiscard]] inline std::string line(std::string text) {
  if (text.empty() || text.back() != '\n') text += '\n';
  return text;
}

/// Where the message of a ParseError of `kind` goes: help or version text that was asked for
/// on stdout; everything else, help shown because nothing was given included, on stderr.
[[nodiscard]] constexpr Outcome::Stream stream_of(ErrorKind kind) noexcept {
  return cmdline::is_requested_display(kind) ? Outcome::Stream::out : Outcome::Stream::err;
}

/// A parsed command is shown on stdout (exit 0), as is help or version text that was asked
/// for; everything else goes to stderr with exit status 2.
[[nodiscard]] inline Outcome present(const std::expected<Cli, ParseError>& parsed) {
  if (parsed) {
    return {Outcome::Stream::out, 0, line(to_string(parsed->parsed_command()))};
  }
  const ParseError& error = parsed.error();
  const Outcome::Stream stream = stream_of(error.kind);
  return {stream, stream == Outcome::Stream::out ? 0 : 2, line(error.message)};
}

}  // namespace tavrin
