#include "front_end/completion_answer.hpp"

#include <csignal>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/complete.hpp"
#include "cmdline/utf8.hpp"
#include "front_end/write.hpp"

namespace tavrin {

namespace {

constexpr std::string_view shells[] = {"bash", "zsh", "fish", "nushell"};

// Where the first byte below the blank lies in `text` from `at` on, or text.size(). Read eight
// bytes at a time: descriptions are mostly sentences of printable characters.
std::size_t next_control(std::string_view text, std::size_t at) noexcept {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + at, 8);
    if (((bytes - ones * ' ') & ~bytes & highs) != 0) break;  // some byte is below ' '
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= ' ') ++at;
  return at;
}

bool is_field_break(char c) noexcept { return c == '\t' || c == '\r' || c == '\n'; }

bool breaks_a_field(std::string_view text) noexcept {
  for (std::size_t at = next_control(text, 0); at < text.size(); at = next_control(text, at + 1))
    if (is_field_break(text[at])) return true;
  return false;
}

// A text shown on one line inside one field: tabs and line breaks become blanks.
void append_text(std::string& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t at = next_control(text, 0); at < text.size(); at = next_control(text, at + 1)) {
    if (!is_field_break(text[at])) continue;
    out.append(text.substr(start, at - start)).push_back(' ');
    start = at + 1;
  }
  out.append(text.substr(start));
}

// The name shells show for a value: the declared one, else the argument's id in capitals.
void append_value_name(std::string& out, const cmdline::Arg& arg) {
  if (!arg.value_name.empty()) return append_text(out, arg.value_name);
  for (const char c : arg.id) out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string completion_answer(std::string_view shell, std::span<const std::string_view> words) {
  std::string answer;
  bool known = false;
  for (const std::string_view name : shells) known = known || name == shell;
  if (!known || words.size() > max_completion_words) return answer;
  for (const std::string_view word : words)
    if (!cmdline::is_valid_utf8(word)) return answer;

  const cmdline::Command root = Cli::build_command();
  const std::string_view current = words.empty() ? std::string_view{} : words.back();
  const auto before = words.empty() ? words : words.first(words.size() - 1);
  return completion_lines(cmdline::complete(root, before, current));
}

std::string completion_lines(const cmdline::Completion& completion) {
  std::string answer;
  // Most lines are a name and a sentence: one allocation for the usual answer.
  answer.reserve(64 + 96 * completion.names.size());
  if (const auto& value = completion.value; value && !breaks_a_field(value->prefix)) {
    answer += value->is_path() ? "files\t" : "value\t";
    answer += value->prefix;
    answer += '\t';
    append_value_name(answer, *value->arg);
    answer += '\t';
    append_text(answer, value->arg->help);
    answer += '\n';
  }
  for (const cmdline::CompletionName& name : completion.names) {
    if (breaks_a_field(name.word)) continue;
    answer += "name\t";
    answer += name.word;
    answer += '\t';
    append_text(answer, name.description);
    answer += '\n';
  }
  return answer;
}

int answer_completion(std::string_view shell, int argc, const char* const* argv) noexcept {
  try {
    std::vector<std::string_view> words;
    if (argc > 1) words.assign(argv + 1, argv + argc);
    const std::string answer = completion_answer(shell, words);
    // A reader that has gone only ends the answer: no signal, and no word about it anywhere.
    (void)std::signal(SIGPIPE, SIG_IGN);
    (void)write_all(1, answer);
  } catch (...) {
    // Out of memory: no answer, which the shell takes as nothing to offer.
  }
  return 0;
}

}  // namespace tavrin
