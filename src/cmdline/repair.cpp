#include "cmdline/repair.hpp"

#include <algorithm>
#include <optional>

#include "cmdline/builtins.hpp"
#include "cmdline/line_edits.hpp"
#include "cmdline/occurrences.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/suggest.hpp"
#include "cmdline/warning.hpp"

namespace cmdline {

namespace {

using detail::argv_of;
using detail::Line;
using detail::normalized;
using detail::Occurrence;
using detail::spliced;
using detail::Trace;
using detail::Truth;
using detail::truth_of;
using detail::without;

// The line's trace, and whether the parser refused it (a help or version asked for is no
// refusal).
struct Traced {
  Trace trace;
  std::optional<Refusal> refusal;
};

Traced traced(const Command& root, std::string_view program, const Line& line) {
  Traced out;
  out.refusal = detail::match_trace(root, argv_of(program, line), out.trace);
  return out;
}

// The word at fault replaced by the name suggested: a subcommand's name, or a long flag's name
// with the value it had attached after '=' kept.
std::optional<Line> with_suggestion(const Line& given, const Refusal& refusal) {
  const ErrorContext& context = refusal.context;
  if (context.suggestion.empty() || !context.word_index || *context.word_index == 0 ||
      *context.word_index > given.size())
    return std::nullopt;
  Line line = given;
  std::string& word = line[*context.word_index - 1];
  if (word != context.word) return std::nullopt;
  std::string replaced = suggested_word(refusal);
  if (refusal.kind == ErrorKind::UnknownArgument) {
    if (const auto eq = word.find('='); eq != std::string::npos)
      replaced += std::string_view(word).substr(eq);
  }
  word = std::move(replaced);
  return line;
}

// The occurrences of `arg` at `depth`.
std::vector<const Occurrence*> occurrences_of(std::span<const Occurrence> occurrences, std::size_t depth,
                                              const Arg* arg) {
  std::vector<const Occurrence*> found;
  for (const Occurrence& occurrence : occurrences)
    if (occurrence.depth == depth && occurrence.arg == arg) found.push_back(&occurrence);
  return found;
}

// The lines without one argument of a conflict or the other, the one given later dropped first.
// A positional is kept: without it, the values after it would move to other arguments.
void drop_either(std::vector<Line>& lines, const Line& given, std::span<const Occurrence> occurrences,
                 std::size_t depth, const Arg* first, const Arg* second) {
  auto of_first = occurrences_of(occurrences, depth, first);
  auto of_second = occurrences_of(occurrences, depth, second);
  if (of_first.empty() || of_second.empty()) return;
  if (of_first.front()->first_word < of_second.front()->first_word) {
    std::swap(of_first, of_second);
    std::swap(first, second);
  }
  if (!first->is_positional()) lines.push_back(without(given, std::move(of_first)));
  if (!second->is_positional()) lines.push_back(without(given, std::move(of_second)));
}

// The line without the last occurrence, when it repeats an earlier one of the same argument
// with the same value: a number by its value, anything else by its text.
void drop_repeat(std::vector<Line>& lines, const Line& given, std::span<const Occurrence> occurrences,
                 std::size_t depth, const Arg* arg) {
  if (occurrences.empty()) return;
  const Occurrence& repeat = occurrences.back();
  if (repeat.depth != depth || repeat.arg != arg) return;
  const bool number = arg->kind == ValueKind::u64 || arg->kind == ValueKind::u32;
  for (const Occurrence& earlier : occurrences.first(occurrences.size() - 1)) {
    if (earlier.depth != depth || earlier.arg != arg) continue;
    if (number ? earlier.number == repeat.number : earlier.value == repeat.value)
      lines.push_back(without(given, {&repeat}));
    return;
  }
}

// A name that may be typed, and the name it is written as in a repair: a command's alias stands
// for the command's name.
struct Name {
  std::string_view typed;
  std::string_view meant;
};

// The subcommand names that may stand at `command`'s level, names before aliases.
std::vector<Name> subcommand_names(const Command& command) {
  std::vector<Name> names;
  for (const Command& sub : command.subcommands)
    if (is_listed(sub)) names.push_back({sub.name, sub.name});
  if (command.has_subcommands()) names.push_back({builtins::help_command.name, builtins::help_command.name});
  for (const Command& sub : command.subcommands)
    if (is_listed(sub))
      for (const std::string_view alias : sub.aliases) names.push_back({alias, sub.name});
  return names;
}

// The long flag names `command` answers to, the built-in ones last.
std::vector<Name> flag_names(const Command& command) {
  std::vector<Name> names;
  for (const Arg& arg : command.args)
    if (!arg.long_name.empty()) names.push_back({arg.long_name, arg.long_name});
  names.push_back({builtins::help_long, builtins::help_long});
  if (!command.version.empty()) names.push_back({builtins::version_long, builtins::version_long});
  return names;
}

// The names meant by `word` typed otherwise: the one it spells in lower case with `-` for `_`,
// else every one nearest to it, within two edits for a word of five letters or more, one for a
// shorter one and a third of its letters for a long one. Each name once, in the order listed.
std::vector<std::string_view> names_meant(std::string_view word, std::span<const Name> names) {
  const std::string name = normalized(word);
  for (const Name& candidate : names)
    if (candidate.typed == name) return {candidate.meant};
  constexpr std::size_t longest_considered = 64;
  if (name.empty() || name.size() > longest_considered) return {};
  std::size_t best = std::clamp<std::size_t>(name.size() / 3, name.size() >= 5 ? 2 : 1, 3);
  std::vector<std::string_view> nearest;
  for (const Name& candidate : names) {
    const std::size_t distance = detail::edit_distance(name, candidate.typed);
    if (distance > best) continue;
    if (distance < best) nearest.clear();
    best = distance;
    if (std::ranges::find(nearest, candidate.meant) == nearest.end()) nearest.push_back(candidate.meant);
  }
  return nearest;
}

// The subcommand names, from `command` down, that `name` spells when its words are joined by
// `-` (or `_`): `group-add` is `group` then `add`. Empty when it spells none.
std::vector<std::string> spelled_path(const Command& command, std::string_view name) {
  for (const Command& sub : command.subcommands) {
    if (!is_listed(sub)) continue;
    if (name == sub.name) return {std::string(sub.name)};
    if (name.size() > sub.name.size() + 1 && name.starts_with(sub.name) && name[sub.name.size()] == '-') {
      auto rest = spelled_path(sub, name.substr(sub.name.size() + 1));
      if (rest.empty()) continue;
      rest.insert(rest.begin(), std::string(sub.name));
      return rest;
    }
  }
  return {};
}

// The paths, from below `command`'s subcommands down, to the commands two levels or more below
// it that `name` names: each as the names to insert before it.
void deeper_commands(const Command& command, std::string_view name, std::vector<std::string>& path,
                     std::vector<std::vector<std::string>>& found) {
  for (const Command& sub : command.subcommands) {
    if (!is_listed(sub)) continue;
    if (!path.empty() && sub.answers_to(name)) found.push_back(path);
    if (!sub.has_subcommands()) continue;
    path.emplace_back(sub.name);
    deeper_commands(sub, name, path, found);
    path.pop_back();
  }
}

// The paths to the commands below `command`, at any depth, that declare the long flag `name`,
// each with that flag.
void commands_with_flag(const Command& command, std::string_view name, std::vector<std::string>& path,
                        std::vector<std::pair<std::vector<std::string>, const Arg*>>& found) {
  for (const Command& sub : command.subcommands) {
    if (!is_listed(sub)) continue;
    path.emplace_back(sub.name);
    for (const Arg& arg : sub.args)
      if (arg.long_name == name) found.emplace_back(path, &arg);
    commands_with_flag(sub, name, path, found);
    path.pop_back();
  }
}

// What a refused line says of itself: the words, the trace of the parser's match up to the
// refusal, and the word at fault.
struct Fault {
  const Command& root;
  std::string_view program;
  const Line& given;
  const Trace& trace;
  std::size_t word;        // its index in the argument vector: given[word - 1]
  const Command& command;  // the command it was matched at
  std::size_t depth;       // that command's level

  [[nodiscard]] const std::string& text() const { return given[word - 1]; }
};

// A subcommand name typed otherwise, written as the command words down to it joined into one, or
// given at another level than its own.
void mend_subcommand(std::vector<Line>& lines, const Fault& fault) {
  const std::string_view word = fault.text();
  const auto names = subcommand_names(fault.command);
  // `dry_run`, `COPY`: the name it spells; `group_add`: the words it joins.
  const std::string name = normalized(word);
  if (const auto path = spelled_path(fault.command, name); !path.empty())
    lines.push_back(spliced(fault.given, fault.word - 1, 1, path));
  // A name of a command above: the command words from there down to the word go.
  for (std::size_t level = fault.depth; level-- > 0;) {
    const Command& above = level == 0 ? fault.root : *fault.trace.commands[level - 1].command;
    if (std::ranges::none_of(subcommand_names(above), [&](const Name& n) { return n.typed == name; }))
      continue;
    Line line;
    for (std::size_t w = 1; w <= fault.given.size(); ++w) {
      const bool entered_below = std::ranges::any_of(
          fault.trace.commands.begin() + static_cast<std::ptrdiff_t>(level), fault.trace.commands.end(),
          [&](const detail::CommandWord& entered) { return entered.word == w; });
      if (!entered_below) line.push_back(fault.given[w - 1]);
    }
    lines.push_back(std::move(line));
    break;
  }
  // A name a level or more further down: the commands above it go before it.
  std::vector<std::string> path;
  std::vector<std::vector<std::string>> deeper;
  deeper_commands(fault.command, name, path, deeper);
  for (const auto& above : deeper) lines.push_back(spliced(fault.given, fault.word - 1, 0, above));
  // A typo: every name as near as the nearest.
  for (const std::string_view meant : names_meant(word, names)) {
    Line line = fault.given;
    line[fault.word - 1] = meant;
    lines.push_back(std::move(line));
  }
}

// A long flag typed otherwise, a positional's name written as a flag, a flag given before (or
// without) the command that declares it.
void mend_long_flag(std::vector<Line>& lines, const Fault& fault) {
  const std::string_view word = fault.text();
  const auto eq = word.find('=');
  const std::string_view typed = word.substr(2, eq == std::string_view::npos ? eq : eq - 2);
  const std::string attached = eq == std::string_view::npos ? std::string{} : std::string(word.substr(eq));
  const std::string name = normalized(typed);
  for (const std::string_view meant : names_meant(typed, flag_names(fault.command))) {
    Line line = fault.given;
    line[fault.word - 1] = "--" + std::string(meant) + attached;
    lines.push_back(std::move(line));
  }

  // `--src a` for the positional `src`: its value goes where that positional takes it.
  const bool value_apart = eq == std::string_view::npos && fault.word < fault.given.size();
  for (const Arg& arg : fault.command.args) {
    if (!arg.is_positional() || (normalized(arg.id) != name && normalized(arg.value_name) != name)) continue;
    if (eq == std::string_view::npos && !value_apart) break;
    const std::string value = eq == std::string_view::npos ? fault.given[fault.word] : attached.substr(1);
    const Line rest = spliced(fault.given, fault.word - 1, value_apart ? 2 : 1);
    for (std::size_t at = fault.word - 1; at <= rest.size(); ++at) {
      Line line = spliced(rest, at, 0, {value});
      const Traced again = traced(fault.root, fault.program, line);
      const bool taken = std::ranges::any_of(again.trace.occurrences, [&](const Occurrence& occurrence) {
        return occurrence.arg == &arg && occurrence.first_word == at + 1 && occurrence.depth == fault.depth;
      });
      if (!taken) continue;
      lines.push_back(std::move(line));
      break;
    }
    break;
  }

  // A flag of a command the line enters further on goes after that command's name: the one
  // command entered after it that declares it, its value with it when it takes one apart.
  const auto entered_after = [&](const Line& rest) {
    std::vector<detail::CommandWord> entered;
    for (const detail::CommandWord& command : traced(fault.root, fault.program, rest).trace.commands)
      if (command.word >= fault.word) entered.push_back(command);
    return entered;
  };
  bool enters = false;
  for (const std::size_t count : {std::size_t{1}, std::size_t{2}}) {
    if (count == 2 && !value_apart) break;
    const Line rest = spliced(fault.given, fault.word - 1, count);
    const auto entered = entered_after(rest);
    enters = enters || (count == 1 && !entered.empty());
    const detail::CommandWord* declaring = nullptr;
    std::size_t declared = 0;
    for (const detail::CommandWord& command : entered) {
      for (const Arg& arg : command.command->args) {
        if (arg.long_name != name || (count == 2) != (arg.takes_value() && attached.empty())) continue;
        declaring = &command;
        ++declared;
      }
    }
    if (declared != 1) continue;
    Line flag(fault.given.begin() + static_cast<std::ptrdiff_t>(fault.word - 1),
              fault.given.begin() + static_cast<std::ptrdiff_t>(fault.word - 1 + count));
    flag.front() = "--" + name + attached;
    lines.push_back(spliced(rest, declaring->word, 0, flag));
  }
  // A flag that one command alone below declares, on a line that enters no command after it,
  // brings that command's name before it.
  if (enters) return;
  std::vector<std::string> path;
  std::vector<std::pair<std::vector<std::string>, const Arg*>> found;
  commands_with_flag(fault.command, name, path, found);
  if (found.size() != 1) return;
  const auto& [words, arg] = found.front();
  const std::size_t count = arg->takes_value() && attached.empty() && value_apart ? 2 : 1;
  if (!entered_after(spliced(fault.given, fault.word - 1, count)).empty()) return;
  Line line = spliced(fault.given, fault.word - 1, 0, words);
  line[fault.word - 1 + words.size()] = "--" + name + attached;
  lines.push_back(std::move(line));
}

// A long flag written with one dash (`-force`), or a short flag guessed from the long one's first
// letter (`-f`, where `--force` alone begins with it).
void mend_short_flags(std::vector<Line>& lines, const Fault& fault) {
  const std::string_view word = fault.text();
  const auto eq = word.find('=');
  const std::string_view typed = word.substr(1, eq == std::string_view::npos ? eq : eq - 1);
  const std::string attached = eq == std::string_view::npos ? std::string{} : std::string(word.substr(eq));
  const std::string name = normalized(typed);
  const auto names = flag_names(fault.command);
  if (typed.size() > 1) {
    for (const Name& candidate : names)
      if (candidate.typed == name)
        lines.push_back(spliced(fault.given, fault.word - 1, 1, {"--" + name + attached}));
    return;
  }
  std::optional<std::string_view> only;
  for (const Arg& arg : fault.command.args) {
    if (arg.long_name.empty() || arg.long_name.front() != name.front()) continue;
    if (only) return;
    only = arg.long_name;
  }
  if (only) lines.push_back(spliced(fault.given, fault.word - 1, 1, {"--" + std::string(*only) + attached}));
}

// A word that tells a flag before it, which takes no value, to be given (`true`) or not
// (`false`): the word goes, and for `false` the flag with it.
void mend_flag_truth(std::vector<Line>& lines, const Fault& fault) {
  const Truth truth = truth_of(fault.text());
  if (truth == Truth::none || fault.word < 2) return;
  const Occurrence* flag = nullptr;
  for (const Occurrence& occurrence : fault.trace.occurrences)
    if (occurrence.last_word == fault.word - 1) flag = &occurrence;
  if (flag == nullptr || flag->arg->is_positional() || flag->arg->takes_value()) return;
  const Line rest = spliced(fault.given, fault.word - 1, 1);
  lines.push_back(truth == Truth::yes ? rest : without(rest, {flag}));
}

// `--flag=true` of a flag that takes no value: the value goes, and for `=false` the flag too.
void mend_flag_value(std::vector<Line>& lines, const Fault& fault) {
  const std::string_view word = fault.text();
  const auto eq = word.find('=');
  if (eq == std::string_view::npos) return;
  const Truth truth = truth_of(word.substr(eq + 1));
  if (truth == Truth::yes)
    lines.push_back(spliced(fault.given, fault.word - 1, 1, {std::string(word.substr(0, eq))}));
  else if (truth == Truth::no) lines.push_back(spliced(fault.given, fault.word - 1, 1));
}

// `--name -x`: the value that begins with '-' attached with '='.
void mend_dash_value(std::vector<Line>& lines, const Fault& fault, const ErrorContext& context) {
  if (context.following.empty() || fault.word >= fault.given.size() ||
      fault.given[fault.word] != context.following)
    return;
  lines.push_back(spliced(fault.given, fault.word - 1, 2, {fault.text() + "=" + context.following}));
}

}  // namespace

bool accepted(const Command& root, std::string_view program, std::span<const std::string> line) {
  std::vector<std::string_view> words;
  words.reserve(line.size() + 1);
  words.push_back(program);
  words.insert(words.end(), line.begin(), line.end());
  const auto parsed = parse(root, words);
  return parsed || is_requested_display(parsed.error().kind);
}

namespace {

// The lines of the edits at the fault of `refusal`, the likeliest first, not yet parsed.
std::vector<Line> edits(const Command& root, std::span<const std::string_view> words,
                        const Refusal& refusal) {
  if (words.empty()) return {};
  const Line given(words.begin() + 1, words.end());
  // What each word became is the parser's to say: the words are matched again, and must come
  // to the same refusal.
  Trace trace;
  const auto again = detail::match_trace(root, words, trace);
  if (!again || again->kind != refusal.kind || again->context != refusal.context) return {};
  const ErrorContext& context = refusal.context;
  const bool in_help = std::ranges::find(context.path.view(), CommandSteps::help) !=
                       context.path.view().end();
  const std::size_t at = context.word_index.value_or(0);
  const bool word_known = at > 0 && at <= given.size() && given[at - 1] == context.word && !in_help;
  const Fault fault{root, words.front(), given, trace, at, trace.command_at(root, at), trace.depth_at(at)};

  std::vector<Line> lines;
  switch (refusal.kind) {
    case ErrorKind::InvalidSubcommand:
      if (auto line = with_suggestion(given, refusal)) lines.push_back(std::move(*line));
      if (word_known) mend_subcommand(lines, fault);
      break;
    case ErrorKind::UnknownArgument: {
      if (auto line = with_suggestion(given, refusal)) lines.push_back(std::move(*line));
      if (!word_known) break;
      const std::string_view word = context.word;
      if (word.starts_with("--")) mend_long_flag(lines, fault);
      else if (context.reason == Reason::flag_letter) mend_short_flags(lines, fault);
      else mend_flag_truth(lines, fault);
      break;
    }
    case ErrorKind::TooManyValues:
      if (word_known) mend_flag_value(lines, fault);
      break;
    case ErrorKind::InvalidValue:
      if (word_known) mend_dash_value(lines, fault, context);
      break;
    case ErrorKind::ArgumentConflict: {
      const std::size_t depth = context.path.size();
      const auto [first, second] = context.args;
      if (first != nullptr && second != nullptr)
        drop_either(lines, given, trace.occurrences, depth, first, second);
      else if (first != nullptr) drop_repeat(lines, given, trace.occurrences, depth, first);
      break;
    }
    default: break;
  }
  std::erase(lines, given);
  return lines;
}

// The faults that one repair mends, each with an edit of its own: `COPY -FORCE`. A line refused
// further on is mended there only while it is short: each fault multiplies the lines parsed.
constexpr std::size_t faults_mended = 3;
constexpr std::size_t longest_mended = 64;

// Appends to `offered` the lines of `lines` that are accepted, up to `wanted` of them, none twice;
// in place of a line refused further on, the lines its own edits make accepted, while `more`
// faults may still be mended.
void offer(const Command& root, std::string_view program, std::vector<Line>& lines, std::size_t more,
           std::size_t wanted, std::vector<Line>& offered) {
  const std::size_t start = offered.size();
  for (Line& line : lines) {
    if (offered.size() - start == wanted) return;
    if (std::ranges::find(offered, line) != offered.end()) continue;
    const auto words = argv_of(program, line);
    const auto parsed = parse(root, words);
    if (parsed || is_requested_display(parsed.error().kind)) {
      // A line accepted with another meaning than it reads is offered as it reads, or not at all.
      const auto found = warnings(root, words);
      if (found.empty()) offered.push_back(std::move(line));
      else if (const auto& mended = found.front().repair;
               mended && std::ranges::find(offered, *mended) == offered.end() &&
               warnings(root, argv_of(program, *mended)).empty())
        offered.push_back(*mended);
      continue;
    }
    if (more == 0 || line.size() > longest_mended || is_display(parsed.error().kind)) continue;
    std::vector<Line> further = edits(root, words, parsed.error());
    std::vector<Line> mended;
    offer(root, program, further, more - 1, wanted - (offered.size() - start), mended);
    for (Line& mend : mended)
      if (offered.size() - start < wanted && std::ranges::find(offered, mend) == offered.end())
        offered.push_back(std::move(mend));
  }
}

}  // namespace

std::vector<Line> repairs(const Command& root, std::span<const std::string_view> words,
                          const Refusal& refusal) {
  std::vector<Line> lines = edits(root, words, refusal);
  std::vector<Line> offered;
  if (!lines.empty()) offer(root, words.front(), lines, faults_mended - 1, max_repairs, offered);
  return offered;
}

}  // namespace cmdline
