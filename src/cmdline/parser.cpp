#include "cmdline/parser.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>

#include "cmdline/builtins.hpp"
#include "cmdline/detail/small_vector.hpp"
#include "cmdline/limits.hpp"
#include "cmdline/occurrences.hpp"
#include "cmdline/programming_fault.hpp"
#include "cmdline/suggest.hpp"
#include "cmdline/typing_state.hpp"
#include "cmdline/utf8.hpp"
#include "cmdline/values.hpp"

namespace cmdline {

namespace {

using Failure = std::optional<Refusal>;

// Byte equality with the cheap tests first: names in one list mostly differ in length or in
// their first letter, so the full comparison seldom runs.
bool same(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() &&
         (a.empty() || (a.front() == b.front() && std::memcmp(a.data(), b.data(), a.size()) == 0));
}

// The subcommand that answers to `word` by its name or an alias, as Command::answers_to.
const Command* find_subcommand(const Command& command, std::string_view word) noexcept {
  for (const Command& sub : command.subcommands) {
    if (same(sub.name, word)) return &sub;
    for (const std::string_view alias : sub.aliases)
      if (same(alias, word)) return &sub;
  }
  return nullptr;
}

}  // namespace

namespace detail {

// Named, not file-local, so that Matches can admit it alone to its recording functions.
class Parser {
 public:
  // Records into `matches`, which the caller builds in place where the result goes, and traces
  // each occurrence and each subcommand entered in `trace` when given one.
  Parser(const Command& root, std::span<const std::string_view> words, Matches& matches,
         Trace* trace = nullptr)
      : words_(words), matches_(matches), trace_(trace) {
    begin_level(root, 0);
  }

  Failure run() {
    for (std::size_t i = 1; i < words_.size();) {
      if (auto failure = step(i)) return failure;
    }
    return finish_level(true);
  }

  // Matches every word but the last, which is being typed, and reads what may stand in its
  // place, each candidate tried by matching it on a copy of the state.
  TypingState match_typing() {
    TypingState state;
    last_ = words_.size() - 1;
    std::size_t i = 1;
    while (i < last_) {
      if (step(i)) {
        state.refused = true;
        return state;
      }
    }
    state.refused = !can_finish();
    state.command = command_;
    if (state.refused) return state;
    if (i > last_) {
      // A flag before took the last word as its value.
      set_value(state, slot_);
      return state;
    }
    const std::string_view typed = words_[last_];
    if (in_help_) {
      state.in_help = true;
      state.subcommands = true;
      state.help_command = command_->has_subcommands();
      state.typed_accepted = is_valid_utf8(typed) && help_target(typed) != nullptr;
      return state;
    }
    bool typed_is_value = false;
    state.typed_accepted = trial(typed, [&](const Parser& after) {
      set_value(state, after.slot_);
      typed_is_value = after.slot_.has_value();
      return true;
    });
    state.typed_accepted = state.typed_accepted && !typed_is_value;
    if (trailing_ || options_ended_) return state;  // only values from here on

    if (!command_->subcommands.empty())
      state.subcommands = trial(command_->subcommands[0].name,
                                [&](const Parser& after) { return after.command_ != command_; });
    state.help_command = trial(builtins::help_command.name,
                               [](const Parser& after) { return after.in_help_; });
    for (std::size_t a = 0; a < command_->args.size(); ++a)
      if (!command_->args[a].is_positional() && flag_allowed(a)) state.flags |= std::uint64_t{1} << a;
    const auto any = [](const Parser&) { return true; };
    state.help_flag = trial("--help", any);
    state.version_flag = trial("--version", any);
    state.end_of_options = trial("--", [](const Parser& after) { return after.options_ended_; });
    return state;
  }

 private:
  // Whether `word`, matched on a copy of the state, is accepted (matched, or asking for help or
  // a version) with the line able to go on, and passes `inspect` of the copy after it.
  template <class Inspect>
  [[nodiscard]] bool trial(std::string_view word, const Inspect& inspect) const {
    Parser after = *this;
    after.words_ = std::span(&word, 1);
    after.last_ = 0;
    after.slot_.reset();
    std::size_t i = 0;
    if (const Failure failure = after.step(i)) return is_requested_display(failure->kind);
    return after.can_finish() && inspect(after);
  }

  // Whether the flag at `index` may be given next, its value (if it takes one) following.
  [[nodiscard]] bool flag_allowed(std::size_t index) const {
    Parser parser = *this;
    parser.word_at_ = last_;
    std::size_t i = words_.size();
    return !parser.flag_occurrence(index, std::nullopt, i) && parser.can_finish();
  }

  // Whether some words after those matched can still make the line accepted: none can once
  // two conflicting arguments are given, and after `--` or in a trailing list only values
  // come, so the level must finish as it is or with every positional left given.
  [[nodiscard]] bool can_finish() const {
    if (conflict()) return false;
    if (!options_ended_ && !trailing_) return true;
    if (!finish_level(true)) return true;
    Parser filled = *this;
    for (std::size_t k = next_positional_; k < positionals_; ++k)
      filled.given_ |= std::uint64_t{1} << positional_index_[k];
    return !filled.finish_level(true);
  }

  struct Slot {
    std::size_t arg;
    std::size_t part;
  };

  static void set_value(TypingState& state, const std::optional<Slot>& slot) {
    if (!slot) return;
    state.value_arg = slot->arg;
    state.value_part = slot->part;
  }

  [[nodiscard]] bool typing() const noexcept { return last_ != not_typing; }

  // Handles the word at `i` and moves `i` past every word it used.
  Failure step(std::size_t& i) {
    const std::string_view word = words_[i];
    word_at_ = i;
    anything_given_ = true;
    if (trailing_) {
      ++i;
      return record_value(*trailing_, word);
    }
    if (!options_ended_) {
      if (word == "--") {
        options_ended_ = true;
        ++i;
        return std::nullopt;
      }
      if (word.starts_with("--")) return long_flag(i);
      if (word.size() > 1 && word.front() == '-') return short_flags(i);
    }
    const std::size_t at = i++;
    if (command_->has_subcommands() && !any_positional_ && !options_ended_) {
      if (!is_valid_utf8(word)) return invalid_utf8();
      if (const Command* sub = find_subcommand(*command_, word)) {
        if (auto failure = finish_level(false)) return failure;
        begin_level(*sub, static_cast<std::size_t>(sub - command_->subcommands.data()));
        if (trace_ != nullptr) [[unlikely]]
          note_command(at, *sub);
        return std::nullopt;
      }
      if (word == builtins::help_command.name) return help_subcommand(i);
      if (positionals_ == 0) return unknown_subcommand(word);
    }
    return positional(at);
  }

  Failure long_flag(std::size_t& i) {
    const std::string_view word = words_[i++];
    const std::string_view body = word.substr(2);
    const auto eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::optional<std::string_view> attached = eq == std::string_view::npos
                                                         ? std::nullopt
                                                         : std::optional(body.substr(eq + 1));
    if (!is_valid_utf8(name)) return invalid_utf8();

    if (name == builtins::help_long) return builtin(attached, ErrorKind::DisplayHelp);
    if (name == builtins::version_long && !command_->version.empty())
      return builtin(attached, ErrorKind::DisplayVersion);

    const auto args = command_->args;
    std::size_t index = 0;
    while (index < args.size() && (args[index].is_positional() || !same(args[index].long_name, name)))
      ++index;
    if (index == args.size()) return unknown_flag(name);
    return flag_occurrence(index, attached, i);
  }

  Failure short_flags(std::size_t& i) {
    const std::string_view word = words_[i++];
    if (!is_valid_utf8(word)) return invalid_utf8();
    for (std::size_t k = 1; k < word.size(); ++k) {
      const char letter = word[k];
      letter_ = k;
      if (letter == builtins::help_short) return display(ErrorKind::DisplayHelp);
      if (letter == builtins::version_short && !command_->version.empty())
        return display(ErrorKind::DisplayVersion);
      const auto args = command_->args;
      std::size_t index = 0;
      while (index < args.size() && args[index].short_name != letter) ++index;
      if (index == args.size() || static_cast<unsigned char>(letter) >= 0x80) {
        // A letter that is not ASCII is part of a longer character: the whole word is at fault.
        return fail_with(ErrorKind::UnknownArgument, [&](ErrorContext& context) {
          if (static_cast<unsigned char>(letter) >= 0x80) return;
          context.reason = Reason::flag_letter;
          context.part = k;
        });
      }
      if (!args[index].takes_value()) {
        if (auto failure = record(index, {}, 1)) return failure;
        continue;
      }
      std::string_view rest = word.substr(k + 1);
      std::optional<std::string_view> attached;
      if (rest.starts_with('=')) attached = rest.substr(1);
      else if (!rest.empty()) attached = rest;
      // A cluster being typed that ends in this flag may have its value attached next; once the
      // flag has taken the next word as its value, the word being typed is that value.
      const bool typed_last = typing() && i == words_.size();
      Failure failure = flag_occurrence(index, attached, i);
      if (!failure && !attached && typed_last) slot_ = Slot{index, word.size()};
      return failure;
    }
    return std::nullopt;
  }

  // One occurrence of a declared flag; a value it needs comes attached or from words_[i].
  Failure flag_occurrence(std::size_t index, std::optional<std::string_view> attached, std::size_t& i) {
    const Arg& arg = command_->args[index];
    if (!arg.takes_value()) {
      if (attached)
        return fail_with(ErrorKind::TooManyValues, [&](ErrorContext& context) {
          context.args[0] = &arg;
          context.part = part_of(*attached);
        });
      return record(index, {}, 1);
    }
    if (attached) return record_value(index, *attached);
    if (i < words_.size() && (!words_[i].starts_with('-') || words_[i] == "-")) {
      word_at_ = i;
      value_apart_ = true;
      return record_value(index, words_[i++]);
    }
    // While a word is typed, a flag that ends it gets its value from the next word.
    if (i == words_.size() && typing()) return record(index, {}, 0);
    return value_required(arg, i < words_.size() ? words_[i] : std::string_view{});
  }

  Failure builtin(std::optional<std::string_view> attached, ErrorKind kind) {
    // A built-in flag has no declaration to name: the refusal names it by the word's part
    // before its value.
    if (attached)
      return fail_with(ErrorKind::TooManyValues,
                       [&](ErrorContext& context) { context.part = part_of(*attached); });
    return display(kind);
  }

  Failure positional(std::size_t at) {
    const std::string_view word = words_[at];
    if (next_positional_ >= positionals_) return fail_with(ErrorKind::UnknownArgument, [](ErrorContext&) {});
    any_positional_ = true;
    const std::size_t index = positional_index_[next_positional_];
    const Arg& arg = command_->args[index];
    if (arg.multiple) {
      if (arg.trailing) trailing_ = index;
    } else {
      ++next_positional_;
    }
    return record_value(index, word);
  }

  // Converts a value for the argument at `index` and records it: `word` is the word being
  // matched, or the part of it after its flag.
  Failure record_value(std::size_t index, std::string_view word) {
    if (word_at_ == last_) [[unlikely]] {
      // The word being typed: its value is not complete, so it is not converted yet.
      slot_ = Slot{index, part_of(word)};
      return record(index, {}, 0);
    }
    const Arg& arg = command_->args[index];
    std::uint64_t number = 0;
    switch (arg.kind) {
      case ValueKind::text:
        if (!is_valid_utf8(word)) return refuse_value(ErrorKind::InvalidUtf8, arg, word, Reason::none);
        break;
      case ValueKind::u64:
      case ValueKind::u32: {
        const auto max = max_of(arg.kind);
        const auto error = parse_decimal(word, max, number);
        if (error == NumberError::none) break;
        return refuse_value(ErrorKind::ValueValidation, arg, word,
                            error == NumberError::empty           ? Reason::number_required
                            : error == NumberError::invalid_digit ? Reason::decimal_digits_only
                                                                  : Reason::number_too_large);
      }
      case ValueKind::path:
        if (word.empty()) return value_required(arg, {});
        break;
      case ValueKind::boolean: number = 1; break;
    }
    return record(index, word, number);
  }

  Failure record(std::size_t index, std::string_view text, std::uint64_t number) {
    if (trace_ != nullptr) [[unlikely]]
      note(index, text, number);
    const Arg& arg = command_->args[index];
    const std::uint64_t bit = std::uint64_t{1} << index;
    const bool list = arg.action == Action::append;
    if (!list && (given_ & bit) != 0)
      return fail_with(ErrorKind::ArgumentConflict, [&](ErrorContext& context) { context.args[0] = &arg; });
    given_ |= bit;
    // A number is read for its value, a flag for being given: only texts and paths keep text.
    if (arg.kind == ValueKind::text || arg.kind == ValueKind::path)
      matches_.record_text(static_cast<std::uint32_t>(index), text, list);
    else matches_.record(static_cast<std::uint32_t>(index), number);
    return std::nullopt;
  }

  // Lists the occurrence being recorded: the word being matched, with the flag's word before it
  // when the value came apart, or the letter within a word of short flags.
  [[gnu::cold, gnu::noinline]] void note(std::size_t index, std::string_view text, std::uint64_t number) {
    const std::size_t first = value_apart_ ? word_at_ - 1 : word_at_;
    trace_->occurrences.push_back(
        {chain_size_ - 1, &command_->args[index], first, word_at_, letter_, text, number});
    value_apart_ = false;
    letter_ = 0;
  }

  // Lists the subcommand the word at `at` entered.
  [[gnu::cold, gnu::noinline]] void note_command(std::size_t at, const Command& sub) {
    trace_->commands.push_back({at, &sub});
  }

  // The words after `help` name commands down the tree, up to the word being typed, if any.
  Failure help_subcommand(std::size_t& i) {
    const std::size_t end = typing() ? last_ : words_.size();
    for (; i < end; ++i) {
      const std::string_view word = words_[i];
      word_at_ = i;
      if (!is_valid_utf8(word)) return invalid_utf8();
      const Command* sub = help_target(word);
      if (sub == nullptr) return unknown_subcommand(word);
      push(*sub);
    }
    if (typing()) {
      in_help_ = true;
      return std::nullopt;
    }
    return display(ErrorKind::DisplayHelp);
  }

  // The command a word after `help` names below the command reached, if any.
  [[nodiscard]] const Command* help_target(std::string_view word) const noexcept {
    const Command* sub = find_subcommand(*command_, word);
    if (sub == nullptr && command_->has_subcommands() && word == builtins::help_command.name)
      sub = &builtins::help_command;
    return sub;
  }

  Failure finish_level(bool at_end) const {
    if (at_end && command_->has_subcommands()) {
      // Nothing given asks for the help. So does a line that recorded nothing here (only "--")
      // where the subcommand is optional: it would otherwise succeed with no command at all.
      const bool nothing_recorded = given_ == 0 && !command_->subcommand_required;
      if (command_->help_when_empty && (!anything_given_ || nothing_recorded))
        return display(ErrorKind::DisplayHelpOnMissing);
      if (command_->subcommand_required) return missing_subcommand();
    }
    if (auto failure = conflict()) return failure;
    if ((required_ & ~given_) == 0) return std::nullopt;
    return missing_required(required_ & ~given_);
  }

  // Two arguments given that may not be given together.
  Failure conflict() const {
    const auto args = command_->args;
    for (std::uint64_t bits = given_ & conflicting_; bits != 0; bits &= bits - 1) {
      const auto a = static_cast<std::size_t>(std::countr_zero(bits));
      for (const auto other : args[a].conflicts) {
        std::size_t b = 0;
        while (b < args.size() && args[b].id != other) ++b;
        if (b == args.size())
          detail::programming_fault(detail::FaultSubject::argument, other,
                                    "named in a conflict but not declared");
        if ((given_ >> b & 1) != 0)
          return fail_at(std::nullopt, ErrorKind::ArgumentConflict, [&](ErrorContext& context) {
            context.args = {&args[a], &args[b]};
          });
      }
    }
    return std::nullopt;
  }

  // The faults below stop only a tree that find_tree_fault would refuse: one built at run time
  // and never checked. Past these bounds the bookkeeping would be overrun.
  void begin_level(const Command& command, std::size_t index) {
    if (command.args.size() > max_args)
      detail::programming_fault(detail::FaultSubject::command, command.name, "more than 64 arguments");
    push(command);
    matches_.begin_level(command, index);
    given_ = 0;
    anything_given_ = false;
    any_positional_ = false;
    options_ended_ = false;
    trailing_.reset();
    next_positional_ = 0;
    positionals_ = 0;
    required_ = 0;
    conflicting_ = 0;
    for (std::size_t a = 0; a < command.args.size(); ++a) {
      const Arg& arg = command.args[a];
      if (arg.is_positional()) positional_index_[positionals_++] = static_cast<std::uint8_t>(a);
      if (arg.required && !arg.default_value) required_ |= std::uint64_t{1} << a;
      if (!arg.conflicts.empty()) conflicting_ |= std::uint64_t{1} << a;
    }
  }

  void push(const Command& command) {
    if (chain_size_ == max_depth)
      detail::programming_fault(detail::FaultSubject::command, command.name, "commands nest too deep");
    chain_[chain_size_++] = &command;
    command_ = &command;
  }

  // The commands below the root, as positions among their parents' subcommands.
  [[nodiscard]] CommandSteps steps() const noexcept {
    CommandSteps steps;
    for (std::size_t k = 1; k < chain_size_; ++k) {
      const auto siblings = chain_[k - 1]->subcommands;
      const Command* command = chain_[k];
      steps.push_back(command >= siblings.begin() && command < siblings.end()
                          ? static_cast<std::uint16_t>(command - siblings.begin())
                          : CommandSteps::help);
    }
    return steps;
  }

  // Where `value`, a view into the word being matched, starts in it.
  [[nodiscard]] std::size_t part_of(std::string_view value) const noexcept {
    return words_[word_at_].size() - value.size();
  }

  // A refusal, or a display request, as a value: built out of line, so that the functions that
  // match words stay small. `fill` adds what the kind needs; the refusal is about the word at
  // `word`, or about none.
  template <class Fill>
  [[gnu::cold, gnu::noinline]] Failure fail_at(std::optional<std::size_t> word, ErrorKind kind,
                                               const Fill& fill) const {
    Failure failure{std::in_place, kind};
    ErrorContext& context = failure->context;
    if (word) {
      context.word_index = word;
      context.word = words_[*word];
    }
    context.path = steps();
    // The name is worked out only here: a parse that succeeds never shows it.
    context.program = kept_program_name(*chain_[0], words_.empty() ? std::string_view{} : words_.front());
    fill(context);
    return failure;
  }

  // A refusal of the word being matched.
  template <class Fill>
  Failure fail_with(ErrorKind kind, const Fill& fill) const {
    return fail_at(word_at_, kind, fill);
  }

  // The help or version text of the command reached.
  [[gnu::cold, gnu::noinline]] Failure display(ErrorKind kind) const {
    if (trace_ != nullptr) trace_->display_word = word_at_;
    return fail_at(std::nullopt, kind, [](ErrorContext&) {});
  }

  // A value refused for `arg`: `value` is the word being matched or the part after its flag.
  [[gnu::cold, gnu::noinline]] Failure refuse_value(ErrorKind kind, const Arg& arg, std::string_view value,
                                                    Reason reason) const {
    return fail_with(kind, [&](ErrorContext& context) {
      context.args[0] = &arg;
      context.part = part_of(value);
      context.reason = reason;
    });
  }

  [[gnu::cold, gnu::noinline]] Failure invalid_utf8() const {
    return fail_with(ErrorKind::InvalidUtf8, [](ErrorContext&) {});
  }

  // A flag that needs a value got none, or an empty one where none may be empty: the refused
  // value is the empty end of the word being matched. When the next word looks like a flag, it
  // may have been meant as the value: the refusal keeps it, for a tip that shows how to pass it.
  [[gnu::cold, gnu::noinline]] Failure value_required(const Arg& arg, std::string_view next) const {
    return fail_with(ErrorKind::InvalidValue, [&](ErrorContext& context) {
      context.args[0] = &arg;
      context.part = words_[word_at_].size();
      if (next.size() > 1 && next.front() == '-') context.following = next;
    });
  }

  [[gnu::cold, gnu::noinline]] Failure missing_subcommand() const {
    return fail_at(std::nullopt, ErrorKind::MissingSubcommand, [](ErrorContext&) {});
  }

  [[gnu::cold, gnu::noinline]] Failure missing_required(std::uint64_t missing) const {
    return fail_at(std::nullopt, ErrorKind::MissingRequiredArgument, [&](ErrorContext& context) {
      context.missing = missing;
      if (std::popcount(missing) == 1) context.args[0] = &command_->args[std::countr_zero(missing)];
    });
  }

  [[gnu::cold, gnu::noinline]] Failure unknown_subcommand(std::string_view word) const {
    // Every listed subcommand is a candidate by its name and by each alias, however many there
    // are; the usual few are gathered on the stack. The names come first, so that an alias is
    // chosen only when it is nearer than every name.
    detail::SmallVector<std::string_view, 64> names;
    detail::SmallVector<std::string_view, 8> aliases;
    for (const Command& sub : command_->subcommands) {
      if (!is_listed(sub)) continue;
      names.push_back(sub.name);
      for (const std::string_view alias : sub.aliases) aliases.push_back(alias);
    }
    names.push_back(builtins::help_command.name);
    for (const std::string_view alias : aliases) names.push_back(alias);
    auto near = detail::nearest(word, std::span(names.data(), names.size()));
    // A near alias is suggested by its command's name, the one help lists.
    if (near)
      if (const Command* sub = find_subcommand(*command_, *near)) near = sub->name;
    return fail_with(ErrorKind::InvalidSubcommand,
                     [&](ErrorContext& context) { context.suggestion = near.value_or(std::string_view{}); });
  }

  [[gnu::cold, gnu::noinline]] Failure unknown_flag(std::string_view name) const {
    std::array<std::string_view, max_args + 2> names{};
    std::size_t count = 0;
    for (const Arg& arg : command_->args)
      if (!arg.long_name.empty()) names[count++] = arg.long_name;
    for (const Arg& flag : builtins::flags_of(*command_)) names[count++] = flag.long_name;
    const auto near = detail::nearest(name, std::span(names.data(), count));
    return fail_with(ErrorKind::UnknownArgument,
                     [&](ErrorContext& context) { context.suggestion = near.value_or(std::string_view{}); });
  }

  std::span<const std::string_view> words_;
  Matches& matches_;
  std::array<const Command*, max_depth> chain_{};
  std::size_t chain_size_ = 0;
  const Command* command_ = nullptr;
  std::size_t word_at_ = 0;  // the word being matched, which a refusal is about
  Trace* trace_;
  // Where the occurrence being recorded began, read only while occurrences are listed: the
  // letter of a short flag being matched, and whether the value came in the word after the flag.
  std::size_t letter_ = 0;
  bool value_apart_ = false;

  // While the last word is being typed: its index, the value it holds, and whether it names a
  // command for the help subcommand.
  static constexpr std::size_t not_typing = static_cast<std::size_t>(-1);
  std::size_t last_ = not_typing;
  std::optional<Slot> slot_;
  bool in_help_ = false;

  // State of the level being matched; each mask has a bit per argument.
  std::uint64_t given_ = 0;
  std::uint64_t required_ = 0;     // required and without default
  std::uint64_t conflicting_ = 0;  // names arguments it cannot be given with
  bool anything_given_ = false;
  bool any_positional_ = false;
  bool options_ended_ = false;
  std::optional<std::size_t> trailing_;  // the list that takes every word left
  std::size_t next_positional_ = 0;
  std::size_t positionals_ = 0;
  std::array<std::uint8_t, max_args> positional_index_{};
};

std::optional<Refusal> match_trace(const Command& root, std::span<const std::string_view> words,
                                   Trace& trace) {
  Matches matches;
  return Parser(root, words, matches, &trace).run();
}

TypingState match_typing(const Command& root, std::span<const std::string_view> words) {
  Matches scratch;  // what the words record is never read
  return Parser(root, words, scratch).match_typing();
}

}  // namespace detail

std::expected<Matches, Refusal> parse(const Command& root, std::span<const std::string_view> words) {
  // One result object, filled in place and returned on every path, so that the values kept
  // inside Matches are never copied.
  std::expected<Matches, Refusal> result{std::in_place};
  if (auto failure = detail::Parser(root, words, *result).run())
    result = std::unexpected(std::move(*failure));
  return result;
}

}  // namespace cmdline
