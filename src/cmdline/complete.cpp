/*
 * Works out what may replace the word being typed by matching the whole line with match_typing and
 * turning the resulting state into names and a due value. A refused line gives an empty
 * completion. Otherwise subcommands, flags, `--` and finally the typed word are considered in that
 * order, with Offer dropping the names that do not start with the typed word and noting whether
 * that word itself was offered.
 */
#include "cmdline/complete.hpp"

#include <algorithm>
#include <cstdint>

#include "cmdline/builtins.hpp"
#include "cmdline/detail/small_vector.hpp"
#include "cmdline/typing_state.hpp"

namespace cmdline {

namespace {

// The names offered, each kept only when it starts with the typed word.
class Offer {
 public:
  Offer(std::string_view current, std::vector<CompletionName>& names) : current_(current), names_(names) {}

  // The name `dashes` + `name`, built only when it is kept.
  void name(std::string_view dashes, std::string_view name, std::string_view description) {
    const std::size_t size = dashes.size() + name.size();
    if (current_.size() > size) return;
    // Compared in two pieces, so a rejected name costs no string. For `--ve` against `--` and
    // `version`, in_dashes is 2 and `ve` is compared with the start of `version`; for `-`, one
    // dash is compared and nothing is left over.
    const std::size_t in_dashes = std::min(current_.size(), dashes.size());
    if (current_.substr(0, in_dashes) != dashes.substr(0, in_dashes)) return;
    if (current_.substr(in_dashes) != name.substr(0, current_.size() - in_dashes)) return;
    std::string word;
    word.reserve(size);
    word.append(dashes).append(name);
    if (word == current_) typed_offered_ = true;
    names_.push_back({std::move(word), description});
  }

  void letter(char letter, std::string_view description) {
    const char word[] = {'-', letter};
    // The view points into a local array, which is enough because name copies the characters into
    // the string it keeps.
    name({}, std::string_view(word, 2), description);
  }

  [[nodiscard]] bool typed_offered() const noexcept { return typed_offered_; }

 private:
  std::string_view current_;
  std::vector<CompletionName>& names_;
  bool typed_offered_ = false;
};

void offer_subcommands(Offer& offer, const Command& command, const detail::TypingState& state) {
  if (state.subcommands)
    for (const Command& sub : command.subcommands)
      if (is_listed(sub)) offer.name({}, sub.name, sub.about);
  if (state.help_command) offer.name({}, builtins::help_command.name, builtins::help_command.about);
}

void offer_flags(Offer& offer, const Command& command, const detail::TypingState& state) {
  const auto offer_flag = [&](const Arg& arg) {
    if (!arg.long_name.empty()) offer.name("--", arg.long_name, arg.help);
    if (arg.short_name != '\0') offer.letter(arg.short_name, arg.help);
  };
  // Bit a of the mask stands for args[a]: a mask of 5 offers the flags of the first and third
  // arguments.
  for (std::size_t a = 0; a < command.args.size(); ++a)
    if ((state.flags >> a & 1) != 0) offer_flag(command.args[a]);
  if (state.help_flag) offer_flag(builtins::help_flag);
  if (state.version_flag) offer_flag(builtins::version_flag);
}

}  // namespace

Completion complete(const Command& root, std::span<const std::string_view> words_before,
                    std::string_view current) {
  // The parser reads a program path first and the word being typed last.
  detail::SmallVector<std::string_view, 32> words;
  words.reserve(words_before.size() + 2);
  words.push_back({});
  for (const std::string_view word : words_before) words.push_back(word);
  words.push_back(current);
  const detail::TypingState state = detail::match_typing(root, std::span(words.data(), words.size()));

  Completion completion;
  if (state.refused) return completion;
  const Command& command = *state.command;
  if (state.value_arg)
    completion.value = DueValue{&command.args[*state.value_arg], current.substr(0, state.value_part)};

  // At most every subcommand, two forms of each flag and of the built-in ones, `--` and the
  // word typed.
  completion.names.reserve(command.subcommands.size() + 2 * command.args.size() + 7);
  Offer offer(current, completion.names);
  offer_subcommands(offer, command, state);
  offer_flags(offer, command, state);
  // With an empty name this matches an empty word, `-` and `--`; `--v` is longer than two
  // characters and is turned away by the size test.
  if (state.end_of_options) offer.name("--", {}, {});
  // Has to follow every offer, since typed_offered is settled only then; earlier, a fully typed
  // name could be listed twice.
  if (state.typed_accepted && !current.empty() && !offer.typed_offered())
    completion.names.push_back({std::string(current), {}});
  return completion;
}

}  // namespace cmdline
