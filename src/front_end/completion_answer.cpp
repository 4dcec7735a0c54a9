#include "front_end/completion_answer.hpp"

#include <csignal>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/complete.hpp"
#include "cmdline/utf8.hpp"
#include "front_end/write.hpp"

namespace tavrin {

namespace {

constexpr std::string_view shells[] = {"bash", "zsh", "fish", "nushell"};

bool breaks_a_field(std::string_view text) noexcept {
  return text.find_first_of("\t\r\n") != std::string_view::npos;
}

// A text shown on one line inside one field: tabs and line breaks become blanks.
void append_text(std::string& out, std::string_view text) {
  for (const char c : text) out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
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
  if (!known) return answer;
  for (const std::string_view word : words)
    if (!cmdline::detail::is_valid_utf8(word)) return answer;

  const cmdline::Command root = Cli::build_command();
  const std::string_view current = words.empty() ? std::string_view{} : words.back();
  const auto before = words.empty() ? words : words.first(words.size() - 1);
  return completion_lines(cmdline::complete(root, before, current));
}

std::string completion_lines(const cmdline::Completion& completion) {
  std::string answer;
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
