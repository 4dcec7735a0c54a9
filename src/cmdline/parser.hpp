#pragma once
// Matching an argument vector against a command tree.

#include <expected>
#include <span>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/matches.hpp"
#include "cmdline/presentation.hpp"

namespace cmdline {

/// Matches `words` against the tree rooted at `root`. words[0] is the program path and is never
/// matched; an empty span behaves like one holding only a program path. The result views the
/// words, which must outlive it: the array `words` points into as well as the bytes of each
/// word (the words of a list are read back from the array). Never prints, exits or throws for
/// any words. Help and refusals are written in `presentation`.
[[nodiscard]] std::expected<Matches, ParseError> parse(const Command& root,
                                                       std::span<const std::string_view> words,
                                                       const Presentation& presentation = {});

/// Frames `message` against the root command as the parser frames its own errors.
[[nodiscard]] ParseError frame_at_root(const Command& root, std::string_view program_path, ErrorKind kind,
                                       std::string_view message, const Presentation& presentation = {});

}  // namespace cmdline
