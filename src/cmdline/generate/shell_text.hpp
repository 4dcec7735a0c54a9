#pragma once
// Texts as the completion scripts write them: on one line, quoted for the shell, made into
// part of a function name.

#include <string>
#include <string_view>

namespace cmdline::generate::detail {

/// The text on one line: line breaks and tabs become blanks, so a description cannot end a
/// line of a script or split a "name<TAB>description" pair.
[[nodiscard]] std::string one_line(std::string_view text);

/// A word for sh, bash and zsh: between single quotes, each quote closed, escaped and reopened.
[[nodiscard]] std::string sh_quote(std::string_view text);

/// A word between `quote` characters, with backslash and `quote` escaped by a backslash: a
/// single-quoted word for fish, a double-quoted string for nushell.
[[nodiscard]] std::string backslash_quote(std::string_view text, char quote);

/// A name as part of a function name: letters, digits and underscores only.
[[nodiscard]] std::string identifier(std::string_view name);

/// A completion file from its template: @NAME@ becomes the program's name on one line, @P@ its
/// identifier, @VAR@ its completion variable (cmdline::completion_variable) and @PROGRAM@ `program_word`, the
/// name quoted for the file's shell.
[[nodiscard]] std::string fill_shim(std::string_view text, std::string_view program,
                                    std::string_view program_word);

/// Replaces every `from` in `text` by `to`; fills the placeholders of a script template.
void replace_all(std::string& text, std::string_view from, std::string_view to);

}  // namespace cmdline::generate::detail
