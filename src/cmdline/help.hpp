#pragma once
// Texts the engine composes from a command tree: help screens, usage lines, the version line
// and framed error messages. Help and listings show only what is_listed admits. Each is
// written through a Presentation: plain at a fixed width unless the caller asks for styles or
// another width, with the same words either way.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/presentation.hpp"

namespace cmdline {

/// Where a command sits: the program name, then the commands from the root down.
struct CommandPath {
  std::string_view program;
  std::span<const Command* const> chain;  ///< chain.front() is the root, chain.back() the command

  [[nodiscard]] const Command& command() const noexcept { return *chain.back(); }
};

/// The one visibility rule shared by help, suggestions and completions.
[[nodiscard]] constexpr bool is_listed(const Command& command) noexcept { return !command.hidden; }

/// The name usage lines show: the last component of the program path when it is valid UTF-8
/// without control characters, else the root command's name.
[[nodiscard]] std::string_view program_name(const Command& root, std::string_view program_path) noexcept;

[[nodiscard]] std::string render_usage(const CommandPath& path, const Presentation& presentation = {});
[[nodiscard]] std::string render_help(const CommandPath& path, const Presentation& presentation = {});
/// "name version".
[[nodiscard]] std::string render_version(const Command& command);

/// An error as the user sees it, written into one string: "error: " and the message, an
/// optional tip, the usage line of the command and a hint to ask for help. The message and
/// the tip are written through the StyledText that message() and tip() return.
class ErrorFrame {
 public:
  /// `quoted_bytes` is the size of the command-line words the message and tip will quote, so
  /// that the text is reserved once at its full size.
  ErrorFrame(const CommandPath& path, const Presentation& presentation, std::size_t quoted_bytes = 0);

  /// The message, after "error: ".
  [[nodiscard]] StyledText& message() noexcept { return text_; }
  /// Starts the tip; call once, after the message.
  [[nodiscard]] StyledText& tip();
  /// Where the refusal came from, for a program to read; finish adds the path and the tones.
  [[nodiscard]] ErrorContext& context() noexcept { return context_; }
  /// Ends the frame with the usage line and the hint.
  [[nodiscard]] ParseError finish(ErrorKind kind);

 private:
  CommandPath path_;
  Presentation presentation_;
  std::string out_;
  StyledText text_;
  ErrorContext context_;
};

/// The positions of the path's commands below the root, as ErrorContext::path holds them.
[[nodiscard]] std::vector<std::uint16_t> path_steps(const CommandPath& path);

/// The help or refusal `error` written again in `presentation` from its context, as the parse
/// that made it (from `root`, with `program_path` first, in any presentation) would have
/// written it in that presentation; the words are not parsed again. A context that does not
/// fit the tree leaves the message as it is.
[[nodiscard]] std::string render_again(const Command& root, std::string_view program_path,
                                       const ParseError& error, const Presentation& presentation);

/// Frames a message and a tip that are plain text.
[[nodiscard]] ParseError framed_error(ErrorKind kind, std::string_view message, const CommandPath& path,
                                      std::string_view tip = {}, const Presentation& presentation = {});

/// How an argument is named in messages and listings: `--timeout <TIMEOUT>`, `<ID>`, `--all`.
[[nodiscard]] std::string display_name(const Arg& arg);
/// The same, written through `text` with the flag itself in the name tone.
void append_display_name(StyledText& text, const Arg& arg);

/// How a flag is labelled in option lists: `-m, --message <MESSAGE>`, `--all`.
[[nodiscard]] std::string option_label(const Arg& arg);

/// What an option or argument list says of an argument: its help text, then
/// `[default: VALUE]` when a value-taking argument has a default.
[[nodiscard]] std::string argument_description(const Arg& arg);

}  // namespace cmdline
