#pragma once
// What the front end writes when asked for JSON: one line of JSON per run, never styled. A
// parsed command on stdout, help or version asked for on stdout, and a refusal (or the help
// shown because nothing was given) on stderr, with the same statuses as the text.

#include <expected>
#include <span>
#include <string_view>

#include "cli/cli.hpp"
#include "front_end/outcome.hpp"

namespace tavrin {

/// Exit status when a parsed value cannot be written in JSON exactly (a path that is not
/// UTF-8): neither success, nor a refused command line, nor a failed write. EX_DATAERR of
/// sysexits.h.
inline constexpr int unrepresentable_status = 65;

/// The JSON outcome of a parse:
///   {"tool": "live_start" | null, "command": [...], "arguments": {...}, "argv": [...],
///   "effect": {...}, "warnings": [...]}, status 0 (`effect` the four hints of what this very call
///   does);
///   {"display": "help" | "version", "text": "...", "warnings": [...]}, status 0;
///   (`warnings` when cmdline::warnings finds any: each {"kind", "word_index", "word", "field",
///   "flag", "message", "repair"}, `field` and `flag` where known, `repair` where one is accepted
///   and all its words are UTF-8);
///   {"error": {"kind": "...", "message": "...", "word_index": N, "word": "...", "field": "..." or
///   "fields": ["...", "..."], "suggestion": "...", "repairs": [[...], ...]}} on stderr, status 2
///   (`kind` the kind's cmdline::kebab_name; all but the first two where known; `word` when it
///   is UTF-8, `field` where one argument is concerned, `fields` for the two of a conflict,
///   `repairs` the command lines of cmdline::repairs whose words are all UTF-8, when there are
///   any);
///   {"error": {"kind": "unrepresentable-value", "message": "...", "field": "..."}} on stderr,
///   status unrepresentable_status, when a value is not UTF-8.
/// `words` are those that were parsed, the program path first.
[[nodiscard]] Outcome present_json(const std::expected<Cli, ParseError>& parsed,
                                   std::span<const std::string_view> words);

}  // namespace tavrin
