#pragma once
// Texts the engine composes from a command tree: help screens, usage lines and the version
// line; refusal_text.hpp writes refusals. Help and listings show only what is_listed admits.
// Each is written through a Presentation: plain at a fixed width unless the caller asks for
// styles or another width, with the same words either way.

#include <span>
#include <string>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/command_path.hpp"
#include "cmdline/presentation.hpp"

namespace cmdline {

[[nodiscard]] std::string render_usage(const CommandPath& path, const Presentation& presentation = {});
[[nodiscard]] std::string render_help(const CommandPath& path, const Presentation& presentation = {});
/// "name version".
[[nodiscard]] std::string render_version(const Command& command);

/// "Usage: " and the usage line of `path`, wrapped to the presentation's width: how a help
/// screen starts and how a refusal shows its command.
void append_usage_line(StyledText& text, const CommandPath& path, const Presentation& presentation);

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
