#pragma once
// Texts the engine composes from a command tree: help screens, usage lines, the version line
// and refusals written from their values. Help and listings show only what is_listed admits.
// Each is written through a Presentation: plain at a fixed width unless the caller asks for
// styles or another width, with the same words either way.

#include <span>
#include <string>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/command_path.hpp"
#include "cmdline/error.hpp"
#include "cmdline/presentation.hpp"

namespace cmdline {

/// The one visibility rule shared by help, suggestions and completions.
[[nodiscard]] constexpr bool is_listed(const Command& command) noexcept { return !command.hidden; }

/// The name usage lines show: the last component of the program path when it is valid UTF-8
/// without control characters, else the root command's name.
[[nodiscard]] std::string_view program_name(const Command& root, std::string_view program_path) noexcept;

[[nodiscard]] std::string render_usage(const CommandPath& path, const Presentation& presentation = {});
[[nodiscard]] std::string render_help(const CommandPath& path, const Presentation& presentation = {});
/// "name version".
[[nodiscard]] std::string render_version(const Command& command);

/// The text of `error`, as a parse against `root` writes it in `presentation`: a refusal
/// framed with "error: ", its tip, the usage line of its command and a hint to ask for help;
/// or the help or version text that was asked for. Written from what the error says, never
/// from its message: nothing is parsed again and nothing is stripped. `error` must come from
/// a parse against `root`; a command path that leaves the tree is a programming fault.
[[nodiscard]] std::string render_message(const Command& root, const ParseError& error,
                                         const Presentation& presentation = {});

/// A refusal's own words, plain and unframed: what its message says after "error: ", without
/// the tip. For a display kind, its text.
[[nodiscard]] std::string render_summary(const Command& root, const ParseError& error);

/// The name ErrorContext::program keeps for a parse whose first word is `program_path`: empty
/// when usage lines show the root command's own name.
[[nodiscard]] std::string_view kept_program_name(const Command& root, std::string_view program_path) noexcept;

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
