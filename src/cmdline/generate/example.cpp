#include "cmdline/generate/example.hpp"

#include <algorithm>

#include "cmdline/generate/shell_text.hpp"

namespace cmdline::generate {

namespace {

// Characters that mean nothing to a shell anywhere in a word; bytes of characters outside ASCII
// mean nothing either.
bool plain_in_shell(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("-_./:=@%+,").find(c) != std::string_view::npos ||
         static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

std::string example_line(std::string_view program, std::span<const std::string_view> words) {
  std::string line(program);
  for (const std::string_view word : words) {
    line += ' ';
    line += !word.empty() && std::ranges::all_of(word, plain_in_shell) ? std::string(word)
                                                                       : detail::sh_quote(word);
  }
  return line;
}

namespace detail {

namespace {

// True when the example's first words name the commands of `chain` below its root, and the
// word after them names no subcommand of the last: the example runs that very command.
bool shows(std::span<const Command* const> chain, Example example) {
  const auto below_root = chain.subspan(1);
  if (example.size() < below_root.size()) return false;
  for (std::size_t at = 0; at < below_root.size(); ++at)
    if (example[at] != below_root[at]->name) return false;
  if (example.size() == below_root.size()) return true;
  const std::string_view next = example[below_root.size()];
  return std::ranges::none_of(chain.back()->subcommands,
                              [&](const Command& sub) { return sub.name == next; });
}

}  // namespace

std::vector<Example> examples_of(std::span<const Command* const> chain, std::span<const Example> examples) {
  std::vector<Example> out;
  for (const Example& example : examples)
    if (shows(chain, example)) out.push_back(example);
  return out;
}

}  // namespace detail

}  // namespace cmdline::generate
