#include "cmdline/repair.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "cmdline/line_edits.hpp"
#include "cmdline/name_edits.hpp"
#include "cmdline/occurrences.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/warning.hpp"

namespace cmdline {

namespace {

using detail::argv_of;
using detail::Fault;
using detail::Line;
using detail::Occurrence;
using detail::spliced;
using detail::Trace;
using detail::Truth;
using detail::truth_of;
using detail::without;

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
  // Given earlier: in an earlier word, or by an earlier letter of the same word of short flags.
  const auto place = [](const Occurrence* occurrence) {
    return std::pair(occurrence->first_word, occurrence->letter);
  };
  if (place(of_first.front()) < place(of_second.front())) {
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
