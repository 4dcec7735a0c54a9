// Writes the prefixes the completion tests complete, from command lines of tavrin's grammar
// that the parser accepts: every command and `live` subcommand (hidden ones and aliases too)
// with its positionals, each flag alone in every spelling (`--name value`, `--name=value`,
// `-n value`, `-nvalue`, before and after the positionals), all its flags at once, clusters of
// short flags, `--`, help and version, and `help` followed by each command. Each line is cut
// after every word and inside every word; one prefix a line, its words separated by tabs, the
// last field the word being typed (empty after a blank).
//
//   tavrin_completion_corpus > corpus.tsv

#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/builtins.hpp"
#include "cmdline/command.hpp"

namespace {

using cmdline::Arg;
using cmdline::Command;
using Words = std::vector<std::string>;

bool accepted(const Words& words) {
  std::vector<std::string_view> argv{"tavrin"};
  argv.insert(argv.end(), words.begin(), words.end());
  const auto parsed = tavrin::Cli::parse_argv(argv);
  if (parsed) return true;
  return cmdline::is_display(parsed.error().kind);
}

// Values tried for an argument until the line parses: a name, a number, a duration, a file
// of the test's folder.
const Words samples = {"x", "5", "5m", "alpha.txt"};

Words concat(std::initializer_list<const Words*> parts) {
  Words out;
  for (const Words* part : parts) out.insert(out.end(), part->begin(), part->end());
  return out;
}

// The positionals' values: each required one, or every one (a list gets two values) when
// `all`; the first combination of samples that parses after `path`.
std::optional<Words> positionals(const Words& path, const Command& command, bool all) {
  std::vector<const Arg*> slots;
  for (const Arg& arg : command.args)
    if (arg.is_positional() && (all || arg.required)) {
      slots.push_back(&arg);
      if (all && arg.multiple) slots.push_back(&arg);
    }
  std::size_t combinations = 1;
  for (std::size_t i = 0; i < slots.size(); ++i) combinations *= samples.size();
  for (std::size_t n = 0; n < combinations; ++n) {
    Words values;
    for (std::size_t i = 0, rest = n; i < slots.size(); ++i, rest /= samples.size())
      values.push_back(samples[rest % samples.size()]);
    if (accepted(concat({&path, &values}))) return values;
  }
  return std::nullopt;
}

void add_if_accepted(std::vector<Words>& lines, Words words) {
  if (accepted(words)) lines.push_back(std::move(words));
}

// Every spelling of `flag` given before or after `values`, with the first sample that parses.
void add_flag(std::vector<Words>& lines, const Words& path, const Words& values, const Arg& flag) {
  const std::string long_name = flag.long_name.empty() ? "" : "--" + std::string(flag.long_name);
  const std::string short_name = flag.short_name == '\0' ? "" : std::string{'-', flag.short_name};
  std::vector<Words> spellings;
  if (!flag.takes_value()) {
    for (const auto& name : {long_name, short_name})
      if (!name.empty()) spellings.push_back({name});
  } else {
    for (const std::string& value : samples) {
      std::vector<Words> tried;
      if (!long_name.empty()) tried.insert(tried.end(), {{long_name, value}, {long_name + "=" + value}});
      if (!short_name.empty()) tried.insert(tried.end(), {{short_name, value}, {short_name + value}});
      if (!tried.empty() && accepted(concat({&path, &tried.front(), &values}))) {
        spellings = tried;
        break;
      }
    }
  }
  for (const Words& spelling : spellings) {
    add_if_accepted(lines, concat({&path, &spelling, &values}));
    add_if_accepted(lines, concat({&path, &values, &spelling}));
  }
}

void add_command(std::vector<Words>& lines, const Words& path, const Command& command, bool root) {
  std::vector<Arg> flags;
  for (const Arg& arg : command.args)
    if (!arg.is_positional()) flags.push_back(arg);
  flags.push_back(
      {.long_name = cmdline::builtins::help_long, .short_name = 'h', .action = cmdline::Action::set_true});
  if (!command.version.empty())
    flags.push_back({.long_name = cmdline::builtins::version_long,
                     .short_name = 'V',
                     .action = cmdline::Action::set_true});

  const auto required = positionals(path, command, false);
  const Words values = required.value_or(Words{});
  add_if_accepted(lines, path);
  if (required) add_if_accepted(lines, concat({&path, &values}));
  if (const auto all = positionals(path, command, true)) {
    add_if_accepted(lines, concat({&path, &*all}));
    const Words ended{"--"};
    add_if_accepted(lines, concat({&path, &ended, &*all}));
  }
  for (const Arg& flag : flags) add_flag(lines, path, values, flag);

  // All flags at once, and the short ones without a value clustered, one with a value last.
  Words every;
  std::string cluster = "-";
  for (const Arg& flag : command.args) {
    if (flag.is_positional()) continue;
    if (!flag.takes_value()) {
      every.push_back(flag.long_name.empty() ? std::string{'-', flag.short_name}
                                             : "--" + std::string(flag.long_name));
      if (flag.short_name != '\0') cluster += flag.short_name;
    }
  }
  if (!every.empty()) add_if_accepted(lines, concat({&path, &every, &values}));
  const Words clustered{cluster};
  if (cluster.size() > 2) add_if_accepted(lines, concat({&path, &clustered, &values}));
  const Words help_and_version{"-hV"};
  if (root) add_if_accepted(lines, concat({&path, &help_and_version}));
  for (const Arg& flag : command.args)
    if (!flag.is_positional() && flag.takes_value() && flag.short_name != '\0')
      for (const std::string& value : samples) {
        const Words attached{cluster + flag.short_name + value};
        add_if_accepted(lines, concat({&path, &attached, &values}));
      }

  if (command.has_subcommands()) {
    const Words help{"help"};
    add_if_accepted(lines, concat({&path, &help}));
    for (const Command& sub : command.subcommands) {
      const Words named{std::string(sub.name)};
      add_if_accepted(lines, concat({&path, &help, &named}));
    }
  }
  for (const Command& sub : command.subcommands) {
    Words names{std::string(sub.name)};
    for (const auto alias : sub.aliases) names.emplace_back(alias);
    for (const std::string& name : names) {
      Words below = path;
      below.push_back(name);
      add_command(lines, below, sub, false);
    }
  }
}

}  // namespace

int main() {
  const Command root = tavrin::Cli::build_command();
  std::vector<Words> lines;
  add_command(lines, {}, root, true);

  std::set<Words> seen;
  for (const Words& line : lines) {
    for (std::size_t n = 0; n <= line.size(); ++n) {
      const Words before(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(n));
      std::vector<std::string> currents{""};
      if (n < line.size())
        for (std::size_t k = 1; k <= line[n].size(); ++k) currents.push_back(line[n].substr(0, k));
      for (const std::string& current : currents) {
        Words prefix = before;
        prefix.push_back(current);
        if (!seen.insert(prefix).second) continue;
        std::string text;
        for (const std::string& word : prefix) text += word + '\t';
        text.back() = '\n';
        std::fputs(text.c_str(), stdout);
      }
    }
  }
  std::fprintf(stderr, "%zu accepted lines\n", lines.size());
  return 0;
}
