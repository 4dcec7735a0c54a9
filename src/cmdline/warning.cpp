/*
 * Matches the line once into a trace of which argument took which word, then tests each word after
 * the program path against two patterns: a truth word right after a flag that takes no value, and
 * a long flag written with one dash. Each finding becomes a Warning, with an edited line attached
 * only when that line is itself accepted. Warnings point at arguments inside the command tree, so
 * the tree must outlive them. The kind's name and the sentence are made later, from the Warning
 * alone.
 */
#include "cmdline/warning.hpp"

#include <algorithm>

#include "cmdline/builtins.hpp"
#include "cmdline/help.hpp"
#include "cmdline/line_edits.hpp"
#include "cmdline/occurrences.hpp"
#include "cmdline/repair.hpp"
#include "cmdline/text_escape.hpp"

namespace cmdline {

namespace {

using detail::Line;
using detail::Occurrence;
using detail::Trace;

// The repair, where the line is accepted.
std::optional<Line> if_accepted(const Command& root, std::string_view program, Line line) {
  if (!accepted(root, program, line)) return std::nullopt;
  return line;
}

// `true` after `--force`, taken by a positional: the flag said it, `false` meant without it.
void truth_after_flag(std::vector<Warning>& found, const Command& root,
                      std::span<const std::string_view> words, const Line& given, const Trace& trace,
                      std::size_t w) {
  const detail::Truth truth = detail::truth_of(words[w]);
  if (truth == detail::Truth::none) return;
  const Occurrence* positional = nullptr;
  const Occurrence* flag = nullptr;
  for (const Occurrence& occurrence : trace.occurrences) {
    if (occurrence.first_word == w && occurrence.arg->is_positional()) positional = &occurrence;
    // Several short flags in one word share their last word; each match overwrites the one before,
    // so the last flag in the trace is kept.
    if (occurrence.last_word == w - 1) flag = &occurrence;
  }
  // The word before may also have gone to a positional or served as an option's value; neither
  // makes this word a switch's truth value.
  if (positional == nullptr || flag == nullptr || flag->arg->is_positional() || flag->arg->takes_value())
    return;
  // The given line lacks the program path, so word w sits at w - 1. For `--force true` w is 2, and
  // dropping index 1 leaves `--force`. With `false` the flag goes too; it stands before the
  // dropped word, so its own position has not shifted.
  const Line rest = detail::spliced(given, w - 1, 1);
  found.push_back(
      {.kind = WarningKind::truth_as_positional,
       .word_index = w,
       .word = std::string(words[w]),
       .taken_by = positional->arg,
       .flag = flag->arg,
       .repair = if_accepted(root, words.front(),
                             truth == detail::Truth::yes ? rest : detail::without(rest, {flag}))});
}

// `-name`, read as `-n ame` where `--name` is a flag of the command.
void long_flag_as_short(std::vector<Warning>& found, const Command& root,
                        std::span<const std::string_view> words, const Line& given, const Trace& trace,
                        std::size_t w) {
  const std::string_view word = words[w];
  // The length test comes first, so both characters exist when they are read; `-n` alone is an
  // ordinary short flag.
  if (word.size() <= 2 || word[0] != '-' || word[1] == '-') return;
  const auto eq = word.find('=');
  // The name ends before any '='. In `-name=x` the '=' is at 5, so 4 characters from index 1 give
  // `name`.
  const std::string name = detail::normalized(word.substr(1, eq == std::string_view::npos ? eq : eq - 1));
  const Command& command = trace.command_at(root, w);
  const auto spelled = std::ranges::find(command.args, name, &Arg::long_name);
  if (spelled == command.args.end()) return;
  Warning warning{.kind = WarningKind::long_flag_as_short_flags,
                  .word_index = w,
                  .word = std::string(word),
                  .flag = &*spelled};
  // One word can yield several letters. The first becomes taken_by, while the value comes from
  // whichever letter takes one.
  bool read = false;
  for (const Occurrence& occurrence : trace.occurrences) {
    if (occurrence.first_word != w || occurrence.letter == 0) continue;
    if (!read) warning.taken_by = occurrence.arg;
    read = true;
    if (occurrence.arg->takes_value()) warning.value = occurrence.value;
  }
  warning.asked_display = trace.display_word == w;
  if (!read && !warning.asked_display) return;  // a value, or a positional after `--`
  // Keeps the '=' with its text, so `-name=x` is offered as `--name=x`.
  const std::string attached = eq == std::string_view::npos ? std::string{} : std::string(word.substr(eq));
  warning.repair = if_accepted(root, words.front(),
                               detail::spliced(given, w - 1, 1, {"--" + name + attached}));
  found.push_back(std::move(warning));
}

}  // namespace

std::vector<Warning> warnings(const Command& root, std::span<const std::string_view> words) {
  if (words.size() < 2) return {};
  Trace trace;
  const auto refusal = detail::match_trace(root, words, trace);
  // A request for help or version comes back as a refusal too, yet the line counts as accepted and
  // is still examined.
  if (refusal && !is_requested_display(refusal->kind)) return {};
  const Line given(words.begin() + 1, words.end());
  std::vector<Warning> found;
  // Starting at 1 skips the program path and keeps w - 1 a valid index into the given line.
  for (std::size_t w = 1; w < words.size(); ++w) {
    truth_after_flag(found, root, words, given, trace, w);
    long_flag_as_short(found, root, words, given, trace, w);
  }
  return found;
}

std::string_view kebab_name(WarningKind kind) noexcept {
  switch (kind) {
    case WarningKind::truth_as_positional: return "truth-as-positional";
    case WarningKind::long_flag_as_short_flags: return "long-flag-as-short-flags";
  }
  // Reached only by a value outside the enumerators; with no default case, a compiler can still
  // point out a kind left unhandled.
  return "unknown";
}

std::string render_warning(const Warning& warning) {
  std::string out = "'";
  append_escaped(out, warning.word);
  out += '\'';
  switch (warning.kind) {
    case WarningKind::truth_as_positional:
      out += " was taken as the value of '";
      if (warning.taken_by != nullptr) out += display_name(*warning.taken_by);
      out += "', since '";
      if (warning.flag != nullptr) out += display_name(*warning.flag);
      out += "' takes no value";
      break;
    case WarningKind::long_flag_as_short_flags:
      if (warning.taken_by == nullptr) {
        // The first letter itself asked for a text.
        const char letter = warning.word.size() > 1 ? warning.word[1] : '\0';
        out += " was read as '-";
        out += letter;
        out += letter == builtins::help_short ? "', which asks for the help"
                                              : "', which asks for the version";
      } else if (warning.taken_by->takes_value()) {
        out += " was read as '-";
        out += warning.taken_by->short_name;
        out += "' with the value '";
        append_escaped(out, warning.value);
        out += '\'';
      } else {
        out += " was read as short flags, the first '-";
        out += warning.taken_by->short_name;
        out += '\'';
        if (warning.asked_display) out += ", one of them asking for the help or version";
      }
      out += ", not as the long flag '";
      if (warning.flag != nullptr) out += display_name(*warning.flag);
      out += '\'';
      break;
  }
  return out;
}

}  // namespace cmdline
