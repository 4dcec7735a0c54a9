/*
 * Turns names and descriptions into text a generated script can hold, and fills a script template
 * with them. The quoting and naming functions each build a new string, while fill_shim copies its
 * template and edits the copy, one placeholder after another, through replace_all.
 */
#include "cmdline/generate/shell_text.hpp"

#include "cmdline/complete.hpp"
#include "cmdline/plain_text.hpp"

namespace cmdline::generate::detail {

std::string one_line(std::string_view text) {
  std::string out;
  cmdline::detail::append_on_one_line(out, text);
  return out;
}

std::string sh_quote(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    // `it's` becomes `'it'\''s'`; an empty text becomes `''`, which is still a word.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += '\'';
  return out;
}

std::string backslash_quote(std::string_view text, char quote) {
  std::string out(1, quote);
  for (const char c : text) {
    if (c == '\\' || c == quote) out += '\\';
    out += c;
  }
  out += quote;
  return out;
}

std::string identifier(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const bool word_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_';
    out += word_char ? c : '_';
  }
  return out;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty, as an empty text is found at every position.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string fill_shim(std::string_view text, std::string_view program, std::string_view program_word) {
  std::string out(text);
  replace_all(out, "@P@", identifier(program));
  replace_all(out, "@VAR@", cmdline::completion_variable(program));
  replace_all(out, "@PROGRAM@", program_word);
  replace_all(out, "@NAME@", one_line(program));
  return out;
}

}  // namespace cmdline::generate::detail
