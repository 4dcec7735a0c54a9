#include "cmdline/refusal_text.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cmdline/builtins.hpp"
#include "cmdline/command_path.hpp"
#include "cmdline/help.hpp"
#include "cmdline/limits.hpp"
#include "cmdline/programming_fault.hpp"
#include "cmdline/text_escape.hpp"
#include "cmdline/values.hpp"
#include "numerals/numerals.hpp"

namespace cmdline {

namespace {

// The command path a refusal or help concerns: its commands followed from the root into
// `chain`, and the program name the parse saw.
CommandPath path_of(const Command& root, const ErrorContext& context,
                    std::array<const Command*, max_depth>& chain) {
  std::size_t size = 0;
  chain[size++] = &root;
  for (const std::uint16_t step : context.path.view()) {
    const Command& parent = *chain[size - 1];
    if (step == CommandSteps::help) chain[size++] = &builtins::help_command;
    else if (step < parent.subcommands.size()) chain[size++] = &parent.subcommands[step];
    else
      detail::programming_fault(detail::FaultSubject::command, parent.name,
                                "has no subcommand at a step of the refusal's path");
  }
  const std::string_view program = context.program.empty() ? root.name : std::string_view(context.program);
  return {program, std::span<const Command* const>(chain.data(), size)};
}

// The argument's name between quotes, as one word in the word tone.
void append_quoted_arg(StyledText& text, const Arg& arg) {
  text.begin(Tone::word).plain('\'');
  StyledText name(text.out(), Presentation::plain());
  append_display_name(name, arg);
  text.plain('\'').end();
}

// What follows a refusal's words: the usage line of its command and the hint to ask for help.
void append_frame_end(StyledText& text, const CommandPath& path, const Presentation& presentation) {
  text.plain("\n\n");
  append_usage_line(text, path, presentation);
  text.plain("\n\nFor more information, try ").begin(Tone::name).plain('\'');
  path.append_to(text.out());
  text.plain(" --help'").end().plain('.');
}

void append_tip(StyledText& text) { text.plain("\n\n  ").styled(Tone::tip, "tip:").plain(' '); }

// The words of a refusal after "error: ", and its tip when `with_tip` and it has one. The
// words that come from the command line are escaped; names come from the tree as they are.
void append_refusal(StyledText& text, const CommandPath& path, ErrorKind kind, const ErrorContext& context,
                    bool with_tip) {
  const Command& command = path.command();
  const Arg* const arg = context.args[0];
  // A refusal that needs an argument and names none comes from code that disagrees with the
  // engine, never from a command line.
  const auto argument = [&]() -> const Arg& {
    if (arg == nullptr)
      detail::programming_fault(detail::FaultSubject::command, command.name,
                                "a refusal of this kind names no argument");
    return *arg;
  };
  switch (kind) {
    case ErrorKind::MissingRequiredArgument: {
      text.plain(std::popcount(context.missing) == 1
                     ? "the following required argument was not provided: "
                     : "the following required arguments were not provided: ");
      StyledText names(text.out(), Presentation::plain());
      for (std::uint64_t bits = context.missing; bits != 0; bits &= bits - 1) {
        const auto at = static_cast<std::size_t>(std::countr_zero(bits));
        if (at >= command.args.size()) break;
        if (bits != context.missing) names.plain(", ");
        append_display_name(names, command.args[at]);
      }
      break;
    }
    case ErrorKind::MissingSubcommand: {
      text.begin(Tone::word).plain('\'');
      path.append_to(text.out());
      text.plain('\'').end().plain(" requires a subcommand but one was not provided");
      if (!with_tip) break;
      append_tip(text);
      text.plain("subcommands:");
      bool first = true;
      for (const Command& sub : command.subcommands) {
        if (!is_listed(sub)) continue;
        text.plain(first ? " " : ", ").plain(sub.name);
        first = false;
      }
      break;
    }
    case ErrorKind::InvalidSubcommand:
      text.plain("unrecognized subcommand ").single_quoted_escaped(context.word);
      if (with_tip && !context.suggestion.empty()) {
        append_tip(text);
        text.plain("a similar subcommand exists: ").single_quoted(context.suggestion);
      }
      break;
    case ErrorKind::UnknownArgument: {
      const std::string_view word = context.word;
      if (context.reason == Reason::flag_letter && context.part < word.size()) {
        const char flag[] = {'-', word[context.part]};
        text.plain("unexpected argument ").single_quoted_escaped(std::string_view(flag, 2)).plain(" found");
      } else {
        text.plain("unexpected argument ").single_quoted_escaped(word).plain(" found");
      }
      if (with_tip && !context.suggestion.empty()) {
        append_tip(text);
        text.plain("a similar argument exists: ")
            .begin(Tone::word)
            .plain("'--")
            .plain(context.suggestion)
            .plain('\'')
            .end();
      }
      break;
    }
    case ErrorKind::ValueValidation: {
      text.plain("invalid value ").single_quoted_escaped(context.value()).plain(" for ");
      append_quoted_arg(text, argument());
      text.plain(": ");
      if (context.reason == Reason::number_required) {
        text.plain("a number is required");
      } else if (context.reason == Reason::decimal_digits_only) {
        text.plain("only the decimal digits 0-9 may be used");
      } else {
        text.plain("the largest allowed number is ");
        numerals::append_decimal(text.out(), max_of(argument().kind));
      }
      break;
    }
    case ErrorKind::InvalidValue: {
      const Arg& flag = argument();
      text.plain("a value is required for ");
      append_quoted_arg(text, flag);
      text.plain(" but none was supplied");
      // A next word that looks like a flag may have been meant as the value: the tip shows the
      // one spelling that passes it.
      if (!with_tip || context.following.empty()) break;
      append_tip(text);
      text.plain("to pass ").single_quoted_escaped(context.following).plain(" as a value, use ");
      text.begin(Tone::word).plain('\'');
      std::string& out = text.out();
      if (flag.long_name.empty()) {
        out += '-';
        out += flag.short_name;
      } else {
        out += "--";
        out += flag.long_name;
      }
      out += '=';
      append_escaped(out, context.following);
      text.plain('\'').end();
      break;
    }
    case ErrorKind::TooManyValues:
      text.plain("unexpected value ").single_quoted_escaped(context.value()).plain(" for ");
      // A built-in flag has no declaration: it is named as it was typed, before its "=".
      if (arg != nullptr) append_quoted_arg(text, *arg);
      else
        text.single_quoted_escaped(
            std::string_view(context.word).substr(0, context.part > 0 ? context.part - 1 : 0));
      text.plain(" found; no more were expected");
      break;
    case ErrorKind::ArgumentConflict:
      text.plain("the argument ");
      append_quoted_arg(text, argument());
      if (context.args[1] != nullptr) {
        text.plain(" cannot be used with ");
        append_quoted_arg(text, *context.args[1]);
      } else {
        text.plain(" cannot be used multiple times");
      }
      break;
    case ErrorKind::InvalidUtf8:
      if (arg != nullptr) {
        text.plain("invalid UTF-8 was detected in the value ")
            .single_quoted_escaped(context.value())
            .plain(" for ");
        append_quoted_arg(text, *arg);
      } else {
        text.plain("invalid UTF-8 was detected in ").single_quoted_escaped(context.word);
      }
      break;
    case ErrorKind::DisplayHelp:
    case ErrorKind::DisplayHelpOnMissing:
    case ErrorKind::DisplayVersion: break;
  }
}

}  // namespace

std::string render_message(const Command& root, const Refusal& refusal, const Presentation& presentation) {
  std::array<const Command*, max_depth> chain{};
  const CommandPath path = path_of(root, refusal.context, chain);
  switch (refusal.kind) {
    case ErrorKind::DisplayVersion: return render_version(path.command());
    case ErrorKind::DisplayHelp:
    case ErrorKind::DisplayHelpOnMissing: return render_help(path, presentation);
    default: break;
  }
  std::string out;
  // Room for the whole text at once: the fixed words, the usage line and the names of a usual
  // refusal fit in 512 bytes, and a byte of a quoted word takes at most six escaped.
  out.reserve(512 + 6 * (refusal.context.word.size() + refusal.context.following.size()));
  StyledText text(out, presentation);
  text.styled(Tone::error, "error:").plain(' ');
  append_refusal(text, path, refusal.kind, refusal.context, true);
  append_frame_end(text, path, presentation);
  return out;
}

std::string render_framed(const Command& root, const ErrorContext& context, std::string_view words,
                          const Presentation& presentation) {
  std::array<const Command*, max_depth> chain{};
  const CommandPath path = path_of(root, context, chain);
  std::string out;
  out.reserve(512 + words.size());
  StyledText text(out, presentation);
  text.styled(Tone::error, "error:").plain(' ').plain(words);
  append_frame_end(text, path, presentation);
  return out;
}

std::string render_summary(const Command& root, const Refusal& refusal) {
  if (is_display(refusal.kind)) return render_message(root, refusal);
  std::array<const Command*, max_depth> chain{};
  const CommandPath path = path_of(root, refusal.context, chain);
  std::string out;
  StyledText text(out, Presentation::plain());
  append_refusal(text, path, refusal.kind, refusal.context, false);
  return out;
}

}  // namespace cmdline
