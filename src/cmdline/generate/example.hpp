#pragma once
// Example command lines for the documents written from a command tree. The tree says nothing
// about examples: whoever writes the documents passes them in.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"

namespace cmdline::generate {

/// An example command line: the words after the program's name, the command's words first
/// (`remote`, `add`), then its arguments. The command it shows is the one those first words
/// lead to, down the tree.
using Example = std::span<const std::string_view>;

/// The line as typed at a POSIX shell: the program's name, then each word, single-quoted when
/// it is empty or holds a character the shell would act on.
[[nodiscard]] std::string example_line(std::string_view program, std::span<const std::string_view> words);

namespace detail {

/// The examples of the command at `chain` (the root first), in the order given.
[[nodiscard]] std::vector<Example> examples_of(std::span<const Command* const> chain,
                                               std::span<const Example> examples);

}  // namespace detail

}  // namespace cmdline::generate
