#pragma once
// Where a command sits in its tree, and the one way its path is written: the words a user types
// to reach it, a blank between each. Help and usage lines, refusals, the document writers and
// the tree check (while compiling) all write it through here.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "cmdline/command.hpp"

namespace cmdline {

/// Where a command sits: the program name, then the commands from the root down.
struct CommandPath {
  std::string_view program;
  std::span<const Command* const> chain;  ///< chain.front() is the root, chain.back() the command

  /// The path of `chain` (not empty) under its root's own name.
  [[nodiscard]] static constexpr CommandPath of(std::span<const Command* const> chain) noexcept {
    return {chain.front()->name, chain};
  }

  [[nodiscard]] constexpr const Command& command() const noexcept { return *chain.back(); }

  /// Appends the path as it is typed: the program name, then the name of each command below
  /// the root, a blank between words ("git remote add"). Usable while compiling.
  constexpr void append_to(std::string& out) const {
    append_word(out, program);
    for (std::size_t i = 1; i < chain.size(); ++i) {
      out += ' ';
      append_word(out, chain[i]->name);
    }
  }

  /// The path as it is typed, as a string of its own.
  [[nodiscard]] constexpr std::string text() const {
    std::string out;
    append_to(out);
    return out;
  }

 private:
  static constexpr void append_word(std::string& out, std::string_view word) {
    // While compiling, a character at a time: appending from a pointer compares it with null,
    // which is no constant expression for a name in a template's argument once the sanitizers
    // instrument the build.
    if (std::is_constant_evaluated()) {
      for (const char c : word) out += c;
    } else {
      out += word;
    }
  }
};

}  // namespace cmdline
