#pragma once
// Example command lines for the documents written from a command tree. The tree says nothing
// about examples: whoever writes the documents passes them in.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"

namespace cmdline::generate {

/// A command line shown with the command it runs.
struct Example {
  std::string_view command;                 ///< the command's path below the root: "remote add"
  std::span<const std::string_view> words;  ///< the words after the program's name
};

/// The line as typed at a POSIX shell: the program's name, then each word, single-quoted when
/// it is empty or holds a character the shell would act on.
[[nodiscard]] std::string example_line(std::string_view program, std::span<const std::string_view> words);

namespace detail {

/// The examples of the command at `chain` (the root first), in the order given.
[[nodiscard]] std::vector<const Example*> examples_of(std::span<const Command* const> chain,
                                                      std::span<const Example> examples);

}  // namespace detail

}  // namespace cmdline::generate
