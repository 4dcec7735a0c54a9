#pragma once
// A command reference in Markdown, written from a command tree: the root's about text, usage
// line and options, a list of the commands, then a section for each command help lists (and
// the built-in `help` below each command that has subcommands) with its about text, usage
// line, arguments and options with their defaults, and the examples given for it. Usage lines,
// labels and descriptions are those of the help screens; every text is escaped, so the page
// shows exactly the characters the tree and the examples hold.

#include <span>
#include <string>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/generate/example.hpp"

namespace cmdline::generate {

/// The reference of `root`; each example is shown in the section of its command.
[[nodiscard]] std::string markdown_reference(const Command& root, std::span<const Example> examples = {});

/// `text` as Markdown inline text that shows as `text`, on one line: characters that would
/// start emphasis, code, links, HTML, a table cell or a block are escaped with a backslash.
[[nodiscard]] std::string markdown_escape(std::string_view text);

}  // namespace cmdline::generate
