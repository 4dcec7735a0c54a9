#pragma once
// Edits of a command line, for the repairs of a refusal and of a warning: the words after the
// program path as a line, names as they are mostly meant, and lines with words taken out.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/occurrences.hpp"

namespace cmdline::detail {

using Line = std::vector<std::string>;  // the words after the program path

/// The word as a name is mostly meant when typed otherwise: lower case, `-` for `_`.
[[nodiscard]] std::string normalized(std::string_view word);

/// What a word given to a flag that takes no value says of it: `true` or `yes` that it is
/// given, `false` or `no` that it is not, in any case; anything else neither.
enum class Truth : std::uint8_t { none, yes, no };
[[nodiscard]] Truth truth_of(std::string_view word);

/// `given` with `count` words from `at` (an index into the line) replaced by `inserted`.
[[nodiscard]] Line spliced(const Line& given, std::size_t at, std::size_t count, const Line& inserted = {});

/// `given` without the words of `dropped`, occurrences traced on it: their whole words, or a
/// short flag's letter (and what follows it, for one that takes a value) out of a word of
/// several, with the word of its value.
[[nodiscard]] Line without(const Line& given, std::vector<const Occurrence*> dropped);

/// The words of `line` behind `program`, as parse reads them.
[[nodiscard]] std::vector<std::string_view> argv_of(std::string_view program, const Line& line);

}  // namespace cmdline::detail
