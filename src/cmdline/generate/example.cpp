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

std::vector<const Example*> examples_of(std::span<const Command* const> chain,
                                        std::span<const Example> examples) {
  std::string path;
  for (const Command* link : chain.subspan(1)) path.append(path.empty() ? "" : " ").append(link->name);
  std::vector<const Example*> out;
  for (const Example& example : examples)
    if (example.command == path) out.push_back(&example);
  return out;
}

}  // namespace detail

}  // namespace cmdline::generate
