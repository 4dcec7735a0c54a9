#pragma once
// The answer to a shell's completion request: asked with TAVRIN_COMPLETE=<shell> and the words
// of the line, tavrin says what may stand in place of the word being typed instead of parsing.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cmdline/complete.hpp"

namespace tavrin {

/// The most words a completion request is answered for: no shell line holds more, and a longer
/// one is taken as bad input.
inline constexpr std::size_t max_completion_words = 10'000;

/// The answer for `shell` (bash, zsh, fish or nushell; any other gets the empty answer) to
/// `words`, the words after the program's name: the whole words before the cursor, then the
/// word the cursor is in, up to the cursor (none at all: an empty word). One line per
/// candidate, fields separated by tabs:
///   value<TAB>PREFIX<TAB>VALUE_NAME<TAB>HELP   a value is due; PREFIX stays in front of it
///   files<TAB>PREFIX<TAB>VALUE_NAME<TAB>HELP   the same for a filesystem path
///   name<TAB>WORD<TAB>DESCRIPTION              WORD may replace the word being typed
/// At most one value or files line, first. A word that is not UTF-8, or a line of more than
/// max_completion_words words, gets the empty answer; a name holding a tab or a line break is left out, and
/// texts have theirs turned into blanks.
[[nodiscard]] std::string completion_answer(std::string_view shell, std::span<const std::string_view> words);

/// The lines of a completion, in the form completion_answer describes.
[[nodiscard]] std::string completion_lines(const cmdline::Completion& completion);

/// Writes the answer for argv to standard output and returns the exit status: 0, whatever
/// became of the writing. Nothing is ever written to standard error.
[[nodiscard]] int answer_completion(std::string_view shell, int argc, const char* const* argv) noexcept;

}  // namespace tavrin
