#include "cmdline/name_edits.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "cmdline/builtins.hpp"
#include "cmdline/suggest.hpp"

namespace cmdline::detail {

namespace {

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

// A flag as typed after its dashes: its name up to an `=`, the `=value` attached to it (empty
// when none is), and the name as a long name is declared.
struct TypedFlag {
  std::string_view typed;
  std::string attached;
  std::string name;
};

TypedFlag typed_flag(std::string_view word, std::size_t dashes) {
  const auto eq = word.find('=');
  const std::string_view typed = word.substr(dashes, eq == std::string_view::npos ? eq : eq - dashes);
  return {typed, eq == std::string_view::npos ? std::string{} : std::string(word.substr(eq)),
          normalized(typed)};
}

}  // namespace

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

void mend_long_flag(std::vector<Line>& lines, const Fault& fault) {
  const auto [typed, attached, name] = typed_flag(fault.text(), 2);
  for (const std::string_view meant : names_meant(typed, flag_names(fault.command))) {
    Line line = fault.given;
    line[fault.word - 1] = "--" + std::string(meant) + attached;
    lines.push_back(std::move(line));
  }

  // `--src a` for the positional `src`: its value goes where that positional takes it.
  const bool value_apart = attached.empty() && fault.word < fault.given.size();
  for (const Arg& arg : fault.command.args) {
    if (!arg.is_positional() || (normalized(arg.id) != name && normalized(arg.value_name) != name)) continue;
    if (attached.empty() && !value_apart) break;
    const std::string value = attached.empty() ? fault.given[fault.word] : attached.substr(1);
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

void mend_short_flags(std::vector<Line>& lines, const Fault& fault) {
  const auto [typed, attached, name] = typed_flag(fault.text(), 1);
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

}  // namespace cmdline::detail
