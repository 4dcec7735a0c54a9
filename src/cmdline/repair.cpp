#include "cmdline/repair.hpp"

#include <algorithm>
#include <optional>

#include "cmdline/occurrences.hpp"
#include "cmdline/parser.hpp"

namespace cmdline {

namespace {

using Line = std::vector<std::string>;  // the words after the program path
using detail::Occurrence;

// Whether `line` behind `program` is accepted: it parses, or asks for the help or version
// text, which a program answers as it answers a command.
bool accepted(const Command& root, std::string_view program, const Line& line) {
  std::vector<std::string_view> words;
  words.reserve(line.size() + 1);
  words.push_back(program);
  words.insert(words.end(), line.begin(), line.end());
  const auto parsed = parse(root, words);
  return parsed || is_requested_display(parsed.error().kind);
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

// `given` without the words of `dropped`: its whole words, or a short flag's letter (and what
// follows it, for one that takes a value) out of a word of several, with the word of its value.
Line without(const Line& given, std::vector<const Occurrence*> dropped) {
  Line line = given;
  std::vector<bool> gone(line.size(), false);
  // The letters farthest along a word first, so that those before them keep their places.
  std::ranges::sort(dropped, [](const Occurrence* a, const Occurrence* b) {
    return a->first_word != b->first_word ? a->first_word > b->first_word : a->letter > b->letter;
  });
  for (const Occurrence* occurrence : dropped) {
    for (std::size_t w = occurrence->first_word + 1; w <= occurrence->last_word; ++w) gone[w - 1] = true;
    std::string& word = line[occurrence->first_word - 1];
    if (occurrence->letter == 0) {
      gone[occurrence->first_word - 1] = true;
      continue;
    }
    word.erase(occurrence->letter, occurrence->arg->takes_value() ? std::string::npos : 1);
    if (word == "-") gone[occurrence->first_word - 1] = true;
  }
  Line kept;
  for (std::size_t w = 0; w < line.size(); ++w)
    if (!gone[w]) kept.push_back(std::move(line[w]));
  return kept;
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

}  // namespace

std::vector<Line> repairs(const Command& root, std::span<const std::string_view> words,
                          const Refusal& refusal) {
  if (words.empty()) return {};
  const Line given(words.begin() + 1, words.end());
  std::vector<Line> lines;
  switch (refusal.kind) {
    case ErrorKind::InvalidSubcommand:
    case ErrorKind::UnknownArgument:
      if (auto line = with_suggestion(given, refusal)) lines.push_back(std::move(*line));
      break;
    case ErrorKind::ArgumentConflict: {
      // Which words each argument took is the parser's to say: the words are matched again,
      // and must come to the same refusal.
      std::vector<Occurrence> occurrences;
      const auto again = detail::match_occurrences(root, words, occurrences);
      if (!again || again->kind != refusal.kind || again->context != refusal.context) break;
      const std::size_t depth = refusal.context.path.size();
      const auto [first, second] = refusal.context.args;
      if (first != nullptr && second != nullptr) drop_either(lines, given, occurrences, depth, first, second);
      else if (first != nullptr) drop_repeat(lines, given, occurrences, depth, first);
      break;
    }
    default: break;
  }
  std::vector<Line> offered;
  for (Line& line : lines) {
    if (offered.size() == max_repairs) break;
    if (std::ranges::find(offered, line) != offered.end() || !accepted(root, words.front(), line)) continue;
    offered.push_back(std::move(line));
  }
  return offered;
}

}  // namespace cmdline
