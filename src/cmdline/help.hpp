#pragma once
// Texts the engine composes from a command tree: help screens, usage lines, the version line
// and framed error messages. Help and listings show only what is_listed admits.

#include <span>
#include <string>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"

namespace cmdline {

/// Where a command sits: the program name, then the commands from the root down.
struct CommandPath {
  std::string_view program;
  std::span<const Command* const> chain;  ///< chain.front() is the root, chain.back() the command

  [[nodiscard]] const Command& command() const noexcept { return *chain.back(); }
};

/// The one visibility rule shared by help, suggestions and completions.
[[nodiscard]] constexpr bool is_listed(const Command& command) noexcept { return !command.hidden; }

/// The name usage lines show: the last component of the program path when it is valid UTF-8,
/// else the root command's name.
[[nodiscard]] std::string_view program_name(const Command& root, std::string_view program_path) noexcept;

/// Width at which help texts wrap, the same in a pipe and a terminal.
inline constexpr std::size_t help_width = 100;

[[nodiscard]] std::string render_usage(const CommandPath& path);
[[nodiscard]] std::string render_help(const CommandPath& path);
/// "name version".
[[nodiscard]] std::string render_version(const Command& command);

/// An error as the user sees it: the message after "error: ", an optional tip, the usage line
/// of the command and a hint to ask for help.
[[nodiscard]] ParseError framed_error(ErrorKind kind, std::string_view message,
                                      const CommandPath& path, std::string_view tip = {});

/// The word as it appears in a message: quoted and escaped, so that no byte of it can reach
/// a terminal raw.
[[nodiscard]] std::string quote_word(std::string_view word);

/// How an argument is named in messages and listings: `--timeout <TIMEOUT>`, `<ID>`, `--all`.
[[nodiscard]] std::string display_name(const Arg& arg);

/// How a flag is labelled in option lists: `-m, --message <MESSAGE>`, `--all`.
[[nodiscard]] std::string option_label(const Arg& arg);

/// What an option or argument list says of an argument: its help text, then
/// `[default: VALUE]` when a value-taking argument has a default.
[[nodiscard]] std::string argument_description(const Arg& arg);

}  // namespace cmdline
