// The answer to a shell's completion request: the lines the completion files read, the guards
// against input no shell sends, and the writing of the answer.

#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cmdline/complete.hpp"
#include "cmdline/plain_text.hpp"
#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

constexpr std::string_view shells[] = {"bash", "zsh", "fish", "nushell"};
constexpr std::string_view variable_suffix = "_COMPLETE";

using detail::append_on_one_line;
using detail::has_line_break;

bool is_space(char c) noexcept { return c == ' ' || detail::breaks_a_line(c); }
bool is_letter(char c) noexcept { return detail::is_ascii_lower(c) || detail::is_ascii_upper(c); }

// Whether the full stop at `dot` belongs to an abbreviation rather than ending a sentence: the
// letters and dots right before it are single letters between dots ("e.g.", "i.e.") or one
// letter (an initial), or it ends an ellipsis.
bool ends_an_abbreviation(std::string_view text, std::size_t dot) noexcept {
  if (dot > 0 && text[dot - 1] == '.') return true;
  std::size_t start = dot;
  while (start > 0 && (is_letter(text[start - 1]) || text[start - 1] == '.')) --start;
  if (start == dot) return false;
  std::size_t letters = 0;
  for (std::size_t at = start; at < dot; ++at) {
    letters = text[at] == '.' ? 0 : letters + 1;
    if (letters > 1) return false;
  }
  return true;
}

std::string_view without_trailing_space(std::string_view text) noexcept {
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// The bytes the scan for the end of a first sentence stops at: what may end a sentence or a
// paragraph, and what opens or closes a part that a sentence does not end in.
constexpr auto sentence_marks = [] {
  std::array<bool, 256> marks{};
  for (const char c : {'.', '!', '?', '\n', '`', '(', ')', '[', ']'})
    marks[static_cast<unsigned char>(c)] = true;
  return marks;
}();

// The first sentence of a declared text, which is all a shell has room for beside a name: up
// to the first ".", "!" or "?" followed by a blank, a line break or the end, outside brackets
// and backquotes and not after an abbreviation, or up to the first empty line. A full stop is
// left out, as in a one-sentence text without one; "!" and "?" stay.
std::string_view first_sentence(std::string_view text) noexcept {
  // Most descriptions are one sentence without a full stop: found so at memchr's speed, they
  // skip the scan.
  if (text.empty()) return text;
  bool may_end = false;
  for (const char c : {'.', '!', '?', '\n'})
    may_end = may_end || std::memchr(text.data(), c, text.size()) != nullptr;
  if (!may_end) return without_trailing_space(text);
  int depth = 0;
  bool quoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    while (at < text.size() && !sentence_marks[static_cast<unsigned char>(text[at])]) ++at;
    if (at == text.size()) break;
    const char c = text[at];
    if (c == '\n') {
      std::size_t next = at + 1;
      while (next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '\r')) ++next;
      if (next < text.size() && text[next] == '\n') return without_trailing_space(text.substr(0, at));
    }
    if (c == '`') quoted = !quoted;
    if (quoted) continue;
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) --depth;
    const bool ends = c == '.' || c == '!' || c == '?';
    if (!ends || depth > 0 || (at + 1 < text.size() && !is_space(text[at + 1]))) continue;
    if (c == '.' && ends_an_abbreviation(text, at)) continue;
    return without_trailing_space(text.substr(0, c == '.' ? at : at + 1));
  }
  return without_trailing_space(text);
}

// The name shells show for a value: the declared one, else the argument's id in capitals.
void append_shown_value_name(std::string& out, const Arg& arg) {
  if (!arg.value_name.empty()) return append_on_one_line(out, arg.value_name);
  for (const char c : arg.id) out += detail::to_ascii_upper(c);
}

// Writes the completion variable of `program` at `out`, which holds program.size() +
// variable_suffix.size() bytes.
void write_variable(std::string_view program, char* out) noexcept {
  for (const char c : program) {
    const bool word_char = is_letter(c) || (c >= '0' && c <= '9') || c == '_';
    *out++ = word_char ? detail::to_ascii_upper(c) : '_';
  }
  std::memcpy(out, variable_suffix.data(), variable_suffix.size());
}

// The value of the completion variable of `program`, or null. The variable's name is built on
// the stack for any name a program has; only a longer one costs an allocation.
const char* requested_shell(std::string_view program) noexcept {
  const std::size_t size = program.size() + variable_suffix.size();
  char name[128];
  if (size < sizeof name) {
    write_variable(program, name);
    name[size] = '\0';
    return std::getenv(name);
  }
  try {
    return std::getenv(completion_variable(program).c_str());
  } catch (...) {
    return nullptr;  // out of memory: taken as no request
  }
}

void write_all(int fd, std::string_view text) noexcept {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // the answer is cut short; the shell sees fewer candidates
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

bool is_completion_shell(std::string_view shell) noexcept {
  for (const std::string_view name : shells)
    if (name == shell) return true;
  return false;
}

std::string completion_variable(std::string_view program) {
  std::string out(program.size() + variable_suffix.size(), '\0');
  write_variable(program, out.data());
  return out;
}

std::string completion_lines(const Completion& completion, std::string_view current) {
  std::string answer;
  // Most lines are a name and a sentence: one allocation for the usual answer.
  answer.reserve(64 + 96 * completion.names.size());
  if (const auto& value = completion.value; value && !has_line_break(value->prefix)) {
    answer += value->is_path() ? "files\t" : "value\t";
    answer += value->prefix;
    answer += '\t';
    append_shown_value_name(answer, *value->arg);
    answer += '\t';
    append_on_one_line(answer, first_sentence(value->arg->help));
    answer += '\n';
  }
  const bool flags_shown = current.starts_with('-');
  for (const CompletionName& name : completion.names) {
    if (has_line_break(name.word) || (name.word.starts_with('-') && !flags_shown)) continue;
    answer += "name\t";
    answer += name.word;
    if (const std::string_view description = first_sentence(name.description); !description.empty()) {
      answer += '\t';
      append_on_one_line(answer, description);
    }
    answer += '\n';
  }
  return answer;
}

std::string completion_answer(const Command& root, std::string_view shell,
                              std::span<const std::string_view> words) {
  if (!is_completion_shell(shell) || words.size() > max_completion_words) return {};
  for (const std::string_view word : words)
    if (!is_valid_utf8(word)) return {};
  const std::string_view current = words.empty() ? std::string_view{} : words.back();
  const auto before = words.empty() ? words : words.first(words.size() - 1);
  return completion_lines(complete(root, before, current), current);
}

std::optional<int> answer_completion_request(const Command& root, int argc,
                                             const char* const* argv) noexcept {
  const char* shell = requested_shell(root.name);
  if (shell == nullptr || *shell == '\0') return std::nullopt;
  try {
    std::vector<std::string_view> words;
    if (argc > 1) words.assign(argv + 1, argv + argc);
    const std::string answer = completion_answer(root, shell, words);
    // A reader that has gone only ends the answer: no signal, and no word about it anywhere.
    (void)std::signal(SIGPIPE, SIG_IGN);
    write_all(STDOUT_FILENO, answer);
  } catch (...) {
    // Out of memory: no answer, which the shell takes as nothing to offer.
  }
  return 0;
}

}  // namespace cmdline
