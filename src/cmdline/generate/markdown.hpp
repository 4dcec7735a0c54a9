#pragma once
// A command reference in Markdown, written from a command tree: the root's about text, usage
// line and options, a list of the commands, then a section for each command help lists (and
// the built-in `help` below each command that has subcommands) with its about text, usage
// line, arguments and options with their defaults. Usage lines, labels and descriptions are
// those of the help screens; every text is escaped, so the page shows exactly the characters
// the tree holds.

#include <string>
#include <string_view>

#include "cmdline/command.hpp"

namespace cmdline::generate {

[[nodiscard]] std::string markdown_reference(const Command& root);

/// `text` as Markdown inline text that shows as `text`, on one line: characters that would
/// start emphasis, code, links, HTML, a table cell or a block are escaped with a backslash.
[[nodiscard]] std::string markdown_escape(std::string_view text);

}  // namespace cmdline::generate
