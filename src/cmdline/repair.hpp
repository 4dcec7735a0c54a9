#pragma once
// Repairs of a refused command line: the command lines that one edit at the fault makes
// acceptable, each matched against the tree before it is offered.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"

namespace cmdline {

/// The most repairs offered for one refusal.
inline constexpr std::size_t max_repairs = 3;

/// The command lines, each as its words after the program path, that one edit at the fault of
/// `refusal` makes acceptable: matched against `root`, each parses or asks for the help or
/// version text. Best first, at most max_repairs, none twice; empty when no edit repairs it.
/// `refusal` is what parse returned for `root` and `words` (words[0] the program path).
///
/// The edits: a mistyped subcommand or long flag replaced by the name suggested (that of the
/// command, for a typo of an alias), a value attached with `=` kept; for two arguments that
/// cannot be used together, each way out, the one given later dropped first, with every word
/// (or letter, among short flags) of its occurrences; for a flag given again with the same
/// value, the line without the repeat. No edit guesses a value, so a missing or refused value
/// gets none; nor is a positional dropped, which would move the values after it.
[[nodiscard]] std::vector<std::vector<std::string>> repairs(const Command& root,
                                                            std::span<const std::string_view> words,
                                                            const Refusal& refusal);

}  // namespace cmdline
