#pragma once
// A manual page in roff with the man(7) macros, written from a command tree: NAME, SYNOPSIS,
// DESCRIPTION, OPTIONS (the root's), COMMANDS (every listed command with its usage, about
// text, arguments and options), EXAMPLES (those given for listed commands, in the same order)
// and VERSION. Every text is escaped, so the page shows exactly the characters the tree and the
// examples hold.

#include <span>
#include <string>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/generate/example.hpp"

namespace cmdline::generate {

struct ManPageOptions {
  std::string_view section = "1";
  std::string_view date{};  ///< shown in the page footer; empty keeps the page reproducible
  std::string_view manual = "User Commands";
  std::span<const Example> examples{};  ///< shown under EXAMPLES when their command is listed
};

[[nodiscard]] std::string man_page(const Command& root, const ManPageOptions& options = {});

/// `text` as roff input that prints as `text`: backslashes, dashes, quotes, backquotes and
/// characters outside ASCII become escapes and no line starts with a control character.
[[nodiscard]] std::string roff_escape(std::string_view text);

}  // namespace cmdline::generate
