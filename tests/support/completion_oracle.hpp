#pragma once
// The parser as the judge of completion: what a command line may become, found by parsing
// longer lines, never by reading the parser's state. Shared by the tests and the fuzz target.
//
// A line "leads to acceptance" when it, or a line made by adding a few words to it, parses to a
// match or to the help or version text asked for. The words added are those that fill what a
// line may still lack: a value ("1" is a text, a path and a number), each required flag of the
// command reached, and a subcommand of it.

#include <algorithm>
#include <expected>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/complete.hpp"
#include "cmdline/parser.hpp"

namespace test_support::completion {

using Line = std::vector<std::string>;

/// A sample value every kind of value accepts.
inline constexpr std::string_view sample_value = "1";

class Oracle {
 public:
  explicit Oracle(const cmdline::Command& root) : root_(root) {}

  [[nodiscard]] std::expected<cmdline::Matches, cmdline::Refusal> parse(const Line& line) const {
    std::vector<std::string_view> words{"prog"};
    words.insert(words.end(), line.begin(), line.end());
    return cmdline::parse(root_, words);
  }

  [[nodiscard]] static bool accepted(const std::expected<cmdline::Matches, cmdline::Refusal>& result) {
    return result || cmdline::is_requested_display(result.error().kind);
  }

  /// Whether words added to `line` can never make it accepted: a word was refused (the parser
  /// stops at the first), or two arguments given conflict. A flag at the end still waiting for
  /// its value is not refused for good.
  [[nodiscard]] static bool dead(const Line& line, const cmdline::Refusal& error) {
    using cmdline::ErrorKind;
    if (error.kind == ErrorKind::ArgumentConflict || error.kind == ErrorKind::InvalidUtf8) return true;
    if (!error.context.word_index) return false;
    const bool waits_for_value = error.kind == ErrorKind::InvalidValue &&
                                 *error.context.word_index == line.size() &&
                                 error.context.part == error.context.word.size() &&
                                 error.context.following.empty();
    return !waits_for_value;
  }

  /// The command whose level the next word of `line` is matched at, or, after `help`, whose
  /// subcommands the next word names.
  [[nodiscard]] const cmdline::Command& reached(const Line& line) const {
    Line probe = line;
    probe.emplace_back("--help");
    auto result = parse(probe);
    if (!result) return follow(result.error().context.path);
    auto plain = parse(line);
    if (!plain) return follow(plain.error().context.path);
    cmdline::ArgMatches level = plain->root();
    const cmdline::Command* command = &root_;
    while (auto sub = level.remove_subcommand()) {
      command = &sub->matches.command();
      level = sub->matches;
    }
    return *command;
  }

  /// Whether `line`, or `line` with a few words added, is accepted.
  [[nodiscard]] bool leads(const Line& line) const {
    if (const auto known = leads_.find(line); known != leads_.end()) return known->second;
    const bool answer = search(line, 6);
    leads_.emplace(line, answer);
    return answer;
  }

  /// Whether the last word of `line` is taken as a value: the line leads to acceptance, or the
  /// word is refused only as a value of its kind (a number that is not one, a text that is not
  /// UTF-8).
  [[nodiscard]] bool takes_as_value(const Line& line) const {
    if (leads(line)) return true;
    const auto result = parse(line);  // refused: an accepted line leads
    const cmdline::Refusal& error = result.error();
    if (error.context.word_index != line.size()) return false;
    return error.kind == cmdline::ErrorKind::ValueValidation ||
           (error.kind == cmdline::ErrorKind::InvalidUtf8 && error.context.args[0] != nullptr);
  }

  /// Whether `line` asks for help or a version by a flag, which is shown whatever follows.
  [[nodiscard]] bool shows_whatever_follows(const Line& line) const {
    Line probe = line;
    probe.emplace_back("no-such-command-anywhere");
    const auto result = parse(probe);
    return !result && cmdline::is_requested_display(result.error().kind);
  }

  /// Whether the words of `line` after its end are values whatever they look like (after `--`
  /// or in a trailing list): an unknown flag is taken there.
  [[nodiscard]] bool words_are_values(const Line& line) const {
    Line probe = line;
    probe.emplace_back("--no-such-flag-anywhere");
    const auto result = parse(probe);
    return result || !result.error().context.word_index;
  }

 private:
  [[nodiscard]] const cmdline::Command& follow(const cmdline::CommandSteps& steps) const {
    const cmdline::Command* command = &root_;
    for (const auto step : steps.view())
      command = step == cmdline::CommandSteps::help ? &cmdline::builtins::help_command
                                                    : &command->subcommands[step];
    return *command;
  }

  [[nodiscard]] bool search(const Line& line, int depth) const {
    const auto result = parse(line);
    if (accepted(result)) return true;
    if (depth == 0 || (!result && dead(line, result.error()))) return false;
    for (const std::string& word : fillers(reached(line))) {
      Line longer = line;
      longer.push_back(word);
      if (search(longer, depth - 1)) return true;
    }
    return false;
  }

  // The words that fill what a line at `command` may lack.
  [[nodiscard]] static std::vector<std::string> fillers(const cmdline::Command& command) {
    std::vector<std::string> words{std::string(sample_value)};
    for (const cmdline::Arg& arg : command.args) {
      if (!arg.required || arg.is_positional()) continue;
      std::string flag = arg.long_name.empty() ? std::string{'-', arg.short_name}
                                               : "--" + std::string(arg.long_name);
      if (arg.takes_value()) flag += (arg.long_name.empty() ? "" : "=") + std::string(sample_value);
      words.push_back(flag);
    }
    if (command.has_subcommands()) words.emplace_back(command.subcommands[0].name);
    return words;
  }

  const cmdline::Command& root_;
  mutable std::map<Line, bool> leads_;
};

/// A word that may be typed, and how a completion gives it.
struct Token {
  enum class Kind { name, typed, value };
  std::string word;
  /// name: offered from any prefix (a listed subcommand's primary name, `help`, a flag in each
  /// form, `--`); typed: given back only once typed in full (an alias, a hidden command, a
  /// cluster of flags); value: a value, or a flag with its value attached.
  Kind kind;
};

/// The words that may be typed at `command`: each subcommand by its name and aliases and
/// `help`; each flag alone, in each form, and with a value attached; the built-in flags and
/// clusters; `--`; sample values.
inline std::vector<Token> alphabet(const cmdline::Command& command) {
  using Kind = Token::Kind;
  std::vector<Token> tokens;
  const auto add = [&](std::string word, Kind kind) { tokens.push_back({std::move(word), kind}); };
  for (const cmdline::Command& sub : command.subcommands) {
    add(std::string(sub.name), sub.hidden ? Kind::typed : Kind::name);
    for (const std::string_view alias : sub.aliases) add(std::string(alias), Kind::typed);
  }
  if (command.has_subcommands()) add("help", Kind::name);
  std::string cluster = "-";
  for (const cmdline::Arg& arg : command.args) {
    if (arg.is_positional()) continue;
    if (!arg.long_name.empty()) {
      add("--" + std::string(arg.long_name), Kind::name);
      if (arg.takes_value())
        add("--" + std::string(arg.long_name) + "=" + std::string(sample_value), Kind::value);
    }
    if (arg.short_name != '\0') {
      add(std::string{'-', arg.short_name}, Kind::name);
      if (arg.takes_value()) add(std::string{'-', arg.short_name} + std::string(sample_value), Kind::value);
      else cluster += arg.short_name;
    }
  }
  if (cluster.size() > 2) add(cluster, Kind::typed);
  for (const std::string_view flag : {"--help", "-h"}) add(std::string(flag), Kind::name);
  if (!command.version.empty()) {
    for (const std::string_view flag : {"--version", "-V"}) add(std::string(flag), Kind::name);
    add("-hV", Kind::typed);
  }
  add("--", Kind::name);
  add(std::string(sample_value), Kind::value);
  add("-", Kind::value);
  return tokens;
}

/// Where a completion of `current` after `before` disagrees with the parser, one text per
/// disagreement: a name offered that leads to no accepted line, a name that would lead to one
/// and is not offered (from a prefix, or typed in full), a value announced where none may come
/// or missing where one may.
inline std::vector<std::string> disagreements(const cmdline::Command& root, const Oracle& oracle,
                                              const Line& before, const std::string& current) {
  std::vector<std::string> found;
  const std::vector<std::string_view> views(before.begin(), before.end());
  const cmdline::Completion completion = cmdline::complete(root, views, current);
  const auto with = [&](std::string_view word) {
    Line line = before;
    line.emplace_back(word);
    return line;
  };
  const auto offered = [&](std::string_view word) {
    return std::ranges::any_of(completion.names, [&](const auto& name) { return name.word == word; });
  };
  const auto last = oracle.parse(before);
  if (oracle.shows_whatever_follows(before)) {
    // Help or a version is shown whatever follows: nothing is offered after it.
    if (!completion.empty()) found.push_back("offered after a help or version request");
    return found;
  }
  const bool values_only = oracle.words_are_values(before);
  const bool value_pending = !last && !Oracle::dead(before, last.error()) && last.error().context.word_index;

  for (const cmdline::CompletionName& name : completion.names) {
    if (!name.word.starts_with(current)) found.push_back("offered without the typed prefix: " + name.word);
    else if (values_only || value_pending)
      found.push_back("offered where only a value may come: " + name.word);
    else if (!oracle.leads(with(name.word))) found.push_back("offered but leads nowhere: " + name.word);
  }
  if (!values_only && !value_pending) {
    for (const Token& token : alphabet(oracle.reached(before))) {
      if (token.kind == Token::Kind::value || !token.word.starts_with(current)) continue;
      if (token.kind == Token::Kind::typed && token.word != current) continue;
      if (!offered(token.word) && oracle.leads(with(token.word)))
        found.push_back("not offered: " + token.word);
    }
  }
  // A value may come where the typed word, completed with one, leads to an accepted line,
  // other than by asking for help.
  const Line valued = with(current + std::string(sample_value));
  const auto valued_result = oracle.parse(valued);
  const bool value_may_come = oracle.leads(valued) &&
                              (valued_result || !cmdline::is_display(valued_result.error().kind));
  if (completion.value) {
    if (!current.starts_with(completion.value->prefix)) found.push_back("value prefix not typed");
    else if (!value_may_come && (current.empty() || !oracle.takes_as_value(with(current))))
      found.push_back("value announced where none may come");
  } else if (value_may_come && !offered(current + std::string(sample_value))) {
    found.push_back("value not announced");
  }
  return found;
}

}  // namespace test_support::completion
