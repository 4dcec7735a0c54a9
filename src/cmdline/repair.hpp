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

/// Whether `line`, the words after `program`, is accepted by `root`: it parses, or asks for the
/// help or version text, which a program answers as it answers a command.
[[nodiscard]] bool accepted(const Command& root, std::string_view program, std::span<const std::string> line);

/// The most repairs offered for one refusal.
inline constexpr std::size_t max_repairs = 3;

/// The command lines, each as its words after the program path, that an edit at the fault of
/// `refusal` makes acceptable: matched against `root`, each parses or asks for the help or
/// version text, and none is accepted with another meaning than it reads (see warning.hpp).
/// Best first, at most max_repairs, none twice; empty when no edit repairs it. `refusal` is what
/// parse returned for `root` and `words` (words[0] the program path); for other words, none.
///
/// The edits, each mending what the words themselves say:
/// - a name typed otherwise: in another case or with `_` for `-` (`COPY`, `--dry_run`), a
///   command's words joined into one (`group_add` for `group add`), a typo of a subcommand or
///   long flag (every name as near as the nearest, within two edits for a name of five letters
///   or more, the suggestion first; a typo of an alias gives its command), a value attached
///   with `=` kept;
/// - a subcommand named at another level: below a subcommand of the level reached, with the
///   commands above it put before it, or at a level above, the command words between dropped;
/// - a flag before the command that declares it, moved after that command's name when the line
///   names one that does; a flag that one command alone below declares, on a line that names no
///   command after it, with that command's name put before it;
/// - a positional's name written as a flag (`--src x`): the flag dropped, its value put where
///   that positional takes it;
/// - a long flag written with one dash (`-force`), and a single letter that begins one long flag
///   alone (`-f` for `--force`);
/// - a value given to a flag that takes none, attached or as the next word: `true` or `yes`
///   dropped, `false` or `no` dropped with the flag;
/// - a value that begins with '-' in the word after its flag: attached with `=`;
/// - for two arguments that cannot be used together, each way out, the one given later dropped
///   first, with every word (or letter, among short flags) of its occurrences; for a flag given
///   again with the same value, the line without the repeat.
/// A line such an edit leaves refused at a later fault is mended there in turn, up to three
/// faults in all. No edit guesses a value, so a missing or refused value gets none; nor is a
/// positional dropped, which would move the values after it.
[[nodiscard]] std::vector<std::vector<std::string>> repairs(const Command& root,
                                                            std::span<const std::string_view> words,
                                                            const Refusal& refusal);

}  // namespace cmdline
