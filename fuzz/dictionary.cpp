// Writes the fuzzing dictionary of the tavrin grammar to stdout: every command name and alias,
// every long and short flag (bare and with "="), the built-in help and version spellings, and
// the number words at the edges of the value ranges. Walking the tree itself keeps the
// dictionary in step with the grammar.

#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "cli/cli.hpp"
#include "cmdline/builtins.hpp"
#include "cmdline/command.hpp"

namespace {

void collect(const cmdline::Command& command, std::set<std::string>& out) {
  out.emplace(command.name);
  for (const auto alias : command.aliases) out.emplace(alias);
  for (const auto& arg : command.args) {
    if (!arg.long_name.empty()) {
      out.insert("--" + std::string(arg.long_name));
      if (arg.takes_value()) out.insert("--" + std::string(arg.long_name) + "=");
    }
    if (arg.short_name != '\0') out.insert(std::string{'-', arg.short_name});
  }
  for (const auto& sub : command.subcommands) collect(sub, out);
}

// A dictionary entry: the bytes between double quotes, with '"', '\' and non-printable bytes
// written as \xHH.
std::string entry(std::string_view word) {
  std::string out = "\"";
  constexpr char hex[] = "0123456789ABCDEF";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

int main() {
  std::set<std::string> words;
  collect(tavrin::Cli::build_command(), words);
  words.emplace(cmdline::builtins::help_command.name);
  words.insert("--" + std::string(cmdline::builtins::help_long));
  words.insert(std::string{'-', cmdline::builtins::help_short});
  words.insert("--" + std::string(cmdline::builtins::version_long));
  words.insert(std::string{'-', cmdline::builtins::version_short});
  for (const char* word : {"-", "--", "=", "0", "00", "4294967295", "4294967296", "18446744073709551615",
                           "18446744073709551616", "\xFF", "\xC3\xA9", "\xE2\x80\x8B"})
    words.emplace(word);
  for (const auto& word : words) std::cout << entry(word) << '\n';
  // The separator between words, so mutations can split and join them.
  std::cout << entry(std::string_view("\0", 1)) << '\n';
}
